// The pages: escaping, the world table's order and columns, the home page's way
// to the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/pages.h"

namespace {

using server::ScoreEntry;

// One input text and the exact string HtmlEscape must return for it.
struct EscapeCase {
  const char* text;
  const char* escaped;
};

class HtmlEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// The comparison is exact, so every character other than the five must pass through unchanged.
TEST_P(HtmlEscapeTest, WritesTheFiveSpecialCharactersAsReferences) {
  EXPECT_EQ(server::HtmlEscape(GetParam().text), GetParam().escaped);
}

// Already escaped input is escaped again ("&amp;" becomes "&amp;amp;"), the empty text stays
// empty, and multibyte UTF-8 bytes pass through untouched.
INSTANTIATE_TEST_SUITE_P(Texts, HtmlEscapeTest,
                         ::testing::Values(EscapeCase{"Angler7", "Angler7"}, EscapeCase{"", ""},
                                           EscapeCase{"<script>", "&lt;script&gt;"},
                                           EscapeCase{"a&b", "a&amp;b"},
                                           EscapeCase{"&amp;", "&amp;amp;"},
                                           EscapeCase{"\"'", "&quot;&#39;"},
                                           EscapeCase{"J\xc3\xb6rg", "J\xc3\xb6rg"}));

// DateText takes seconds since the Unix epoch. The last case is the final second of a leap day,
// which checks that the time of day is dropped and never rounded up into the next day.
TEST(DateText, IsTheUtcDay) {
  EXPECT_EQ(server::DateText(0), "1970-01-01");
  EXPECT_EQ(server::DateText(1'700'000'000), "2023-11-14");
  EXPECT_EQ(server::DateText(951'868'799), "2000-02-29");
}

// Ranks follow the vector's positions, and the page does not sort. An empty extra text produces no
// span, and an empty name is shown as Anonymous.
TEST(WorldTablePage, ListsRankNameScoreAndDateInTheGivenOrder) {
  std::vector<ScoreEntry> entries = {
      {"Pike", 9000, "Riga", 1'700'000'000}, {"Carp", 700, "", 1'600'000'000}, {"", 5, "", 0}};
  std::string page = server::WorldTablePage(entries);
  size_t pike = page.find(
      "<td class=\"rank\">1</td><td class=\"name\">Pike<span class=\"add\">"
      "Riga</span></td><td class=\"score\">9000</td>"
      "<td class=\"date\">2023-11-14</td>");
  size_t carp = page.find(
      "<td class=\"rank\">2</td><td class=\"name\">Carp</td>"
      "<td class=\"score\">700</td><td class=\"date\">2020-09-13</td>");
  size_t anonymous = page.find("<td class=\"rank\">3</td><td class=\"name\">Anonymous</td>");
  ASSERT_NE(pike, std::string::npos) << page;
  ASSERT_NE(carp, std::string::npos) << page;
  ASSERT_NE(anonymous, std::string::npos) << page;
  // Comparing offsets checks that the rows appear in the vector's order, not just that each row
  // exists.
  EXPECT_LT(pike, carp);
  EXPECT_LT(carp, anonymous);
  // The page must carry a viewport meta tag.
  EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
}

// Both the name and the extra text are escaped, so a stored closing cell tag cannot end its cell
// early.
TEST(WorldTablePage, EscapesEveryStoredText) {
  std::string page = server::WorldTablePage(
      {{"<img src=x onerror=alert(1)>", 1, "</td><script>", 0}, {"a\"b'c&", 2, "", 0}});
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(page.find("&lt;/td&gt;&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("a&quot;b&#39;c&amp;"), std::string::npos);
}

// With no entries the page holds the message and no table element at all.
TEST(WorldTablePage, SaysSoWhenNobodyHasSentAResult) {
  std::string page = server::WorldTablePage({});
  EXPECT_EQ(page.find("<table"), std::string::npos);
  EXPECT_NE(page.find("No results yet."), std::string::npos);
}

TEST(HomePage, LinksToTheWorldTable) {
  std::string page = server::HomePage();
  // The ampersands appear as "&amp;" because the link sits inside an HTML attribute.
  EXPECT_NE(page.find("href=\"/cgi/version.pl?prg=Reedwater&amp;show&amp;type=0\""),
            std::string::npos);
  EXPECT_NE(page.find("<h2>Install</h2>"), std::string::npos);
  EXPECT_NE(page.find("<h2>Play</h2>"), std::string::npos);
}

}  // namespace
