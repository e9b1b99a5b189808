/*
 * Turns the text of a pack manifest into a list of entries, one for each line that is neither
 * blank nor a comment, in file order. ParseManifest walks the text line by line and splits each
 * line with core::SplitFields. It takes the first two fields as name and image, and passes every
 * further key=value field to one of the small parsers above, which write straight into the entry.
 * The first bad line stops the whole parse and yields nothing, with the file name and line number
 * in *error.
 */
#include "tools/dxg/manifest.h"

#include <charconv>

#include "core/fields.h"
#include "engine/dxg_reader.h"
#include "engine/surface.h"

namespace tools {
namespace {

// Decimal only, the whole text consumed and not negative: "12" passes, while "-3", "+3", "12a" and
// "" fail.
bool ParseInt(std::string_view text, int32_t& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Splits at the first x or X: "32x16" gives 32 and 16, while "x16" and "32x" fail because one side
// is empty.
bool ParseSize(std::string_view text, int32_t& width, int32_t& height) {
  size_t x = text.find_first_of("xX");
  return x != std::string_view::npos && ParseInt(text.substr(0, x), width) &&
         ParseInt(text.substr(x + 1), height);
}

bool ParseFlag(std::string_view text, bool& value) {
  if (text != "0" && text != "1") return false;
  value = text == "1";
  return true;
}

// "#RRGGBB" as 0x00RRGGBB.
bool ParseWebColor(std::string_view text, uint32_t& rgb) {
  if (text.size() != 7 || text[0] != '#') return false;
  auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
  return ec == std::errc() && end == text.data() + 7;
}

}  // namespace

std::optional<std::vector<ManifestEntry>> ParseManifest(std::string_view text,
                                                        const std::string& fileName,
                                                        std::string* error) {
  // A UTF-8 byte order mark is dropped so it does not become part of the first name.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<ManifestEntry> entries;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number in an error is the line's
    // place in the file.
    ++lineNumber;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Lines ending in CR LF lose the CR, so a Windows line end does not stick to the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    auto fail = [&](const std::string& reason) {
      if (error) *error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
      return std::nullopt;
    };
    const std::vector<std::string_view> fields = core::SplitFields(line);
    if (fields.empty() || fields[0].starts_with('#')) continue;
    if (fields.size() < 2) return fail("expected a name and an image file");

    ManifestEntry e;
    e.Line = lineNumber;
    e.Name = std::string(fields[0]);
    e.Image = std::string(fields[1]);
    std::vector<std::string_view> seen;
    for (size_t i = 2; i < fields.size(); ++i) {
      const std::string_view field = fields[i];
      const size_t eq = field.find('=');
      if (eq == std::string_view::npos)
        return fail("expected key=value, got '" + std::string(field) + "'");
      const std::string_view key = field.substr(0, eq), value = field.substr(eq + 1);
      // seen holds views into the caller's text, so a key repeated on one line is refused, e.g.
      // skip=1x1 skip=2x2.
      for (std::string_view k : seen)
        if (k == key) return fail(std::string(1, '\'').append(key).append("' is given twice"));
      seen.push_back(key);
      const std::string bad = "bad value '" + std::string(value) + "' for " + std::string(key);
      if (key == "pattern") {
        if (!ParseSize(value, e.PatternWidth, e.PatternHeight)) return fail(bad + " (want WxH)");
      } else if (key == "skip") {
        if (!ParseSize(value, e.SkipWidth, e.SkipHeight)) return fail(bad + " (want WxH)");
      } else if (key == "transparent") {
        if (!ParseFlag(value, e.Transparent)) return fail(bad + " (want 0 or 1)");
      } else if (key == "system") {
        if (!ParseFlag(value, e.SystemMemory)) return fail(bad + " (want 0 or 1)");
      } else if (key == "color") {
        uint32_t rgb = 0;
        if (ParseWebColor(value, rgb)) {
          // A web colour is repacked by engine::RGB from its red, green and blue bytes: #FF8000
          // gives rgb 0xFF8000 and RGB(0xFF, 0x80, 0x00). The matte below keeps the 0xRRGGBB value
          // as read.
          e.TransparentColor = engine::RGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
        } else if (auto named = engine::IdentToColor(value)) {
          e.TransparentColor = *named;
          e.TransparentColorIdent = std::string(value);
        } else {
          return fail(bad + " (want #RRGGBB or a colour name such as clFuchsia)");
        }
      } else if (key == "matte") {
        uint32_t rgb = 0;
        if (!ParseWebColor(value, rgb)) return fail(bad + " (want #RRGGBB)");
        e.Matte = rgb;
      } else {
        return fail("unknown field '" + std::string(key) + "'");
      }
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace tools
