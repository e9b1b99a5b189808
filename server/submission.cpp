/*
 * Checks a submitted result code and maps each outcome to an HTTP status and a one-line answer.
 * CheckSubmission decodes the record and checks it in a fixed order, stopping at the first
 * failure, and the server sends the verdict it gets back through HttpStatus and VerdictText.
 */
#include "server/submission.h"

#include <optional>

namespace server {

int HttpStatus(Verdict verdict) {
  switch (verdict) {
    case Verdict::Accepted:
      return 200;
    case Verdict::CodeTooLong:
      return 414;
    case Verdict::Malformed:
      return 400;
    case Verdict::UnknownKey:
    case Verdict::ForgedToken:
    case Verdict::ExpiredToken:
      return 403;
    case Verdict::TokenUsed:
      return 409;
    case Verdict::BadName:
    case Verdict::BadAddText:
      return 422;
    case Verdict::RateLimited:
      return 429;
    case Verdict::StoreFailed:
      return 503;
  }
  // Reached only by values outside the enum.
  return 500;
}

std::string_view VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Accepted:
      return "OK|stored";
    case Verdict::CodeTooLong:
      return "Refused: the result code is too long.";
    case Verdict::Malformed:
      return "Refused: the result code is malformed.";
    case Verdict::UnknownKey:
      return "Refused: unknown key.";
    case Verdict::BadName:
      return "Refused: the name must be at most 12 letters and digits.";
    case Verdict::BadAddText:
      return "Refused: the extra text must be at most 10 letters and digits.";
    case Verdict::ForgedToken:
      return "Refused: the token was not issued by this server.";
    case Verdict::ExpiredToken:
      return "Refused: the token has expired.";
    case Verdict::TokenUsed:
      return "Refused: the token has been used already.";
    case Verdict::RateLimited:
      return "Refused: too many results from this address, try later.";
    case Verdict::StoreFailed:
      return "The world table is not available now, try later.";
  }
  return "Refused.";
}

// An empty text passes; only ASCII letters and digits count, so "Anna_1" fails at "_".
bool IsPlainText(std::string_view text, size_t maxLength) {
  if (text.size() > maxLength) return false;
  for (char c : text) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) return false;
  }
  return true;
}

CheckedSubmission CheckSubmission(std::string_view inf, const TokenMinter& tokens, int64_t now) {
  CheckedSubmission checked;
  // Length is checked before decoding, so an overlong code is never decoded.
  if (inf.size() > kMaxCodeLength) {
    checked.verdict = Verdict::CodeTooLong;
    return checked;
  }
  std::optional<records::TReceivedResult> received = records::DecodeResultRecord(inf);
  if (!received) {
    checked.verdict = Verdict::Malformed;
    return checked;
  }
  // The result is kept even when a later check fails.
  checked.result = received->Result;
  if (received->KeyLetter != records::kScoreKeyLetter) {
    checked.verdict = Verdict::UnknownKey;
  } else if (!IsPlainText(checked.result.Name, kMaxNameLength)) {
    checked.verdict = Verdict::BadName;
  } else if (!IsPlainText(checked.result.AddText, kMaxAddTextLength)) {
    checked.verdict = Verdict::BadAddText;
  } else {
    // Only the signature and time of P are checked here; its use is settled when storing.
    switch (tokens.Check(checked.result.P, now)) {
      case TokenState::Valid:
        checked.verdict = Verdict::Accepted;
        break;
      case TokenState::Forged:
        checked.verdict = Verdict::ForgedToken;
        break;
      case TokenState::Expired:
        checked.verdict = Verdict::ExpiredToken;
        break;
    }
  }
  return checked;
}

}  // namespace server
