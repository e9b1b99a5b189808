#include "app/submit_score.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include "app/form1.h"
#include "app/message_loop.h"
#include "game/furniture.h"
#include "game/player.h"
#include "game/shell_state.h"
#include "platform/http.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "records/config.h"
#include "records/score_code.h"

namespace app {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string ScriptUrl(std::string_view query) {
  std::string url = ServerBaseUrl();
  url += kServerScript;
  url += '?';
  url += query;
  return url;
}

platform::HttpResponse Undelivered(std::string error) {
  platform::HttpResponse response;
  response.error = std::move(error);
  return response;
}

// The GET on a worker thread while the window is served. Undelivered when the
// program was told to end first (terminated is then set): the request is
// stopped and not waited for to its time-out.
platform::HttpResponse Fetch(const std::string& url, bool& terminated) {
  platform::HttpClient* http = platform::Current().http;
  if (!http) return Undelivered("No HTTP client is installed.");
  platform::HttpRequest request;
  request.url = url;
  request.headers = {{"User-Agent", std::string(kUserAgent)},
                     {"Accept", std::string(kAccept)},
                     {"Content-Type", std::string(kContentType)}};

  std::promise<platform::HttpResponse> promise;
  std::future<platform::HttpResponse> answer = promise.get_future();
  std::jthread worker;
  try {
    worker = std::jthread([http, &promise, request](std::stop_token stop) mutable {
      request.stop = std::move(stop);
      try {
        promise.set_value(http->Get(request));
      } catch (const std::exception& e) {
        promise.set_value(Undelivered(e.what()));
      }
    });
  } catch (const std::exception& e) {
    return Undelivered(e.what());  // no thread to be had
  }
  bool ready = WaitForWork(
      [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
      [&] { answer.wait(); });
  if (!ready) {
    terminated = true;
    worker.request_stop();
    worker.join();
    return Undelivered("The program is ending.");
  }
  return answer.get();
}

// The answer text of a request: its body when it succeeded, empty otherwise
// (an error status is a failed request, whatever its body says).
std::string AnswerText(const platform::HttpResponse& response) {
  return response.Succeeded() ? response.body : std::string();
}

std::optional<uint32_t> CurrentScore() {
  game::TPlayer* angler = game::CurrentPlayer();
  if (!angler) return std::nullopt;
  return records::PlainScore(uint32_t(angler->Score));
}

void SetCheckBoxShown(bool shown) {
  if (game::TChk* box = game::CheckBox.get()) box->Shown = shown;
}

void ShowConnectionError() {
  game::ErrorBoxUp = true;
  platform::MessageBoxes* boxes = platform::Current().messageBoxes;
  if (boxes && boxes->Show(kGameTitle, kCantConnect) == platform::MessageBoxResult::Ok)
    game::ErrorBoxUp = false;
}

}  // namespace

std::string ServerBaseUrl() {
  std::string base(kDefaultServerBaseUrl);
  if (const char* chosen = std::getenv(kServerVariable)) {
    std::string_view text(chosen);
    if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://")) base = text;
  }
  while (!base.empty() && base.back() == '/')
    base.pop_back();
  return base;
}

std::string VersionUrl() {
  return ScriptUrl("version&prg=Reedwater");
}

std::string SubmissionUrl(std::string_view inf) {
  std::string query = "hs&prg=Reedwater&inf=";
  query += inf;
  return ScriptUrl(query);
}

std::string WorldTableUrl() {
  return ScriptUrl("prg=Reedwater&show&type=0");
}

std::string VisitUrl() {
  return ServerBaseUrl() + "/";
}

bool SubmitScore() {
  game::Sending = true;
  SetCheckBoxShown(false);

  bool terminated = false;
  std::string answer = AnswerText(Fetch(VersionUrl(), terminated));
  if (terminated || !records::IsGoodVersionAnswer(answer)) {
    // Once the program is ending, nobody is left to read the box.
    if (!terminated) ShowConnectionError();
    game::Sending = false;
    SetCheckBoxShown(true);
    return false;
  }

  // Without an angler there is no result to send; the version answer still
  // says the server is there.
  if (std::optional<uint32_t> score = CurrentScore()) {
    records::TScoreResult result;
    result.Name = game::PlayerName;
    result.Score = *score;
    result.P = records::VersionAnswerP(answer);
    result.AddText = records::Cfg.AddText;
    // Whatever becomes of the submission, the result counts as sent.
    Fetch(SubmissionUrl(records::EncodeResultRecord(result, records::kScoreKeyLetter)), terminated);
  }
  return true;
}

}  // namespace app
