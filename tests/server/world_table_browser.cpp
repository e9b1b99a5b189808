// The world table in a real browser: headless Chromium loads the page from the
// server on loopback, its DOM must hold the submitted name and score and no
// markup from stored names, and screenshots at phone and desktop size are
// kept in the build folder (tests/server/artifacts/) to look at.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "server_fixture.h"

namespace {

using servertest::GameCode;

// A fixed path; SetUp skips the test when nothing exists there.
constexpr const char* kChromium = "/usr/bin/chromium";

// Runs Chromium headless on url with extra arguments; its standard output.
std::string RunChromium(const std::string& url, const std::string& arguments) {
  // A fresh profile for each run, so the DOM dump and each screenshot start without state from one
  // another.
  servertest::TempDir profile;
  // timeout 120 bounds a browser that hangs, and stderr is discarded. The URL goes in single
  // quotes so the shell leaves its & and ? alone.
  std::string command = std::string("timeout 120 ") + kChromium +
                        " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
                        " --disable-background-networking --disable-component-update"
                        " --disable-sync --user-data-dir=" +
                        profile.File("profile") + " " + arguments + " '" + url + "' 2>/dev/null";
  // pclose as deleter closes the pipe and waits for Chromium on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // If popen fails the result is empty, and the DOM assertions then report the empty output.
  if (!pipe) return {};
  std::string output;
  char buffer[4096];
  size_t n;
  // Reads until end of file, that is, until Chromium exits or timeout ends it.
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
    output.append(buffer, n);
  return output;
}

// Width and height from a PNG file's header; nothing when it is no PNG.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(24, '\0');
  // A PNG starts with the 8-byte signature, then the IHDR chunk length and type at bytes 8 to 15.
  // Width and height follow at bytes 16 and 20, so fewer than 24 readable bytes means no PNG.
  if (!in.read(head.data(), 24) || head.substr(0, 8) != "\x89PNG\r\n\x1a\n" ||
      head.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  // Assembles four bytes most significant first; for example, bytes 00 00 01 86 give 390.
  auto big = [&](size_t at) {
    return (uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
           (uint32_t(uint8_t(head[at + 2])) << 8) | uint32_t(uint8_t(head[at + 3]));
  };
  return std::pair{big(16), big(20)};
}

class WorldTableBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body as well.
    if (!std::filesystem::exists(kChromium)) GTEST_SKIP() << "chromium is not installed";
    // The server gets a reference to this store, and the test later writes to the same store
    // directly, past the server.
    store_ = stores_.Open(servertest::StoreKind::Sqlite);
    running_ = std::make_unique<servertest::RunningServer>(*store_, server::ServerOptions{});
    client_ = std::make_unique<httplib::Client>("127.0.0.1", running_->Port());
  }

  int Submit(const std::string& name, uint32_t score, const std::string& add) {
    // Works as the game does: it asks for a version answer to obtain a token, then submits with
    // it. Returns -1 when either request gets no response.
    httplib::Result version = client_->Get("/cgi/version.pl?version&prg=Reedwater");
    if (!version) return -1;
    std::string token = records::VersionAnswerP(version->body);
    httplib::Result answer =
        client_->Get("/cgi/version.pl?hs&prg=Reedwater&inf=" + GameCode(name, score, token, add));
    return answer ? answer->status : -1;
  }

  std::string TableUrl() const {
    return running_->BaseUrl() + "/cgi/version.pl?prg=Reedwater&show&type=0";
  }

  servertest::StoreFixture stores_;
  std::unique_ptr<server::ScoreStore> store_;
  std::unique_ptr<servertest::RunningServer> running_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(WorldTableBrowserTest, ShowsTheSubmittedResultAndNoStoredMarkup) {
  ASSERT_EQ(Submit("Angler7", 12345, "Town42"), 200);
  // A name with markup is refused with 422, so its score 99999 must not appear on the page.
  ASSERT_EQ(Submit("<b>Bold</b>", 99999, ""), 422);
  // What a damaged or tampered store might hold reaches the page as text only.
  store_->Store({"<b>Bold</b>&", 54321, "<i>x</i>", 1'700'000'000}, "direct-1");
  const char* others[] = {"Pike", "carp99", "Roach", "ZANDER", "bream", "Perch1977"};
  // Six more rows with scores 20000, 18250 and so on down to 11250, each with a timestamp of
  // 1'690'000'000 plus its score.
  uint32_t score = 20000;
  for (const char* name : others) {
    store_->Store({name, score, "", 1'690'000'000 + score}, std::string("direct-") + name);
    score -= 1750;
  }

  std::string dom = RunChromium(TableUrl(), "--dump-dom");
  ASSERT_NE(dom.find("World High Scores"), std::string::npos) << dom;
  EXPECT_NE(dom.find(">Angler7<"), std::string::npos) << dom;
  EXPECT_NE(dom.find(">12345<"), std::string::npos) << dom;
  // The stored name must appear escaped, the ampersand included.
  EXPECT_NE(dom.find("&lt;b&gt;Bold&lt;/b&gt;&amp;"), std::string::npos) << dom;
  // No raw tag from either stored field may survive into the DOM.
  EXPECT_EQ(dom.find("<b>"), std::string::npos) << dom;
  EXPECT_EQ(dom.find("<i>"), std::string::npos) << dom;
  EXPECT_EQ(dom.find(">99999<"), std::string::npos) << dom;

  std::filesystem::path artifacts = REEDWATER_SERVER_ARTIFACTS;
  std::filesystem::create_directories(artifacts);
  struct Shot {
    const char* file;
    uint32_t width, height;
  };
  for (Shot shot :
       {Shot{"world_table_phone.png", 390, 844}, Shot{"world_table_desktop.png", 1280, 800}}) {
    std::string path = (artifacts / shot.file).string();
    // The old screenshot is removed first, so a failed run cannot pass on a file left from an
    // earlier one.
    std::filesystem::remove(path);
    RunChromium(TableUrl(), "--window-size=" + std::to_string(shot.width) + "," +
                                std::to_string(shot.height) + " --screenshot=" + path);
    std::optional<std::pair<uint32_t, uint32_t>> size = PngSize(path);
    // The PNG must exist and match the requested window size exactly.
    ASSERT_TRUE(size) << path;
    EXPECT_EQ(size->first, shot.width) << path;
    EXPECT_EQ(size->second, shot.height) << path;
  }
}

}  // namespace
