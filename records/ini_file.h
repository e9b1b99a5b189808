// A small initialisation-file editor: "[Section]" lines, "Key=Value" lines and
// anything else (comments, blank lines) kept as it stands. Section and key names
// match without regard to case; the first of several equal ones counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

class IniDocument {
 public:
  IniDocument() = default;
  // Takes LF or CRLF line ends; the text written back uses the ones read.
  static IniDocument Parse(std::string_view text);

  std::string Text() const;

  // The value of key in section, blanks around it removed; nothing when missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Replaces the key's line, or adds the key at the end of its section, or adds
  // the section at the end of the document. Every other line stays as it was.
  void Set(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Range {
    size_t header;  // index of the "[Section]" line
    size_t end;     // one past the section's last line
  };

  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const Range& range, std::string_view key) const;
  std::string_view Line(size_t i) const;

  std::vector<std::string> lines_;
  std::string newline_ = "\n";
  bool endsWithNewline_ = true;
};

// The integer a value starts with: blanks, an optional sign, decimal digits;
// 0 when there are none. Kept as an unsigned 32-bit number (wrapping), so its
// low bits are those of the written number however long it is.
uint32_t IniInt(std::string_view value);

}  // namespace records
