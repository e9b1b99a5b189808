/*
 * Writes a recording as text and reads it back: a header, a start line, a settings line (the
 * config record in hex, or "none"), an optional sent-score line, event lines, joystick lines and
 * an end line. Each line is split on whitespace; the reader checks its field count and ranges, and
 * refuses a second start or settings line, events before the start line, times or joystick reads
 * out of order, and any line after the end line. Two name tables turn event kinds and mouse
 * buttons into the words of the file and back.
 */
#include "tools/replay/replay_file.h"

#include <array>
#include <charconv>
#include <sstream>
#include <utility>

#include "core/fields.h"
#include "records/config_rec.h"

namespace tools {
namespace {

using platform::EventKind;
using platform::MouseButton;

// The first line must equal this exactly, so a file with any other header is refused.
constexpr std::string_view kHeader = "reedwater-replay 1";

// Both directions scan this table; a kind not listed is written as "wake" by EventKindName.
constexpr std::array<std::pair<EventKind, std::string_view>, 13> kKindNames = {{
    {EventKind::KeyDown, "keydown"},
    {EventKind::KeyUp, "keyup"},
    {EventKind::MouseMove, "mousemove"},
    {EventKind::MouseDown, "mousedown"},
    {EventKind::MouseUp, "mouseup"},
    {EventKind::Activate, "activate"},
    {EventKind::Deactivate, "deactivate"},
    {EventKind::CloseRequest, "close"},
    {EventKind::Maximize, "maximize"},
    {EventKind::Minimize, "minimize"},
    {EventKind::TitleBarDoubleClick, "titlebar-doubleclick"},
    {EventKind::Terminate, "terminate"},
    {EventKind::Wake, "wake"},
}};

constexpr std::array<std::pair<MouseButton, std::string_view>, 3> kButtonNames = {{
    {MouseButton::Left, "left"},
    {MouseButton::Right, "right"},
    {MouseButton::Middle, "middle"},
}};

std::string_view ButtonName(MouseButton button) {
  for (const auto& [b, name] : kButtonNames)
    if (b == button) return name;
  // An unknown button is written as "left", so it reads back as Left.
  return "left";
}

std::optional<MouseButton> ButtonFromName(std::string_view name) {
  for (const auto& [b, n] : kButtonNames)
    if (n == name) return b;
  return std::nullopt;
}

// Two lowercase digits per byte, high nibble first: 0x3A becomes "3a".
std::string Hex(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

bool FromHex(std::string_view text, std::vector<uint8_t>& bytes) {
  // An odd length cannot be whole bytes; empty text gives no bytes and succeeds.
  if (text.size() % 2 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    uint8_t value = 0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // Both digits of the pair must be consumed, so "a+" or "g0" is refused.
    if (ec != std::errc() || end != text.data() + i + 2) return false;
    bytes.push_back(value);
  }
  return true;
}

// Reads whitespace-separated fields of one line.
class Fields {
 public:
  explicit Fields(std::string_view line) : fields_(core::SplitFields(line)) {}
  size_t Count() const { return fields_.size(); }
  std::string_view operator[](size_t i) const { return fields_[i]; }
  template <typename T>
  bool Number(size_t i, T& value) const {
    // The whole field must be a number of type T: "12x", an out-of-range value or a minus sign for
    // an unsigned type all fail.
    std::string_view f = fields_[i];
    auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
    return ec == std::errc() && end == f.data() + f.size();
  }

 private:
  std::vector<std::string_view> fields_;
};

bool ParseEvent(const Fields& f, ReplayEvent& out, std::string& why) {
  // event <us> <kind> <key> <shift> <button> <x> <y> <over> <caps>
  if (f.Count() != 10) {
    why = "an event line has 10 fields";
    return false;
  }
  std::optional<EventKind> kind = EventKindFromName(f[2]);
  std::optional<MouseButton> button = ButtonFromName(f[5]);
  unsigned key = 0, shift = 0, over = 0, caps = 0;
  int x = 0, y = 0;
  // Key and shift are read wide and bounded by the narrower types they are stored in; over and
  // caps accept only 0 or 1.
  if (!f.Number(1, out.atUs) || !kind || !f.Number(3, key) || key > 0xFFFF || !f.Number(4, shift) ||
      shift > 0xFF || !button || !f.Number(6, x) || !f.Number(7, y) || !f.Number(8, over) ||
      over > 1 || !f.Number(9, caps) || caps > 1) {
    why = "unreadable event";
    return false;
  }
  // Starting from a fresh Event leaves every field the line does not carry at its default.
  out.event = platform::Event{};
  out.event.kind = *kind;
  out.event.key = uint16_t(key);
  out.event.shift = uint8_t(shift);
  out.event.button = *button;
  out.event.x = x;
  out.event.y = y;
  out.event.overPicture = over == 1;
  out.capsLock = caps == 1;
  return true;
}

bool ParseJoystick(const Fields& f, ReplayJoystick& out, std::string& why) {
  // joystick <read> <present> <x> <y> <buttons>
  unsigned present = 0;
  // Read numbers count from 1, as the recorder counts a read before storing a change, so 0 is
  // refused.
  if (f.Count() != 6 || !f.Number(1, out.read) || out.read == 0 || !f.Number(2, present) ||
      present > 1 || !f.Number(3, out.state.x) || !f.Number(4, out.state.y) ||
      !f.Number(5, out.state.buttons)) {
    why = "unreadable joystick line";
    return false;
  }
  out.state.present = present == 1;
  return true;
}

}  // namespace

std::string_view EventKindName(EventKind kind) {
  for (const auto& [k, name] : kKindNames)
    if (k == kind) return name;
  return "wake";
}

std::optional<EventKind> EventKindFromName(std::string_view name) {
  for (const auto& [k, n] : kKindNames)
    if (n == name) return k;
  return std::nullopt;
}

std::string FormatRecording(const Recording& r) {
  std::ostringstream out;
  out << kHeader << "\n";
  out << "# event <clock us> <kind> <key> <shift> <button> <x> <y> <over picture> <caps lock>\n";
  out << "# joystick <read number> <present> <x> <y> <buttons>\n";
  out << "start " << r.startUs << "\n";
  // An absent settings record is written as the word "none", which the reader keeps apart from
  // hex.
  out << "settings " << (r.settings ? Hex(*r.settings) : "none") << "\n";
  if (r.sentScore) out << "sent-score 1\n";
  // Joystick changes go between the events; they are keyed by read number, so
  // their place in the text is only for the reader.
  for (const ReplayEvent& e : r.events) {
    // Fields are written in the order ParseEvent reads them by index, 1 through 9.
    out << "event " << e.atUs << ' ' << EventKindName(e.event.kind) << ' ' << e.event.key << ' '
        << unsigned(e.event.shift) << ' ' << ButtonName(e.event.button) << ' ' << e.event.x << ' '
        << e.event.y << ' ' << (e.event.overPicture ? 1 : 0) << ' ' << (e.capsLock ? 1 : 0) << "\n";
  }
  for (const ReplayJoystick& j : r.joystick) {
    out << "joystick " << j.read << ' ' << (j.state.present ? 1 : 0) << ' ' << j.state.x << ' '
        << j.state.y << ' ' << j.state.buttons << "\n";
  }
  out << "end " << r.endUs << "\n";
  return out.str();
}

bool ParseRecording(std::string_view text, Recording& r, std::string& error) {
  // Cleared first; on failure the half-read recording stays in r and should not be used.
  r = Recording{};
  bool header = false, start = false, end = false, settings = false;
  size_t lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (!text.empty()) {
    size_t cut = text.find('\n');
    std::string_view line = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    ++lineNumber;
    // Lines ending in CRLF read the same as LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!header) {
      if (line != kHeader)
        return fail("not a Reedwater recording (no '" + std::string(kHeader) + "')");
      header = true;
      continue;
    }
    // Blank and comment lines are skipped anywhere after the header, even after the end line.
    if (line.empty() || line[0] == '#') continue;
    if (end) return fail("text after the end line");
    Fields f(line);
    // A line of whitespace only has no fields and is skipped too.
    if (f.Count() == 0) continue;
    std::string why;
    if (f[0] == "start") {
      if (start || f.Count() != 2 || !f.Number(1, r.startUs)) return fail("bad start line");
      start = true;
    } else if (f[0] == "settings") {
      if (settings || f.Count() != 2) return fail("bad settings line");
      settings = true;
      if (f[1] != "none") {
        std::vector<uint8_t> bytes;
        if (!FromHex(f[1], bytes) || bytes.size() != records::kConfigRecSize)
          return fail("the settings are not " + std::to_string(records::kConfigRecSize) +
                      " bytes in hex");
        r.settings = std::move(bytes);
      }
    } else if (f[0] == "sent-score") {
      // Any number of sent-score lines is accepted, and the value after the word is not checked.
      r.sentScore = true;
    } else if (f[0] == "event") {
      if (!start) return fail("an event before the start line");
      ReplayEvent e;
      if (!ParseEvent(f, e, why)) return fail(why);
      // An event may share its moment with the one before but not come earlier; the first may not
      // precede the start.
      uint64_t last = r.events.empty() ? r.startUs : r.events.back().atUs;
      if (e.atUs < last) return fail("an event earlier than the one before it");
      r.events.push_back(e);
    } else if (f[0] == "joystick") {
      ReplayJoystick j;
      if (!ParseJoystick(f, j, why)) return fail(why);
      // Read numbers must strictly rise; joystick lines need no start line before them.
      if (!r.joystick.empty() && j.read <= r.joystick.back().read)
        return fail("joystick reads out of order");
      r.joystick.push_back(j);
    } else if (f[0] == "end") {
      if (!start || f.Count() != 2 || !f.Number(1, r.endUs)) return fail("bad end line");
      uint64_t last = r.events.empty() ? r.startUs : r.events.back().atUs;
      // The end may equal the last event's moment but not come before it.
      if (r.endUs < last) return fail("the end is earlier than the last event");
      end = true;
    } else {
      return fail("unknown line '" + std::string(f[0]) + "'");
    }
  }
  // Past the last line, so the errors below name the line after the file's end.
  ++lineNumber;
  if (!header) return fail("empty file");
  if (!start) return fail("no start line");
  if (!end) return fail("no end line (the recording was cut short)");
  return true;
}

}  // namespace tools
