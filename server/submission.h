// The checks a result goes through before it may enter the world table, and
// what the server answers when one fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/score_code.h"
#include "server/token.h"

namespace server {

enum class Verdict {
  Accepted,
  CodeTooLong,
  Malformed,     // not base 32 of the alphabet, or not a result record
  UnknownKey,    // the "key=" letter is not the game's
  BadName,       // more than 12 characters, or not only letters and digits
  BadAddText,    // more than 10 characters, or not only letters and digits
  ForgedToken,   // P was not issued by a server on this store
  ExpiredToken,  // P was, but its time is over
  TokenUsed,     // a result with this P is stored already
  RateLimited,   // too many submissions from one address
  StoreFailed,   // the store could not be reached
};

// The HTTP status and the one-line answer text of a verdict.
int HttpStatus(Verdict verdict);
std::string_view VerdictText(Verdict verdict);

// The longest "inf=" value looked at: a record with every field at its longest
// needs about 190 characters.
constexpr size_t kMaxCodeLength = 256;
constexpr size_t kMaxNameLength = 12;
constexpr size_t kMaxAddTextLength = 10;

struct CheckedSubmission {
  Verdict verdict = Verdict::Malformed;
  records::TScoreResult result;  // filled when the record could be read
};

// Everything that can be checked without the store: the code, the record, the
// key letter, name and extra text, and the token's signature and time. A
// submission that passes is Accepted here; whether its token is still unused
// is settled when it is stored.
CheckedSubmission CheckSubmission(std::string_view inf, const TokenMinter& tokens, int64_t now);

// At most maxLength characters, each an ASCII letter or digit.
bool IsPlainText(std::string_view text, size_t maxLength);

}  // namespace server
