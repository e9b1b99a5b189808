/*
 * Holds an initialisation file as its lines without their line ends, so that Set edits single
 * lines and Text writes back comments, blank lines and order untouched. Lookups go through
 * FindSection, which gives the header's index and the index one past the section's last line.
 * FindKey then scans only that range. Both read lines through Line, which hides a UTF-8 byte-order
 * mark on the first line. Parse records the line-end style and whether the text ended with a line
 * end, and Text reuses both.
 */
#include "records/ini_file.h"

#include <algorithm>
#include <cctype>

namespace records {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  // Only space and tab count as blanks; a stray CR or other whitespace stays part of the text.
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  // Each byte is cast to uint8_t before tolower, which needs non-negative values for bytes above
  // 127.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
         });
}

// The name of a "[Section]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // Anything after the first ']' is ignored, so "[Sound] ; note" names Sound; "[ A ]" gives "A"
  // and "[]" gives an empty name.
  size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return !line.empty() && (line.front() == ';' || line.front() == '#');
}

std::string KeyLine(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + std::string(value);
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  // An empty text gives no lines and keeps the defaults of LF and a trailing line end.
  if (text.empty()) return doc;
  // With a final line end the loop stops without adding an empty last line: "a\nb\n" gives two
  // lines, and so does "a\nb".
  doc.endsWithNewline_ = text.back() == '\n';
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      // The style comes from the first line only. A CR is stripped from every line that has one,
      // but CRLF is written back only if the first line ended in CR.
      if (doc.lines_.empty()) doc.newline_ = "\r\n";
    }
    doc.lines_.emplace_back(line);
    start = end + 1;
  }
  return doc;
}

std::string IniDocument::Text() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    // Every line except the last gets a line end; the last gets one only when the parsed text
    // ended with one.
    if (i + 1 < lines_.size() || endsWithNewline_) text += newline_;
  }
  return text;
}

std::string_view IniDocument::Line(size_t i) const {
  std::string_view line = lines_[i];
  // The mark stays stored in lines_, so Text writes it back unchanged.
  if (i == 0 && line.starts_with(kUtf8Bom)) line.remove_prefix(kUtf8Bom.size());
  return line;
}

std::optional<IniDocument::Range> IniDocument::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::string_view> name = SectionName(Line(i));
    if (!name || !SameName(*name, section)) continue;
    size_t end = i + 1;
    while (end < lines_.size() && !SectionName(Line(end)))
      ++end;
    // Because the search stops at the first match, a later section with the same name is never
    // reached.
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const Range& range, std::string_view key) const {
  for (size_t i = range.header + 1; i < range.end; ++i) {
    std::string_view line = Line(i);
    size_t equals = line.find('=');
    // The key is the text before the first '='; lines without '=' and comment lines are skipped.
    if (equals == std::string_view::npos || IsComment(line)) continue;
    if (SameName(Trim(line.substr(0, equals)), key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  std::optional<Range> range = FindSection(section);
  if (!range) return std::nullopt;
  std::optional<size_t> at = FindKey(*range, key);
  if (!at) return std::nullopt;
  std::string_view line = Line(*at);
  // The value is everything after the first '=', so a value may itself contain '='.
  return std::string(Trim(line.substr(line.find('=') + 1)));
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::optional<Range> range = FindSection(section);
  if (!range) {
    // A blank line is added to separate the new section from a non-blank last line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(KeyLine(key, value));
    endsWithNewline_ = true;
    return;
  }
  if (std::optional<size_t> at = FindKey(*range, key)) {
    // The whole line is rewritten as key=value using the caller's spelling of the key, so blanks
    // that stood around '=' are dropped.
    lines_[*at] = KeyLine(key, value);
    return;
  }
  // After the section's last non-blank line, so a blank line before the next
  // section stays where it is.
  size_t insertAt = range->end;
  // Example: with the header at 0, a key at 1, a blank line at 2 and the next header at 3, end is
  // 3 and insertAt steps back to 2, so the new key goes before the blank line.
  while (insertAt > range->header + 1 && Trim(lines_[insertAt - 1]).empty())
    --insertAt;
  lines_.insert(lines_.begin() + std::ptrdiff_t(insertAt), KeyLine(key, value));
  // If the key became the document's last line, a line end is written after it.
  if (insertAt == lines_.size() - 1) endsWithNewline_ = true;
}

uint32_t IniInt(std::string_view value) {
  value = Trim(value);
  bool negative = false;
  if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  uint32_t number = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    // Overflow wraps modulo 2^32, as unsigned arithmetic does.
    number = number * 10 + uint32_t(c - '0');
  }
  // Negation also wraps: "-1" gives 4294967295.
  return negative ? 0u - number : number;
}

}  // namespace records
