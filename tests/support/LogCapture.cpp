// Record collection for LogCapture.
#include "support/LogCapture.h"

#include <atomic>

namespace lmtest {
namespace {
std::atomic<LogCapture*> gCurrent{nullptr};
}

LogCapture::LogCapture() : m_outer(gCurrent.exchange(this)) {}
LogCapture::~LogCapture() { gCurrent.store(m_outer); }

LogCapture* LogCapture::current() { return gCurrent.load(); }

void LogCapture::add(CapturedRecord record) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_records.push_back(std::move(record));
}

std::vector<CapturedRecord> LogCapture::records() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_records;
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  size_t n = 0;
  for (const auto& r : m_records)
    if (r.text.find(fragment) != std::string::npos) ++n;
  return n;
}

std::string LogCapture::allText() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string all;
  for (const auto& r : m_records) {
    all += r.text;
    all += '\n';
  }
  return all;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_records.clear();
}

}  // namespace lmtest
