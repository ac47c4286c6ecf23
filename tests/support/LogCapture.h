// Captures log records for the lifetime of the object, so a test can assert what was logged.
// While a LogCapture exists the logger hands it every record it accepts (see the logger's
// listener); captures nest, the innermost receives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace lmtest {

struct CapturedRecord {
  int level = 0;
  std::string file;
  int line = 0;
  std::string tag;
  std::string text;  // the formatted message, without the record-line prefix
};

class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Called by the logger (any thread).
  void add(CapturedRecord record);

  std::vector<CapturedRecord> records() const;
  // True when some record's text contains the fragment.
  bool contains(const std::string& fragment) const;
  // Number of records whose text contains the fragment.
  size_t count(const std::string& fragment) const;
  // Every record's text joined by "\n", to search for secrets that must not appear.
  std::string allText() const;
  void clear();

  // The innermost live capture, or nullptr.
  static LogCapture* current();
  // Hands the record to the innermost live capture, if any, while no capture can go away.
  static void deliver(CapturedRecord record);

private:
  mutable std::mutex m_mutex;
  std::vector<CapturedRecord> m_records;
  LogCapture* m_outer = nullptr;
};

}  // namespace lmtest
