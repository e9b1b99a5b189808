// Splitting a line of a text file into its fields.
#pragma once

#include <string_view>
#include <vector>

namespace core {

// The fields of line separated by runs of spaces and tabs; none for a blank line.
std::vector<std::string_view> SplitFields(std::string_view line);

}  // namespace core
