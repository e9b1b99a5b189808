/*
 * GET requests on libcurl's easy interface, one handle per call. Get rejects line breaks in the
 * address and headers, builds the header list, then runs a blocking transfer whose callbacks share
 * one Transfer: TakeBody gathers the body up to the size limit and CheckStop ends it on a stop
 * request. A failed transfer becomes an undelivered response with a reason, a finished one the
 * status and body.
 */
#include "platform/sdl/curl_http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string_view>

namespace platform::sdl {
namespace {

std::once_flag curlStarted;

struct Transfer {
  std::string body;
  size_t maxBody = 0;
  bool tooLong = false;
  std::stop_token stop;
};

size_t TakeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // Example with the 1 MiB default: 1,048,000 bytes kept and a 1,000-byte chunk arriving exceeds
  // 1,048,576, so the transfer ends and Get reports the answer as too long.
  if (transfer->body.size() + bytes > transfer->maxBody) {
    transfer->tooLong = true;
    return 0;  // anything short of bytes ends the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// libcurl calls this often while the transfer runs, also while it only waits.
int CheckStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

struct SlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct EasyFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

HttpResponse Undelivered(std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient(CurlHttpLimits limits) : limits_(limits) {
  // call_once keeps the global initialisation to one run even when clients are made on several
  // threads at once.
  std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::Get(const HttpRequest& request) {
  if (request.stop.stop_requested()) return Undelivered("The request was stopped.");
  // A line break would let a value add headers of its own.
  if (HasLineBreak(request.url)) return Undelivered("The address holds a line break.");
  std::unique_ptr<curl_slist, SlistFree> headers;
  for (const auto& [name, value] : request.headers) {
    if (HasLineBreak(name) || HasLineBreak(value))
      return Undelivered("A request header holds a line break.");
    std::string line = name + ": " + value;
    curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
    if (!longer) return Undelivered("Out of memory for the request headers.");
    (void)headers.release();
    headers.reset(longer);
  }

  std::unique_ptr<CURL, EasyFree> curl(curl_easy_init());
  if (!curl) return Undelivered("The HTTP client cannot start.");
  Transfer transfer;
  transfer.maxBody = limits_.maxBodyBytes;
  transfer.stop = request.stop;
  // Empty until libcurl writes a message, which the last return below relies on.
  char errorText[CURL_ERROR_SIZE] = "";

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Error statuses still count as delivered answers with their bodies.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 0L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(limits_.connectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limits_.totalTimeoutMs));
  // Requests run on worker threads: no signals for name look-up time-outs.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, TakeBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  // Without progress enabled libcurl never calls CheckStop.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, CheckStop);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

  CURLcode result = curl_easy_perform(c);
  if (result != CURLE_OK) {
    // Checked first: a refused chunk makes libcurl fail with a write error, not a code of its own.
    if (transfer.tooLong) return Undelivered("The answer is too long.");
    if (result == CURLE_ABORTED_BY_CALLBACK) return Undelivered("The request was stopped.");
    if (result == CURLE_OPERATION_TIMEDOUT)
      return Undelivered(std::string("No answer in time: ") + errorText);
    return Undelivered(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
  }
  HttpResponse response;
  response.delivered = true;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace platform::sdl
