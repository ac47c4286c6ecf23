// The game side's HTTP client over libcurl.
#include "engine-changes/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "ConfigTables/Config/Md5.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "sdk/Network/CurlHttp/CurlTransfer.h"

namespace cocos2d {
namespace extension {

namespace {

// Holds the one reference made by getInstance. It is created and cleared without a lock, so
// getInstance, destroyInstance and the destructor have to stay on one thread.
CCHttpClient* s_pHttpClient = nullptr;

// Cleared by cancelDownload; the next download that fails while it is clear sets it again.
std::atomic<bool> s_bKeepWriting{true};

// The limit is for the header lines of a transfer taken together, 1048576 bytes. Beyond it
// writeHeader returns 0 and curl ends the transfer with an error.
const size_t kMaxHeaderBytes = 1u << 20;
// Download files are flushed after this many bytes.
const long kFlushBytes = 8 * 1024 * 1024;
// What the file writer returns to stop a cancelled transfer (not the byte count: curl fails).
const size_t kCancelWrite = 0x10000000;
const long kMaxRedirects = 10;

// Text longer than curl's error buffer is cut to fit. It goes through "%s" because it can hold a
// path, and a percent sign in a path must not be read as a format.
void setError(char* buffer, const std::string& text) { std::snprintf(buffer, CURL_ERROR_SIZE, "%s", text.c_str()); }

bool downloadFileExists(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

// Lowers A to Z by hand, so the result does not depend on the locale.
std::string md5LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// The MD5 text of a whole file; empty when it cannot be read.
std::string fileMd5(const std::string& path) {
  Md5Digest digest;
  return getFileMd5(path, digest.bytes) ? digest.toHex() : std::string();
}

}  // namespace

// --- CCHttpRequest / CCHttpResponse

CCHttpRequest::~CCHttpRequest() {
  if (m_pTarget) m_pTarget->release();
  if (m_pProgressTarget) m_pProgressTarget->release();
}

// The new target is retained before the old one is released: when both are the same object and
// this request holds the last reference, the other order would destroy it. Clearing the ND
// selector leaves one kind of callback set at a time.
void CCHttpRequest::setResponseCallback(CCObject* target, SEL_HttpResponse selector) {
  if (target) target->retain();
  if (m_pTarget) m_pTarget->release();
  m_pTarget = target;
  m_pSelector = selector;
  m_pSelectorND = nullptr;
}

// The call to the other overload does the reference counting but also clears m_pSelectorND, so the
// selector has to be stored after it.
void CCHttpRequest::setResponseCallback(CCObject* target, SEL_CallFuncND selector) {
  setResponseCallback(target, static_cast<SEL_HttpResponse>(nullptr));
  m_pSelectorND = selector;
}

void CCHttpRequest::setProgressCallback(CCObject* target, SEL_HttpProgress selector) {
  if (target) target->retain();
  if (m_pProgressTarget) m_pProgressTarget->release();
  m_pProgressTarget = target;
  m_pProgressSelector = selector;
}

// The response keeps its request alive, which lets a caller release the request straight after
// sending it. The worker can then read the URL, headers and body through the response without
// touching a count.
CCHttpResponse::CCHttpResponse(CCHttpRequest* request) : m_pHttpRequest(request) {
  if (m_pHttpRequest) m_pHttpRequest->retain();
}

CCHttpResponse::~CCHttpResponse() {
  if (m_pHttpRequest) m_pHttpRequest->release();
}

// --- the worker

// Reference counts are touched on the main thread only: a sent request travels to the worker
// inside a response made by the send, and comes back inside it.
struct CCHttpClient::Worker {
  // A report from the worker to the main thread. While a transfer runs it carries byte amounts;
  // the closing one has finished set and the amounts left at 0, and is what makes the dispatcher
  // deliver the response.
  struct ProgressRecord {
    float totalToDownload = 0;
    float downloaded = 0;
    float totalToUpload = 0;
    float uploaded = 0;
    int sequence = 0;
    bool finished = false;
  };

  // Each lock guards the container declared after it, except sleepMutex, which guards the wake
  // flag. No code here holds two of them at once, so they need no locking order.
  std::mutex requestMutex;
  std::deque<CCHttpResponse*> requests;
  std::mutex responseMutex;
  std::deque<CCHttpResponse*> responses;
  std::mutex sequenceMutex;
  // Maps a transfer's number to its response, so that a progress record need not carry a pointer.
  // The pointers are borrowed: the entry is erased before the response is released.
  std::map<int, CCHttpResponse*> sequences;
  std::mutex progressMutex;
  std::deque<ProgressRecord> progress;
  std::mutex sleepMutex;
  std::condition_variable wake;
  bool wakePending = false;  // under sleepMutex: a send since the worker last looked
  std::atomic<bool> quit{false};
  std::thread thread;

  // Worker thread only.
  int sequenceCounter = 1;
  // Shared by the worker's transfers, which run one after another. It is a member because curl
  // keeps its address for as long as the easy handle lives.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  long flushCounter = 0;

  // The worker reads the timeouts through this pointer. The client joins the thread before it
  // goes, so the pointer stays valid while the thread runs.
  CCHttpClient* client = nullptr;

  void run();
  CCHttpResponse* takeRequest();
  int process(CCHttpResponse* response, int sequence);
  int processDownload(CCHttpRequest* request, CCHttpResponse* response, int sequence);
  int processGetToFile(CCHttpRequest* request, CCHttpResponse* response, int sequence);
  void pushProgress(const ProgressRecord& record) {
    std::lock_guard<std::mutex> lock(progressMutex);
    progress.push_back(record);
  }
};

namespace {

// What curl's callbacks of one transfer see.
struct TransferContext {
  CCHttpClient::Worker* worker = nullptr;
  int sequence = 0;
  // Set for GETs and downloads. Other kinds send no byte amounts, just the closing record.
  bool reportProgress = false;
  bool download = false;
};

// The state of a body written to disk, shared by processGetToFile and processDownload. A curl
// write callback can answer with nothing but a number, so the reason for a stop is left in the
// flags here and the caller turns it into an error text.
struct FileSink {
  CCHttpClient::Worker* worker = nullptr;
  CURL* curl = nullptr;
  FILE* file = nullptr;
  long resumeOffset = 0;
  // No cancelled download stops a GET into a body file.
  // The file, a download's resumed part included, is bounded like a body in memory.
  size_t limit = SIZE_MAX;
  size_t written = 0;  // bytes of the file so far (a resumed part counts)
  bool cancellable = true;
  bool statusChecked = false;
  bool discard = false;  // an error page: not part of the file
  bool writeFailed = false;
  bool tooLong = false;
};

// A body kept in memory, bounded by its request's limit, so that a server cannot exhaust it.
struct MemoryBody {
  std::vector<char>* bytes;
  size_t limit;
};

size_t writeToMemory(char* data, size_t size, size_t count, void* userdata) {
  MemoryBody* body = static_cast<MemoryBody*>(userdata);
  const size_t n = size * count;
  // The subtraction cannot wrap, because the size is first capped at the limit. With a limit of
  // 100 and 90 bytes held, a chunk of 20 exceeds the 10 left and is refused; returning 0 makes
  // curl fail the transfer.
  if (n > body->limit - std::min(body->limit, body->bytes->size())) return 0;
  body->bytes->insert(body->bytes->end(), data, data + n);
  return n;
}

size_t writeHeader(char* data, size_t size, size_t count, void* userdata) {
  std::vector<char>* header = static_cast<std::vector<char>*>(userdata);
  const size_t n = size * count;
  if (n > kMaxHeaderBytes - std::min(kMaxHeaderBytes, header->size())) return 0;
  header->insert(header->end(), data, data + n);
  return n;
}

size_t writeToFile(char* data, size_t size, size_t count, void* userdata) {
  FileSink* sink = static_cast<FileSink*>(userdata);
  const size_t n = size * count;
  if (sink->cancellable && !s_bKeepWriting.load()) return kCancelWrite;
  // The status is looked at once, on the first chunk of the body, when the headers have arrived
  // and the code is known.
  if (!sink->statusChecked) {
    sink->statusChecked = true;
    long code = 0;
    curl_easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &code);
    // An error page is read to its end but not stored, so a 404 during a resumed download leaves
    // the partial file as it was. Returning the full count lets curl finish, and perform then
    // reports the status.
    if (code > 300) {
      sink->discard = true;
    } else if (sink->resumeOffset > 0 && code != 206) {
      // The server ignored the range and sends the whole file: start the file again.
      std::fflush(sink->file);
      // A resume offset above 0 means the file was opened for appending, so after the cut to
      // length 0 the next write lands at the start without a seek. The count of written bytes must
      // go back to 0 with it, or the old part would still use up the limit.
      if (ftruncate(fileno(sink->file), 0) != 0) {
        sink->writeFailed = true;
        return 0;
      }
      sink->written = 0;
    }
  }
  // The first test keeps the subtraction from wrapping, since a resumed part may already be above
  // the limit. With a limit of 1000 and 900 written, a chunk of 200 is more than the 100 left and
  // stops the transfer. Discarded bytes count too, so an endless error page also ends.
  if (sink->written > sink->limit || n > sink->limit - sink->written) {
    sink->tooLong = true;
    return 0;
  }
  sink->written += n;
  if (sink->discard) return n;
  if (std::fwrite(data, 1, n, sink->file) != n) {
    sink->writeFailed = true;
    return 0;
  }
  // The counter belongs to the worker and not to the file, so what remains from one transfer
  // carries over into the next.
  sink->worker->flushCounter += static_cast<long>(n);
  if (sink->worker->flushCounter >= kFlushBytes) {
    sink->worker->flushCounter = 0;
    std::fflush(sink->file);
  }
  return n;
}

int onTransferProgress(void* clientp, curl_off_t totalToDownload, curl_off_t downloaded, curl_off_t totalToUpload,
                       curl_off_t uploaded) {
  // A return value other than 0 makes curl abort the transfer. This runs on the worker thread
  // inside perform, so it queues a record and leaves the calling of the target to the main thread.
  TransferContext* context = static_cast<TransferContext*>(clientp);
  // Shut-down must not wait for a long transfer; a cancelled download stops even when no data comes.
  if (context->worker->quit.load()) return 1;
  if (context->download && !s_bKeepWriting.load()) return 1;
  // Nothing is queued while curl is still connecting or sending, when the downloaded amount is 0.
  if (context->reportProgress && downloaded > 0) {
    CCHttpClient::Worker::ProgressRecord record;
    record.totalToDownload = static_cast<float>(totalToDownload);
    record.downloaded = static_cast<float>(downloaded);
    record.totalToUpload = static_cast<float>(totalToUpload);
    record.uploaded = static_cast<float>(uploaded);
    record.sequence = context->sequence;
    context->worker->pushProgress(record);
  }
  return 0;
}

// One transfer's easy handle and header list, freed when it goes.
class CurlHandle {
public:
  // The easy handle goes first, because it refers to the header list until it is cleaned up.
  ~CurlHandle() {
    if (m_curl) curl_easy_cleanup(m_curl);
    if (m_headers) curl_slist_free_all(m_headers);
  }

  // The set-up every kind shares.
  bool init(CCHttpClient::Worker* worker, CCHttpRequest* request, CCHttpResponse* response, curl_write_callback writer,
            void* writeData, TransferContext* context) {
    // Curl keeps the pointers to writeData and context without copying what they point to. Callers
    // therefore declare both before the handle, so that they outlive it.
    m_curl = curl_easy_init();
    if (!m_curl) return false;
    // Peer and host are verified against the program's CA file, the one the SDK's own clients
    // trust: the client fetches what it then unpacks and shows. A missing file fails the
    // transfer rather than skipping the check, and an https address is never redirected to http.
    const std::string caFile = NOVA::DefaultCaFile();
    // One refused option fails the whole set-up, so a transfer does not start with a limit or a
    // certificate check missing. NOSIGNAL is needed because curl runs on a second thread here,
    // where timeouts by signal would be unsound.
    if (!set(CURLOPT_ERRORBUFFER, worker->errorBuffer) ||
        !set(CURLOPT_TIMEOUT, static_cast<long>(worker->client->getTimeoutForRead())) ||
        !set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(worker->client->getTimeoutForConnect())) ||
        !set(CURLOPT_NOSIGNAL, 1L) || !set(CURLOPT_PROTOCOLS_STR, "http,https") ||
        !set(CURLOPT_REDIR_PROTOCOLS_STR, NOVA::IsHttpsUrl(request->getUrl()) ? "https" : "http,https") ||
        !set(CURLOPT_MAXREDIRS, kMaxRedirects) || !set(CURLOPT_SSL_VERIFYPEER, 1L) ||
        !set(CURLOPT_SSL_VERIFYHOST, 2L) || !set(CURLOPT_CAINFO, caFile.c_str())) {
      return false;
    }
    for (const std::string& line : request->getHeaders()) {
      // A failed append returns null and leaves the old list intact. The result is therefore
      // checked before it replaces m_headers, and the destructor can still free what was built.
      curl_slist* list = curl_slist_append(m_headers, line.c_str());
      if (!list) return false;
      m_headers = list;
    }
    if (m_headers && !set(CURLOPT_HTTPHEADER, m_headers)) return false;
    return set(CURLOPT_URL, request->getUrl()) && set(CURLOPT_WRITEFUNCTION, writer) &&
           set(CURLOPT_WRITEDATA, writeData) && set(CURLOPT_HEADERFUNCTION, &writeHeader) &&
           set(CURLOPT_HEADERDATA, response->getResponseHeader()) &&
           set(CURLOPT_XFERINFOFUNCTION, &onTransferProgress) && set(CURLOPT_XFERINFODATA, context) &&
           set(CURLOPT_NOPROGRESS, 0L);
  }

  // The value passes through curl's variable arguments without conversion, so its type must be
  // exactly what the option expects: 1L, not 1, for a long option.
  template <typename T>
  bool set(CURLoption option, T value) {
    return curl_easy_setopt(m_curl, option, value) == CURLE_OK;
  }

  // True needs both a finished transfer and a status of at most 300. When curl itself fails,
  // responseCode keeps the caller's -1; for a 404 it is set to 404 and the result is still false.
  bool perform(long* responseCode) {
    CURLcode code = curl_easy_perform(m_curl);
    if (code != CURLE_OK) {
      CCLog("CCHttpClient::curl_easy_perform Failed. CURLcode = %d.", code);
      return false;
    }
    code = curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, responseCode);
    if (code != CURLE_OK || *responseCode > 300) {
      CCLog("CCHttpClient::curl_easy_getinfo Failed. CURLcode = %d, responseCode =%d.", code,
            static_cast<int>(*responseCode));
      return false;
    }
    return true;
  }

  CURL* curl() const { return m_curl; }

private:
  CURL* m_curl = nullptr;
  curl_slist* m_headers = nullptr;
};

// Whether a partial download may go on: only under the same expected MD5 it was started with.
// The ".hash" file is then written anew for this attempt.
bool checkResumeHash(const std::string& hashPath, const std::string& expectedMd5) {
  // Reads at most 32 characters of the first line and compares them with the expected text exactly
  // as given, letter case included. Without an expected MD5 it refuses the resume and leaves no
  // hash file, so such a download starts from byte 0.
  bool resume = false;
  if (FILE* hash = std::fopen(hashPath.c_str(), "rb")) {
    std::string text;
    int c;
    while (text.size() < 32 && (c = std::fgetc(hash)) != EOF && c != '\n' && c != '\r') text += static_cast<char>(c);
    std::fclose(hash);
    resume = !expectedMd5.empty() && text == expectedMd5;
    std::remove(hashPath.c_str());
  }
  if (!expectedMd5.empty()) {
    if (FILE* hash = std::fopen(hashPath.c_str(), "wb")) {
      std::fwrite(expectedMd5.data(), 1, expectedMd5.size(), hash);
      std::fclose(hash);
    }
  }
  return resume;
}

}  // namespace

// Takes the oldest request, and with it the reference made by send, which then stays with the
// worker until the response is queued for delivery.
CCHttpResponse* CCHttpClient::Worker::takeRequest() {
  std::lock_guard<std::mutex> lock(requestMutex);
  if (requests.empty()) return nullptr;
  CCHttpResponse* response = requests.front();
  requests.pop_front();
  return response;
}

void CCHttpClient::Worker::run() {
  // The quit flag is read between transfers. Requests still queued at that moment are left in
  // place, and stopNetworkThread releases them.
  while (!quit.load()) {
    CCHttpResponse* response = takeRequest();
    if (!response) {
      // A send after the look above has set wakePending, so its signal is not lost.
      std::unique_lock<std::mutex> lock(sleepMutex);
      wake.wait(lock, [this] { return wakePending || quit.load(); });
      wakePending = false;
      continue;
    }
    const int sequence = sequenceCounter++;
    {
      std::lock_guard<std::mutex> lock(sequenceMutex);
      // Registered before the transfer starts, because the dispatcher may handle its first
      // progress record while the transfer is still running and needs to find the response.
      sequences[sequence] = response;
    }
    errorBuffer[0] = '\0';
    response->setResponseCode(-1);
    const int result = process(response, sequence);
    response->setResultCode(result);
    response->setSucceed(result == CCHttpResponse::kResultDone);
    if (result != CCHttpResponse::kResultDone) response->setErrorBuffer(errorBuffer);
    {
      std::lock_guard<std::mutex> lock(responseMutex);
      // The response is queued before the closing record below. The dispatcher acts on that
      // record, and by then the response has to be in this queue for it to take out.
      responses.push_back(response);
    }
    Worker::ProgressRecord finished;
    finished.sequence = sequence;
    finished.finished = true;
    pushProgress(finished);
  }
}

int CCHttpClient::Worker::process(CCHttpResponse* response, int sequence) {
  CCHttpRequest* request = response->getHttpRequest();
  const int kind = request->getRequestType();
  // A kind outside this range makes no transfer: it is reported as done, with the response code
  // still at -1.
  if (kind < CCHttpRequest::kHttpGet || kind > CCHttpRequest::kHttpDelete) return CCHttpResponse::kResultDone;
  if (kind == CCHttpRequest::kHttpDownload) return processDownload(request, response, sequence);
  if (kind == CCHttpRequest::kHttpGet && request->hasBodyFile()) return processGetToFile(request, response, sequence);

  TransferContext context{this, sequence, kind == CCHttpRequest::kHttpGet, false};
  CurlHandle handle;
  MemoryBody sink{response->getResponseData(), request->getMaxBodyBytes()};
  bool ok = handle.init(this, request, response, &writeToMemory, &sink, &context);
  // An empty body is still a body: without one curl would read it from standard input.
  const char* body = request->getRequestDataSize() > 0 ? request->getRequestData() : "";
  const long bodySize = request->getRequestDataSize();
  // GET and DELETE follow redirects, POST and PUT do not. A POST answered with 302 thus ends with
  // that code, which is above 300 and counts as failed.
  switch (kind) {
    case CCHttpRequest::kHttpGet: ok = ok && handle.set(CURLOPT_FOLLOWLOCATION, 1L); break;
    case CCHttpRequest::kHttpPost:
      // Curl does not copy the body given with POSTFIELDS; it stays valid because the response
      // holds the request. The explicit size lets a body contain zero bytes, where curl would
      // otherwise stop at the first one.
      ok = ok && handle.set(CURLOPT_POST, 1L) && handle.set(CURLOPT_POSTFIELDS, body) &&
           handle.set(CURLOPT_POSTFIELDSIZE, bodySize);
      break;
    case CCHttpRequest::kHttpPut:
      ok = ok && handle.set(CURLOPT_CUSTOMREQUEST, "PUT") && handle.set(CURLOPT_POSTFIELDS, body) &&
           handle.set(CURLOPT_POSTFIELDSIZE, bodySize);
      break;
    default: ok = ok && handle.set(CURLOPT_CUSTOMREQUEST, "DELETE") && handle.set(CURLOPT_FOLLOWLOCATION, 1L); break;
  }
  if (!ok) return CCHttpResponse::kResultFailed;
  long code = -1;
  ok = handle.perform(&code);
  response->setResponseCode(static_cast<int>(code));
  // Curl fills the buffer when it fails itself. It is still empty when the transfer went through
  // but the status was refused, and a 404 then gives "HTTP status 404".
  if (!ok && errorBuffer[0] == '\0') setError(errorBuffer, "HTTP status " + std::to_string(code));
  return ok ? CCHttpResponse::kResultDone : CCHttpResponse::kResultFailed;
}

int CCHttpClient::Worker::processGetToFile(CCHttpRequest* request, CCHttpResponse* response, int sequence) {
  const std::string& path = request->getBodyFile();
  if (path.empty()) {
    setError(errorBuffer, "no body file");
    return CCHttpResponse::kResultNoFile;
  }
  // Made afresh, never through a link left in its place.
  std::remove(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  // Once fdopen succeeds the descriptor belongs to the FILE and fclose closes it. If it fails, the
  // descriptor has to be closed by hand.
  FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!file) {
    if (fd >= 0) ::close(fd);
    std::remove(path.c_str());
    setError(errorBuffer, "cannot make " + path);
    return CCHttpResponse::kResultNoFile;
  }
  TransferContext context{this, sequence, true, false};
  FileSink sink;
  sink.worker = this;
  sink.file = file;
  sink.limit = request->getMaxBodyBytes();
  sink.cancellable = false;
  CurlHandle handle;
  bool ok =
      handle.init(this, request, response, &writeToFile, &sink, &context) && handle.set(CURLOPT_FOLLOWLOCATION, 1L);
  // The easy handle exists only after init, and writeToFile asks it for the status, so this must
  // be set before perform.
  sink.curl = handle.curl();
  long code = -1;
  if (ok) {
    ok = handle.perform(&code);
    response->setResponseCode(static_cast<int>(code));
  }
  // These texts replace the one curl has already written, which would speak only of a failed write
  // and not of the cause.
  if (sink.tooLong) {
    setError(errorBuffer, "body above " + std::to_string(sink.limit) + " bytes");
  } else if (sink.writeFailed) {
    setError(errorBuffer, "cannot write " + path);
  } else if (!ok && errorBuffer[0] == '\0') {
    setError(errorBuffer, "HTTP status " + std::to_string(code));
  }
  ok = ok && !sink.writeFailed && !sink.tooLong;
  // Whole on the disk before anyone is told it is there.
  const bool stored = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
  // Closed on failure too, and its result counts: the last buffered bytes can fail as late as
  // this.
  const bool closed = std::fclose(file) == 0;
  if (ok && (!stored || !closed)) {
    setError(errorBuffer, "cannot write " + path);
    ok = false;
  }
  if (!ok) {
    // A failed GET leaves no file behind. Unlike a download, it has no partial file to resume
    // from.
    std::remove(path.c_str());
    return CCHttpResponse::kResultFailed;
  }
  return CCHttpResponse::kResultDone;
}

int CCHttpClient::Worker::processDownload(CCHttpRequest* request, CCHttpResponse* response, int sequence) {
  const std::string path = request->getDownloadPath();
  if (path.empty()) {
    setError(errorBuffer, "no download path");
    return CCHttpResponse::kResultNoFile;
  }
  const std::string tmpPath = path + ".tmp";
  const std::string hashPath = path + ".hash";
  // The final name appears only through the rename at the end, so a file found there ends the
  // request without touching the network.
  if (downloadFileExists(path)) {
    setError(errorBuffer, "the file exists already");
    return CCHttpResponse::kResultFileExists;
  }
  const std::string& expectedMd5 = request->getExpectedMd5();
  const bool resume = checkResumeHash(hashPath, expectedMd5);
  // Append mode keeps the partial file and adds to it; the other mode empties whatever an earlier
  // attempt left.
  FILE* file = std::fopen(tmpPath.c_str(), resume ? "ab+" : "wb+");
  if (!file) {
    setError(errorBuffer, "cannot open " + tmpPath);
    return CCHttpResponse::kResultNoFile;
  }
  long offset = 0;
  if (resume && std::fseek(file, 0, SEEK_END) == 0) offset = std::max(0L, std::ftell(file));

  TransferContext context{this, sequence, true, true};
  FileSink sink;
  sink.worker = this;
  sink.file = file;
  sink.resumeOffset = offset;
  sink.limit = request->getMaxBodyBytes();
  sink.written = static_cast<size_t>(offset);
  CurlHandle handle;
  bool ok =
      handle.init(this, request, response, &writeToFile, &sink, &context) && handle.set(CURLOPT_FOLLOWLOCATION, 1L);
  sink.curl = handle.curl();
  // With 5000 bytes on disk the range is "5000-", the rest of the file. A 206 answer is appended,
  // while a 200 makes writeToFile empty the file first. Curl copies the string, so the temporary
  // may go after the call.
  if (ok && offset != 0) ok = handle.set(CURLOPT_RANGE, (std::to_string(offset) + "-").c_str());
  long code = -1;
  if (ok) {
    ok = handle.perform(&code);
    response->setResponseCode(static_cast<int>(code));
  }
  ok = ok && !sink.writeFailed && !sink.tooLong;
  int result = ok ? CCHttpResponse::kResultDone : CCHttpResponse::kResultFailed;
  // Any failure while the flag is clear is reported as cancelled, and the flag is set again so
  // that later downloads can run. The partial file and its hash stay on disk for a resume.
  if (!ok && !s_bKeepWriting.load()) {
    s_bKeepWriting.store(true);
    result = CCHttpResponse::kResultCancelled;
    setError(errorBuffer, "download cancelled");
  } else if (sink.tooLong) {
    setError(errorBuffer, "body above " + std::to_string(sink.limit) + " bytes");
  } else if (!ok && errorBuffer[0] == '\0') {
    setError(errorBuffer, sink.writeFailed ? "cannot write " + tmpPath : "HTTP status " + std::to_string(code));
  }
  // Must come before the MD5 check and the rename: until it is closed, the last bytes may still be
  // in the stream's buffer and missing from the file that fileMd5 reads.
  const bool closed = std::fclose(file) == 0;
  if (result == CCHttpResponse::kResultDone && !closed) {
    setError(errorBuffer, "cannot write " + tmpPath);
    result = CCHttpResponse::kResultFailed;
  }
  if (result == CCHttpResponse::kResultFailed && ((offset != 0 && code == 416) || sink.tooLong)) {
    // The server has nothing past what we hold, or more than the file may come to: the partial
    // file cannot be finished; start over.
    std::remove(tmpPath.c_str());
    std::remove(hashPath.c_str());
  }
  if (result != CCHttpResponse::kResultDone) return result;
  if (!expectedMd5.empty()) {
    const std::string actual = fileMd5(tmpPath);
    // Only the expected text is lowered for the comparison. A file that cannot be read gives an
    // empty sum, which differs from the expected one and so also ends as a mismatch.
    if (actual != md5LowerCase(expectedMd5)) {
      // Damaged data is not worth resuming.
      CCLog("CCHttpClient: MD5 of %s is %s, expected %s.", tmpPath.c_str(), actual.c_str(), expectedMd5.c_str());
      setError(errorBuffer, "MD5 mismatch");
      std::remove(tmpPath.c_str());
      std::remove(hashPath.c_str());
      return CCHttpResponse::kResultMd5Mismatch;
    }
  }
  // The file gets its final name only now, when it is complete and any expected MD5 has matched.
  // If the rename fails, the ".tmp" file stays.
  if (std::rename(tmpPath.c_str(), path.c_str()) != 0) {
    setError(errorBuffer, "cannot rename " + tmpPath);
    return CCHttpResponse::kResultNoFile;
  }
  return CCHttpResponse::kResultDone;
}

// --- CCHttpClient

CCHttpClient* CCHttpClient::getInstance() {
  if (!s_pHttpClient) s_pHttpClient = new CCHttpClient();
  return s_pHttpClient;
}

// The pointer is cleared first, so a later getInstance makes a new client. The thread is stopped
// here and not left to the destructor, because the dispatcher may be holding a reference while one
// of its callbacks calls this.
void CCHttpClient::destroyInstance() {
  CCHttpClient* client = s_pHttpClient;
  if (!client) return;
  s_pHttpClient = nullptr;
  client->stopNetworkThread();
  client->release();
}

CCHttpClient::CCHttpClient() {
  static std::once_flag curlInit;
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  m_pScheduler = CCDirector::sharedDirector()->getScheduler();
  m_pScheduler->retain();
  // Scheduled with interval 0, so it runs on every frame while active. It starts out paused: send
  // resumes it, and the dispatcher pauses it once nothing is outstanding.
  m_pScheduler->scheduleSelector(schedule_selector(CCHttpClient::dispatchResponseCallbacks), this, 0, false);
  m_pScheduler->pauseTarget(this);
}

CCHttpClient::~CCHttpClient() {
  stopNetworkThread();
  m_pScheduler->unscheduleAllForTarget(this);
  m_pScheduler->release();
  if (s_pHttpClient == this) s_pHttpClient = nullptr;
}

// Called from send, so the thread starts with the first request and again after a stop. The client
// pointer is set before the thread starts, since the thread reads it.
void CCHttpClient::ensureNetworkThread() {
  if (m_worker) return;
  m_worker.reset(new Worker());
  m_worker->client = this;
  m_worker->thread = std::thread([worker = m_worker.get()] { worker->run(); });
}

void CCHttpClient::stopNetworkThread() {
  if (!m_worker) return;
  {
    // Setting the flag under sleepMutex keeps it from falling between the worker's test and its
    // wait. Otherwise the notification could be missed and the join would hang.
    std::lock_guard<std::mutex> lock(m_worker->sleepMutex);
    m_worker->quit.store(true);
  }
  m_worker->wake.notify_one();
  m_worker->thread.join();
  // Only this thread is left: what was never delivered goes without a call.
  for (CCHttpResponse* response : m_worker->requests) response->release();
  for (CCHttpResponse* response : m_worker->responses) response->release();
  m_worker.reset();
  m_nOutstanding = 0;
  m_pScheduler->pauseTarget(this);
}

// A null request still starts the thread but queues nothing.
void CCHttpClient::send(CCHttpRequest* request) {
  ensureNetworkThread();
  if (!request) return;
  CCHttpResponse* response = new CCHttpResponse(request);
  ++m_nOutstanding;
  {
    std::lock_guard<std::mutex> lock(m_worker->requestMutex);
    m_worker->requests.push_back(response);
  }
  {
    std::lock_guard<std::mutex> lock(m_worker->sleepMutex);
    // The request is queued before the flag is set, so a worker woken by the flag finds it. If the
    // worker is busy, the flag stays set and its next wait returns at once.
    m_worker->wakePending = true;
  }
  m_worker->wake.notify_one();
  // The scheduler belongs to the main thread, so the dispatcher wakes here, not on the worker.
  m_pScheduler->resumeTarget(this);
}

void CCHttpClient::sendAndRelease(CCHttpRequest* request) {
  send(request);
  if (request) request->release();
}

// Affects downloads alone; a GET into a file or into memory goes on. The flag is shared by the
// whole program and names no request.
void CCHttpClient::cancelDownload() { s_bKeepWriting.store(false); }

void CCHttpClient::dispatchResponseCallbacks(float delta) {
  CC_UNUSED_PARAM(delta);
  if (!m_worker) return;
  Worker& worker = *m_worker;
  retain();  // a callback may destroy the client
  for (;;) {
    Worker::ProgressRecord record;
    {
      // The lock covers taking out one record and is released before any callback, so a callback
      // may call send and the worker can go on queueing.
      std::lock_guard<std::mutex> lock(worker.progressMutex);
      if (worker.progress.empty()) break;
      record = worker.progress.front();
      worker.progress.pop_front();
    }
    CCHttpResponse* response = nullptr;
    {
      std::lock_guard<std::mutex> lock(worker.sequenceMutex);
      auto it = worker.sequences.find(record.sequence);
      if (it != worker.sequences.end()) response = it->second;
    }
    // A record whose number is no longer in the map is dropped.
    if (!response) continue;
    CCHttpRequest* request = response->getHttpRequest();
    // The closing record passes through here as well, so a progress target gets a last call in
    // which the four amounts are 0.
    if (request->getProgressTarget() && request->getProgressSelector()) {
      (request->getProgressTarget()->*request->getProgressSelector())(
          request->getTag(), record.totalToDownload, record.downloaded, record.totalToUpload, record.uploaded);
      if (!m_worker) break;  // destroyed by the callback
    }
    if (!record.finished) continue;
    {
      std::lock_guard<std::mutex> lock(worker.responseMutex);
      // The response leaves both containers before its callback runs. If the callback destroys the
      // client, stopNetworkThread then cannot release it, and the release below stays the only
      // one.
      auto it = std::find(worker.responses.begin(), worker.responses.end(), response);
      if (it != worker.responses.end()) worker.responses.erase(it);
    }
    {
      std::lock_guard<std::mutex> lock(worker.sequenceMutex);
      worker.sequences.erase(record.sequence);
    }
    --m_nOutstanding;
    CCObject* target = request->getTarget();
    if (target && request->getSelector()) {
      (target->*request->getSelector())(this, response);
    } else if (target && request->getSelectorND()) {
      (target->*request->getSelectorND())(nullptr, response);
    }
    response->release();
    // After such a callback the worker reference points to freed memory, so the loop must end
    // before it reads the queues again.
    if (!m_worker) break;  // destroyed by the callback
  }
  if (m_nOutstanding == 0) m_pScheduler->pauseTarget(this);
  release();
}

}  // namespace extension
}  // namespace cocos2d

// Takes the sum of a block of memory in one step; for files, fileMd5 above uses getFileMd5
// instead.
Md5Digest Md5Digest::compute(const void* data, size_t size) {
  Md5Digest digest;
  Md5 md5;
  md5.update(data, size);
  md5.finish(digest.bytes);
  return digest;
}

std::string Md5Digest::toHex() const { return Md5::toHex(bytes); }
