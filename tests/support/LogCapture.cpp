// Record collection for LogCapture.
#include "support/LogCapture.h"

namespace lmtest {
namespace {
// Guards the innermost capture and every delivery to it: a worker thread's record must not land
// in a capture that its test is destroying.
std::mutex gDeliveryMutex;
LogCapture* gCurrent = nullptr;
}  // namespace

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(gDeliveryMutex);
  m_outer = gCurrent;
  gCurrent = this;
}
LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(gDeliveryMutex);
  gCurrent = m_outer;
}

LogCapture* LogCapture::current() {
  std::lock_guard<std::mutex> lock(gDeliveryMutex);
  return gCurrent;
}

void LogCapture::deliver(CapturedRecord record) {
  std::lock_guard<std::mutex> lock(gDeliveryMutex);
  if (gCurrent) gCurrent->add(std::move(record));
}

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
