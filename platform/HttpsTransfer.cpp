/*
 * Performs one blocking web transfer on a libcurl easy handle. RunHttpsTransfer turns the
 * request's fields into options, and curl_easy_perform then calls back into OnHttpsBody for
 * arriving bytes and OnHttpsProgress for the periodic check. Both callbacks reach the request, the
 * result and the handle through one state struct on the caller's stack, and either can end the
 * transfer, which leaves a nonzero code in the result.
 */
#include "platform/HttpsTransfer.h"

#include <curl/curl.h>

namespace lm {

namespace {

// One transfer's state, for libcurl's callbacks.
struct HttpsTransferState {
  const HttpsRequest* request;
  HttpsResult* result;
  CURL* curl;
};

size_t OnHttpsBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<HttpsTransferState*>(user);
  const size_t bytes = size * count;
  // libcurl treats a return other than the offered byte count as a write failure, so a sink that
  // answers false ends the transfer here.
  if (state->request->sink) return state->request->sink(data, bytes) ? bytes : 0;
  std::string& body = state->result->body;
  // The kept body never exceeds maxBody, so the subtraction cannot wrap. With maxBody 10 and 8
  // bytes kept, a chunk of 2 fits and one of 3 is dropped whole.
  if (bytes > state->request->maxBody - body.size()) {
    state->result->tooLarge = true;
    return 0;  // ends the transfer
  }
  body.append(data, bytes);
  return bytes;
}

int OnHttpsProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* state = static_cast<HttpsTransferState*>(user);
  const HttpsRequest& request = *state->request;
  // Checked before the progress function, so a stop works without one. A nonzero return makes
  // curl_easy_perform give up with an abort code.
  if (request.stop != nullptr && request.stop->load()) return 1;
  if (!request.progress) return 0;
  curl_off_t speed = 0;
  curl_easy_getinfo(state->curl, CURLINFO_SPEED_DOWNLOAD_T, &speed);
  return request.progress(now, total, speed) ? 0 : 1;
}

}  // namespace

bool PrepareHttpsTransfers() {
  // The static is initialised once even when threads race here, and a failed set-up stays failed
  // for the life of the process.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

HttpsResult RunHttpsTransfer(const HttpsRequest& request) {
  HttpsResult result;
  CURL* curl = PrepareHttpsTransfers() ? curl_easy_init() : nullptr;
  if (curl == nullptr) {
    result.code = CURLE_FAILED_INIT;
    return result;
  }
  result.made = true;
  HttpsTransferState state{&request, &result, curl};
  char error[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const std::string& header : request.headers) headers = curl_slist_append(headers, header.c_str());
  const char* protocols = request.plainHttpToo ? "http,https" : "https";
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // Only web transfers, also after a redirect: an address must never read a local file.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
  if (request.maxRedirects > 0) curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
  if (request.failOnHttpError) curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  if (!request.userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
  if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.postBody != nullptr) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, and the explicit size below lets the body hold
    // zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.postBody->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.postBody->size()));
  }
  // No signals: the transfer runs on worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (request.connectTimeoutSec > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSec);
  if (request.totalTimeoutSec > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.totalTimeoutSec);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnHttpsBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  // Called at least once a second even while nothing arrives: the way a stop ends a transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnHttpsProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  result.code = curl_easy_perform(curl);
  // The figures belong to the handle, so they are read before curl_easy_cleanup.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_off_t speed = 0;
  curl_easy_getinfo(curl, CURLINFO_SPEED_DOWNLOAD_T, &speed);
  result.speed = speed;
  curl_off_t length = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  result.contentLength = length;
  curl_easy_cleanup(curl);
  // The handle refers to this list during the transfer, so it is freed last.
  curl_slist_free_all(headers);
  if (result.code != CURLE_OK) result.error = error;
  return result;
}

std::string TransferErrorText(int code) { return curl_easy_strerror(static_cast<CURLcode>(code)); }

// An abort by a callback and a write failure fall to the default, so a stopped or oversized
// transfer does not count as passing.
bool IsPassingTransferFailure(int code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return true;
    default: return false;
  }
}

}  // namespace lm
