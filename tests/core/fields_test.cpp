/*
 * Checks that SplitFields splits a line on runs of spaces and tabs, ignores leading and trailing
 * blanks, and gives no fields for an empty or all-blank line.
 */
#include "core/fields.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using Fields = std::vector<std::string_view>;

TEST(SplitFields, SeparatesOnRunsOfSpacesAndTabs) {
  const struct {
    std::string_view line;
    Fields expected;
  } cases[] = {
      {"", {}},
      {" \t  ", {}},
      {"one", {"one"}},
      {"  FonMenu  1\t\t800 600 ", {"FonMenu", "1", "800", "600"}},
      {"event 120\tkeyup 13 0", {"event", "120", "keyup", "13", "0"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::SplitFields(c.line), c.expected) << '"' << c.line << '"';
}

}  // namespace
