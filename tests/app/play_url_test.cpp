/*
 * Checks how the text of an Internet shortcut becomes a web address: InternetShortcutUrl parses a
 * given text, and OpenPlayUrl reads "play.url" from the working folder and hands the address it
 * finds to the fake platform's shell.
 */
#include "app/play_url.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/fake/fake_platform.h"

namespace {

using app::InternetShortcutUrl;

// The accepted cases show CRLF line ends, leading bytes before the section, a lower-case key with
// spaces around the value, and the key taken only from the [InternetShortcut] section. A non-web
// scheme, a bare path, a space inside the address, a missing section or key, and empty or garbled
// text all give nullopt.
TEST(PlayUrl, TheShortcutsWebAddressIsTaken) {
  struct Case {
    const char* text;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {"[InternetShortcut]\r\nURL=http://example.org/play\r\n", "http://example.org/play"},
      {"\xEF\xBB\xBF[InternetShortcut]\nurl = https://example.org/x?a=1 \n",
       "https://example.org/x?a=1"},
      {"[Other]\nURL=http://wrong.example/\n[InternetShortcut]\nIconIndex=0\nURL=http://"
       "right.example/\n",
       "http://right.example/"},
      {"[InternetShortcut]\nURL=file:///etc/passwd\n", std::nullopt},
      {"[InternetShortcut]\nURL=/usr/bin/xterm\n", std::nullopt},
      {"[InternetShortcut]\nURL=http://bad address/\n", std::nullopt},
      {"URL=http://no-section.example/\n", std::nullopt},
      {"[InternetShortcut]\n", std::nullopt},
      {"", std::nullopt},
      {"\x01\x02\xFF garbage", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InternetShortcutUrl(c.text), c.url) << c.text;
}

// With no file, nothing is opened. Once "play.url" is written in the temporary working folder, the
// same call opens its address exactly once. The old working folder is restored before the folder
// is removed.
TEST(PlayUrl, OpenedFromTheWorkingFolderWhenPresent) {
  platform::fake::FakePlatform fake;
  char pattern[] = "/tmp/reedwater-url-XXXXXX";
  std::string dir = mkdtemp(pattern);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  app::OpenPlayUrl();
  EXPECT_TRUE(fake.shell.Opened().empty());
  std::ofstream("play.url") << "[InternetShortcut]\nURL=http://example.org/reedwater\n";
  app::OpenPlayUrl();
  EXPECT_EQ(fake.shell.Opened(), std::vector<std::string>{"http://example.org/reedwater"});
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}

}  // namespace
