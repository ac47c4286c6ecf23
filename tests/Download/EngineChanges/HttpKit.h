// What the HTTP client and picture download tests share: an engine with a temporary resource
// root and program folder, frame stepping until a condition holds, the engine log, callback
// recorders, PNG bytes, and a loopback server that answers byte ranges and cuts or trickles.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine-changes/HttpClient.h"
#include "engine-changes/MiniDownloader.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/textures/CCImage.h"
#include "support/EngineFixture.h"
#include "support/TempProgramDir.h"

namespace httpkit {

using cocos2d::extension::CCHttpClient;
using cocos2d::extension::CCHttpRequest;
using cocos2d::extension::CCHttpResponse;

// Engine log lines from any thread.
class EngineLog {
public:
  EngineLog() { s_previous = cocos2d::CCSetLogSink(&EngineLog::Sink); }
  ~EngineLog() { cocos2d::CCSetLogSink(s_previous); }
  static bool Contains(const std::string& fragment) {
    std::lock_guard<std::mutex> lock(Mutex());
    for (const std::string& line : Lines())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  static void Clear() {
    std::lock_guard<std::mutex> lock(Mutex());
    Lines().clear();
  }

private:
  static void Sink(const char* line) {
    std::lock_guard<std::mutex> lock(Mutex());
    Lines().push_back(line);
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static inline cocos2d::CCLogSink s_previous = nullptr;
};

// A fresh engine with a temporary resource root (m_dir) and program folder (m_program); the
// HTTP client and the downloader are stopped before the engine goes.
class HttpFixture : public enginetest::ResourceFixture {
protected:
  void TearDown() override {
    CCHttpClient::destroyInstance();
    MiniDownloader::destroyInstance();
    enginetest::ResourceFixture::TearDown();
  }
  // Steps frames until the condition holds; false after a generous deadline.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  lmtest::TempProgramDir m_program;
  EngineLog m_log;
};

// Records the callbacks of requests it is the target of, on which thread they came.
class Recorder : public cocos2d::CCObject {
public:
  struct Progress {
    std::string tag;
    double total, now, uploadTotal, uploadNow;
  };
  struct Done {
    int result;
    bool succeed;
    int code;
    std::string body;
    std::string header;
    std::string error;
    size_t progressBefore;  // progress calls seen before this completion
  };

  void onResponse(CCHttpClient* client, CCHttpResponse* response) {
    EXPECT_EQ(CCHttpClient::getInstance(), client);
    EXPECT_EQ(m_main, std::this_thread::get_id());
    const std::vector<char>& body = *response->getResponseData();
    const std::vector<char>& header = *response->getResponseHeader();
    done.push_back(Done{response->getResultCode(), response->isSucceed(), response->getResponseCode(),
                        std::string(body.begin(), body.end()), std::string(header.begin(), header.end()),
                        response->getErrorBuffer(), progress.size()});
  }
  void onProgress(std::string tag, double total, double now, double uploadTotal, double uploadNow) {
    EXPECT_EQ(m_main, std::this_thread::get_id());
    progress.push_back(Progress{tag, total, now, uploadTotal, uploadNow});
    if (onEachProgress) onEachProgress();
  }
  void onPicture(const std::string& savePath) { pictures.push_back(savePath); }

  std::vector<Progress> progress;
  std::vector<Done> done;
  std::vector<std::string> pictures;
  std::function<void()> onEachProgress;

private:
  std::thread::id m_main = std::this_thread::get_id();
};

// A request answered to the recorder (one reference, the caller's).
inline CCHttpRequest* MakeRequest(Recorder* recorder, CCHttpRequest::HttpRequestType type, const std::string& url,
                                  bool progress = false) {
  CCHttpRequest* request = new CCHttpRequest();
  request->setRequestType(type);
  request->setUrl(url.c_str());
  request->setTag("tag-1");
  request->setResponseCallback(recorder, httpresponse_selector(Recorder::onResponse));
  if (progress) request->setProgressCallback(recorder, httpprogress_selector(Recorder::onProgress));
  return request;
}

// A PNG file's bytes: a width x height picture.
inline std::string PngBytes(const lmtest::TempDir& dir, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 200);
  cocos2d::CCImage image;
  EXPECT_TRUE(image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), cocos2d::CCImage::kFmtRawData,
                                      width, height));
  const std::string path = dir.file("made.png");
  EXPECT_TRUE(image.saveToFile(path.c_str(), false));
  const std::string bytes = lmtest::ReadFile(path);
  std::remove(path.c_str());
  return bytes;
}

// Serves one content at every path, one connection at a time on 127.0.0.1, closing each after
// its answer, and keeps every request head. A "Range: bytes=N-" is answered 206 with the rest,
// unless ranges are ignored; a request without a range can be cut after some bytes or trickle.
class RangePeer {
public:
  explicit RangePeer(std::string content) : m_content(std::move(content)) {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(m_listen, 8);
    socklen_t length = sizeof(address);
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
  }
  ~RangePeer() {
    m_stop = true;
    m_thread.join();
    close(m_listen);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  std::vector<std::string> Heads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heads;
  }
  // The next request without a range gets the full length announced and only `bytes` sent.
  void CutNextAfter(size_t bytes) { m_cutAfter = bytes; }
  void IgnoreRanges(bool ignore) { m_ignoreRanges = ignore; }
  // Requests without a range get a little data now and then until the client goes.
  void Trickle(bool trickle) { m_trickle = trickle; }

private:
  void Run() {
    while (!m_stop) {
      pollfd p{m_listen, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int fd = accept(m_listen, nullptr, nullptr);
      if (fd < 0) continue;
      Serve(fd);
      close(fd);
    }
  }
  bool Send(int fd, const std::string& data) {
    return send(fd, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
  }
  void Serve(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (m_stop) return;
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
      if (n <= 0) return;
      head.append(buffer, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_heads.push_back(head);
    }
    const size_t range = head.find("Range: bytes=");
    if (range != std::string::npos && !m_ignoreRanges) {
      const size_t from = std::strtoul(head.c_str() + range + 13, nullptr, 10);
      if (from >= m_content.size()) {
        Send(fd, "HTTP/1.1 416 X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
      }
      Send(fd, "HTTP/1.1 206 Partial\r\nContent-Length: " + std::to_string(m_content.size() - from) +
                   "\r\nConnection: close\r\n\r\n" + m_content.substr(from));
      return;
    }
    const std::string whole =
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_content.size()) + "\r\nConnection: close\r\n\r\n";
    const size_t cut = m_cutAfter.exchange(std::string::npos);
    if (range == std::string::npos && cut != std::string::npos) {
      Send(fd, whole + m_content.substr(0, cut));
      return;
    }
    if (range == std::string::npos && m_trickle) {
      Send(fd, whole + m_content.substr(0, 100));
      for (size_t at = 100; at < m_content.size() && !m_stop; at += 10) {
        if (!Send(fd, m_content.substr(at, 10))) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return;
    }
    Send(fd, whole + m_content);
  }

  std::string m_content;
  int m_listen = -1;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<size_t> m_cutAfter{std::string::npos};
  std::atomic<bool> m_ignoreRanges{false};
  std::atomic<bool> m_trickle{false};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_heads;
  std::thread m_thread;
};

}  // namespace httpkit
