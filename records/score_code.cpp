/*
 * Turns a score result into a text code and back. Encoding builds a '|'-separated record of seven
 * named fields, padded with '0's to a multiple of five bytes. It then writes those bytes as a
 * string of '0' and '1' characters and groups the bits five at a time into characters of
 * Base32Alphabet. Decoding reverses each step: Base32ToBytes refuses characters outside the
 * alphabet and padding bits that are not zero. ParseResultRecord then requires every field, in
 * fixed order, with its expected name and a value that passes its check. IsGoodVersionAnswer and
 * VersionAnswerP read a separate answer text.
 */
#include "records/score_code.h"

#include <array>
#include <vector>

namespace records {
namespace {

constexpr size_t kBitsPerChar = 5;
constexpr size_t kRecordBlock = 5;  // the record's length is a multiple of this
// Four '0's are always enough to reach the next multiple of five.
constexpr size_t kMaxPadding = 4;

// The record's fields in their order; the last one carries the padding.
constexpr std::array<std::string_view, 7> kFieldNames = {"type", "name", "score", "key",
                                                         "p",    "add",  "z"};

std::vector<std::string_view> SplitFields(std::string_view record) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t bar = record.find('|', start);
    // When no '|' is left, bar is npos and substr takes the rest. An empty record gives one empty
    // field, and two '|' in a row give an empty field between them.
    fields.push_back(record.substr(start, bar - start));
    if (bar == std::string_view::npos) return fields;
    start = bar + 1;
  }
}

std::optional<uint32_t> ParseScore(std::string_view text) {
  // Up to ten digits with no leading zero means each number has exactly one accepted spelling, the
  // one std::to_string writes. Ten digits always fit in 64 bits, and values above UINT32_MAX are
  // refused afterwards.
  if (text.empty() || text.size() > 10) return std::nullopt;
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + uint64_t(c - '0');
  }
  if (value > UINT32_MAX) return std::nullopt;
  return uint32_t(value);
}

}  // namespace

std::string BytesToBits(std::string_view bytes) {
  std::string bits;
  bits.reserve(bytes.size() * 8);
  for (char c : bytes) {
    uint8_t b = uint8_t(c);
    for (int bit = 7; bit >= 0; --bit)
      bits.push_back((b >> bit) & 1 ? '1' : '0');
  }
  return bits;
}

std::string BitsToBase32(std::string_view bits) {
  // Zero bits go in front, so the bit string's value is unchanged: 8 bits become 10 bits, which
  // make two characters.
  std::string padded((kBitsPerChar - bits.size() % kBitsPerChar) % kBitsPerChar, '0');
  padded += bits;
  std::string text;
  text.reserve(padded.size() / kBitsPerChar);
  for (size_t group = 0; group < padded.size(); group += kBitsPerChar) {
    unsigned value = 0;
    for (size_t k = 0; k < kBitsPerChar; ++k)
      value = value * 2 + (padded[group + k] != '0');
    text.push_back(Base32Alphabet[value]);
  }
  return text;
}

std::optional<std::string> Base32ToBytes(std::string_view text) {
  // Example: 8 characters give 40 bits, 5 bytes and no padding; 2 characters give 10 bits, 1 byte
  // and 2 leading padding bits.
  size_t totalBits = text.size() * kBitsPerChar;
  size_t byteCount = totalBits / 8;
  size_t padBits = totalBits - byteCount * 8;
  // Whole bytes never need a whole group of padding in front.
  if (padBits >= kBitsPerChar) return std::nullopt;

  std::string bits;
  bits.reserve(totalBits);
  for (char c : text) {
    // A character's position in the alphabet is its 5-bit value.
    size_t value = Base32Alphabet.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    for (int bit = int(kBitsPerChar) - 1; bit >= 0; --bit)
      bits.push_back((value >> bit) & 1 ? '1' : '0');
  }
  // Padding bits must be zero, as BitsToBase32 writes them. If no '1' exists at all, find returns
  // npos, which passes.
  if (bits.find('1') < padBits) return std::nullopt;

  std::string bytes(byteCount, '\0');
  for (size_t i = 0; i < byteCount; ++i) {
    uint8_t b = 0;
    for (size_t k = 0; k < 8; ++k)
      b = uint8_t(b * 2 + (bits[padBits + i * 8 + k] == '1'));
    bytes[i] = char(b);
  }
  return bytes;
}

bool IsGoodVersionAnswer(std::string_view answer) {
  return answer.starts_with("OK");
}

std::string VersionAnswerP(std::string_view answer) {
  std::string_view rest = answer;
  std::string_view p;
  // Each round cuts the text off up to the next '|'. The fifth piece is kept only if a '|' still
  // follows it, otherwise p ends empty: "OK|1|2|3|x|" gives "x", but "OK|1|2|3|x" gives "".
  for (int round = 0; round < 5; ++round) {
    size_t bar = rest.find('|');
    if (bar == std::string_view::npos) {
      p = {};
      continue;
    }
    p = rest.substr(0, bar);
    rest = rest.substr(bar + 1);
  }
  return std::string(p);
}

std::string BuildResultRecord(const TScoreResult& result, char keyLetter) {
  std::string record = "type=0";
  record += "|name=" + result.Name;
  record += "|score=" + std::to_string(result.Score);
  record += "|key=";
  record += keyLetter;
  record += "|p=" + result.P;
  record += "|add=" + result.AddText;
  record += "|z=";
  // Example: a record 47 bytes long up to "|z=" gets three '0's and reaches 50.
  record.append((kRecordBlock - record.size() % kRecordBlock) % kRecordBlock, '0');
  return record;
}

std::string EncodeResultRecord(const TScoreResult& result, char keyLetter) {
  return BitsToBase32(BytesToBits(BuildResultRecord(result, keyLetter)));
}

std::optional<TReceivedResult> ParseResultRecord(std::string_view record) {
  // A record from BuildResultRecord is always a multiple of five long, so any other length is
  // refused before splitting.
  if (record.size() % kRecordBlock != 0) return std::nullopt;
  std::vector<std::string_view> fields = SplitFields(record);
  if (fields.size() != kFieldNames.size()) return std::nullopt;

  std::array<std::string_view, kFieldNames.size()> values;
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string_view field = fields[i];
    // Each field must be its expected name followed directly by '=', in the fixed order; the value
    // after it may be empty.
    if (!field.starts_with(kFieldNames[i]) || field.size() == kFieldNames[i].size() ||
        field[kFieldNames[i].size()] != '=') {
      return std::nullopt;
    }
    values[i] = field.substr(kFieldNames[i].size() + 1);
  }
  const auto& [type, name, score, key, p, add, z] = values;

  if (type != "0") return std::nullopt;
  std::optional<uint32_t> plainScore = ParseScore(score);
  if (!plainScore) return std::nullopt;
  // The key must be a single letter from 'A' to 'Z'.
  if (key.size() != 1 || key[0] < 'A' || key[0] > 'Z') return std::nullopt;
  // With the length a multiple of 5, at most four "0"s is exactly the padding.
  if (z.size() > kMaxPadding || z.find_first_not_of('0') != std::string_view::npos) {
    return std::nullopt;
  }

  TReceivedResult received;
  received.Result.Name = std::string(name);
  received.Result.Score = *plainScore;
  received.Result.P = std::string(p);
  received.Result.AddText = std::string(add);
  received.KeyLetter = key[0];
  return received;
}

std::optional<TReceivedResult> DecodeResultRecord(std::string_view inf) {
  // Nothing is returned when a character is outside the alphabet or a padding bit is set.
  std::optional<std::string> record = Base32ToBytes(inf);
  if (!record) return std::nullopt;
  return ParseResultRecord(*record);
}

}  // namespace records
