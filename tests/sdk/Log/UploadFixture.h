// A started logger of its own (game id 7, folders in a temporary folder, settable clock) with a
// recording archive uploader, for the log-upload strategy tests.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sdk/Log/LogRecord.h"
#include "sdk/Log/LogUploadHooks.h"
#include "sdk/Log/LoggerFixture.h"
#include "sdk/Log/UploadStrategyMgr.h"

namespace lmtest {

class RecordingUploads : public NOVA::ILogArchiveUploader {
public:
  bool UploadArchive(const std::string& path, const std::string& url) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sent.emplace_back(path, url);
    return true;
  }
  std::vector<std::pair<std::string, std::string>> sent() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
  }

private:
  std::mutex m_mutex;
  std::vector<std::pair<std::string, std::string>> m_sent;
};

inline bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

class UploadFixture : public LoggerFixture {
protected:
  UploadFixture() {
    logger->SetArchiveUploader(&uploads);
    EXPECT_TRUE(logger->Startup(10240, 7, false));
    logger->SetUploadUrl("http://upload.test/post");
    mgr = logger->GetUploadStrategyMgr();
  }
  // The logger goes first: its last tasks still reach the recording uploader.
  ~UploadFixture() override { logger.reset(); }

  std::string strategyDir() const { return dir.path() + "/UpStrategy7/"; }

  // A record of a given time (seconds) holding text, as the logger makes them.
  static std::unique_ptr<NOVA::LogRecord> MakeRecord(int64_t seconds, const std::string& text) {
    return NOVA::LogRecord::Create("t.cpp", 1, "error", "GAME", text.c_str(), text.size(), seconds * 1000);
  }

  static NOVA::UploadStrategyRecord ServerRecord(int type, uint32_t start, uint32_t end) {
    NOVA::UploadStrategyRecord r;
    r.nSource = 2;
    r.nType = type;
    r.uStartTime = start;
    r.uEndTime = end;
    return r;
  }

  RecordingUploads uploads;
  NOVA::UploadStrategyMgr* mgr = nullptr;
};

}  // namespace lmtest
