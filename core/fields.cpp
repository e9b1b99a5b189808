/*
 * Splits a line into fields at runs of spaces and tabs only. The returned views point into line's
 * storage and are valid only while it lives.
 */
#include "core/fields.h"

namespace core {

std::vector<std::string_view> SplitFields(std::string_view line) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && blank(line[i]))
      ++i;
    const size_t start = i;
    while (i < line.size() && !blank(line[i]))
      ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

}  // namespace core
