// Any "inf=" value the server receives is judged without a fault. A value that
// reads as a result record says the same when it is encoded again, and with a
// token this server issued it is accepted exactly when its key, name and text
// pass, until the token's time is over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/score_code.h"
#include "server/submission.h"
#include "server/token.h"

namespace {

constexpr int64_t kNow = 1'700'000'000;

const server::TokenMinter& Minter() {
  static const server::TokenMinter minter("a secret for fuzzing only", 600);
  return minter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view inf(reinterpret_cast<const char*>(data), size);
  const server::CheckedSubmission checked = server::CheckSubmission(inf, Minter(), kNow);
  if (server::HttpStatus(checked.verdict) < 200 || server::VerdictText(checked.verdict).empty())
    __builtin_trap();
  // Only a token this server issued passes, and no input carries one.
  if (checked.verdict == server::Verdict::Accepted) __builtin_trap();
  if (checked.verdict == server::Verdict::CodeTooLong ||
      checked.verdict == server::Verdict::Malformed)
    return 0;

  const std::optional<records::TReceivedResult> received = records::DecodeResultRecord(inf);
  if (!received || !(received->Result == checked.result)) __builtin_trap();
  const std::string again = records::EncodeResultRecord(received->Result, received->KeyLetter);
  const std::optional<records::TReceivedResult> reread = records::DecodeResultRecord(again);
  if (!reread || !(reread->Result == received->Result) || reread->KeyLetter != received->KeyLetter)
    __builtin_trap();

  records::TScoreResult withToken = received->Result;
  withToken.P = Minter().Issue(kNow);
  const std::string issued = records::EncodeResultRecord(withToken, received->KeyLetter);
  const bool passes = issued.size() <= server::kMaxCodeLength &&
                      received->KeyLetter == records::kScoreKeyLetter &&
                      server::IsPlainText(withToken.Name, server::kMaxNameLength) &&
                      server::IsPlainText(withToken.AddText, server::kMaxAddTextLength);
  const server::Verdict now = server::CheckSubmission(issued, Minter(), kNow).verdict;
  if ((now == server::Verdict::Accepted) != passes) __builtin_trap();
  if (passes && server::CheckSubmission(issued, Minter(), kNow + 601).verdict !=
                    server::Verdict::ExpiredToken)
    __builtin_trap();
  return 0;
}
