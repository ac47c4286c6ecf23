// Work items for the queue tests: each writes what happens to it (run, completion, abort,
// deletion, on which thread) into a shared journal, and may hold its worker until released.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Download/Source/Kiln/WorkQueue.h"

namespace kilntest {

// Long enough for a loaded machine running the sanitizers; only reached when something is wrong.
constexpr std::chrono::seconds kDeadline{30};

struct ItemRecord {
  int runs = 0;
  int completions = 0;
  int aborts = 0;
  int deletions = 0;
  bool running = false;  // inside DoWork
  bool returned = false;
  int threadIndex = -1;
  std::thread::id completedOn;
};

class WorkJournal {
public:
  // Waits until the condition holds over the records; false at the deadline.
  template <class Pred>
  bool waitFor(Pred pred) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, kDeadline, [&] { return pred(m_records); });
  }
  bool waitRunning(const std::vector<std::string>& names) {
    return waitFor([&](const std::map<std::string, ItemRecord>& r) {
      for (const std::string& n : names) {
        auto it = r.find(n);
        if (it == r.end() || !it->second.running) return false;
      }
      return true;
    });
  }
  bool waitReturned(const std::string& name) {
    return waitFor([&](const std::map<std::string, ItemRecord>& r) {
      auto it = r.find(name);
      return it != r.end() && it->second.returned;
    });
  }
  void release(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released.insert(name);
    m_changed.notify_all();
  }
  void releaseAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_releaseAll = true;
    m_changed.notify_all();
  }
  ItemRecord record(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records[name];
  }
  std::vector<std::string> completionOrder() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_completionOrder;
  }
  size_t completions() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_completionOrder.size();
  }

  // Called by the items.
  void run(const std::string& name, int threadIndex, bool hold) {
    std::unique_lock<std::mutex> lock(m_mutex);
    ItemRecord& r = m_records[name];
    ++r.runs;
    r.running = true;
    r.threadIndex = threadIndex;
    m_changed.notify_all();
    if (hold) m_changed.wait_for(lock, kDeadline, [&] { return m_releaseAll || m_released.count(name) > 0; });
    r.running = false;
    r.returned = true;
    m_changed.notify_all();
  }
  void complete(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ItemRecord& r = m_records[name];
    ++r.completions;
    r.completedOn = std::this_thread::get_id();
    m_completionOrder.push_back(name);
    m_changed.notify_all();
  }
  void abort(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_records[name].aborts;
    m_changed.notify_all();
  }
  void deleted(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_records[name].deletions;
    m_changed.notify_all();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::map<std::string, ItemRecord> m_records;
  std::vector<std::string> m_completionOrder;
  std::set<std::string> m_released;
  bool m_releaseAll = false;
};

class JournalItem : public Kiln::WorkItemBase {
public:
  // `hold`: DoWork waits until the journal releases the item.
  JournalItem(WorkJournal* journal, std::string name, bool hold = false)
      : m_journal(journal), m_name(std::move(name)), m_hold(hold) {}
  ~JournalItem() override { m_journal->deleted(m_name); }
  int DoWork(int threadIndex) override {
    m_journal->run(m_name, threadIndex, m_hold);
    return 0;
  }
  void WorkAbort() override { m_journal->abort(m_name); }
  void WorkDone() override { m_journal->complete(m_name); }

private:
  WorkJournal* m_journal;
  std::string m_name;
  bool m_hold;
};

}  // namespace kilntest
