// The text side of sending a result to the world table: the version answer,
// the result record and its base-32 code, and the way back from the code to
// the record for the server. No network here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace records {

// Value v (0 to 31) is written as the character at position v: capital letters
// without I, O and Z, then the digits 1 to 9.
constexpr std::string_view Base32Alphabet = "ABCDEFGHJKLMNPQRSTUVWXY123456789";

// The capital letter of the record's "key=" field: the game sends it and the world
// table's server accepts no other.
constexpr char kScoreKeyLetter = 'R';

// Eight "0"/"1" characters per byte, most significant bit first.
std::string BytesToBits(std::string_view bytes);

// Groups of five bits from the left, each written as one character of
// Base32Alphabet; "0"s are put in front until the length is a multiple of 5.
// Any character but "0" counts as a one bit.
std::string BitsToBase32(std::string_view bits);

// The bytes whose BitsToBase32(BytesToBits(...)) is text; nothing when text holds a
// character outside the alphabet or cannot have come from whole bytes.
std::optional<std::string> Base32ToBytes(std::string_view text);

// A version answer is good when it starts with "OK" (capitals).
bool IsGoodVersionAnswer(std::string_view answer);

// The value echoed back from a version answer: five times, the part before the
// first "|" (empty when there is none), the rest going on to the next round.
// The fifth field when there are at least five "|", otherwise empty.
std::string VersionAnswerP(std::string_view answer);

// What a result record carries besides its fixed parts.
struct TScoreResult {
  std::string Name;     // the entered name
  uint32_t Score = 0;   // plain, not masked
  std::string P;        // from the version answer
  std::string AddText;  // Cfg.AddText

  bool operator==(const TScoreResult&) const = default;
};

// "type=0|name=..|score=..|key=..|p=..|add=..|z=" and as many "0" (zero to four)
// as make the length a multiple of 5.
std::string BuildResultRecord(const TScoreResult& result, char keyLetter);

// The "inf=" value of a submission: the record's bytes in base 32.
std::string EncodeResultRecord(const TScoreResult& result, char keyLetter);

struct TReceivedResult {
  TScoreResult Result;
  char KeyLetter = 0;
};

// A record as BuildResultRecord writes it, or nothing when it is not one: fields
// missing, out of order or doubled, type not 0, a score that is not a plain
// unsigned 32-bit decimal, a key that is not one capital letter, wrong padding.
std::optional<TReceivedResult> ParseResultRecord(std::string_view record);

// Base32ToBytes, then ParseResultRecord.
std::optional<TReceivedResult> DecodeResultRecord(std::string_view inf);

}  // namespace records
