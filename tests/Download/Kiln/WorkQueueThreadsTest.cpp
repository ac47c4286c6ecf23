// The work queue with its five workers: concurrency, completion order and thread, the workers'
// indices, and what a stop does to queued, running and finished items.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Download/Kiln/WorkJournal.h"
#include "Download/Source/Kiln/WorkQueue.h"

namespace {

using kilntest::ItemRecord;
using kilntest::JournalItem;
using kilntest::WorkJournal;

// Ticks on this thread until `count` items were completed; false at the deadline.
bool TickUntilCompleted(Kiln::CWorkQueue& queue, WorkJournal& journal, size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + kilntest::kDeadline;
  while (journal.completions() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    queue.Tick(0);
    std::this_thread::yield();
  }
  return true;
}

// Each worker that held an item goes back to waiting only after queuing it as finished: with
// every other worker held, a probe item can only start on the worker that just finished.
void ProveFinished(Kiln::CWorkQueue& queue, WorkJournal& journal, const std::string& probe) {
  queue.AddWorkItem(new JournalItem(&journal, probe, true));
  ASSERT_TRUE(journal.waitRunning({probe}));
}

TEST(WorkQueueThreads, ItemsRunTogetherAndCompleteInFinishOrderOnTheTickingThreadInOneTick) {
  WorkJournal journal;
  Kiln::CWorkQueue queue;
  ASSERT_TRUE(queue.Init(0, 0));
  for (const char* name : {"a", "b", "c", "hold1", "hold2"}) queue.AddWorkItem(new JournalItem(&journal, name, true));
  // Five at once: every worker holds one.
  ASSERT_TRUE(journal.waitRunning({"a", "b", "c", "hold1", "hold2"}));
  queue.Tick(0);
  EXPECT_EQ(journal.completions(), 0u);

  journal.release("b");
  ASSERT_TRUE(journal.waitReturned("b"));
  ProveFinished(queue, journal, "probe-b");
  journal.release("c");
  ASSERT_TRUE(journal.waitReturned("c"));
  ProveFinished(queue, journal, "probe-c");
  journal.release("a");
  ASSERT_TRUE(journal.waitReturned("a"));
  ProveFinished(queue, journal, "probe-a");

  queue.Tick(0);
  EXPECT_EQ(journal.completionOrder(), (std::vector<std::string>{"b", "c", "a"}));
  for (const char* name : {"a", "b", "c"}) {
    const ItemRecord r = journal.record(name);
    EXPECT_EQ(r.completedOn, std::this_thread::get_id()) << name;
    EXPECT_EQ(r.runs, 1) << name;
    EXPECT_EQ(r.completions, 1) << name;
    EXPECT_EQ(r.deletions, 1) << name;  // the queue deletes what it completed
  }
  queue.Tick(0);
  EXPECT_EQ(journal.completions(), 3u);

  journal.releaseAll();
  ASSERT_TRUE(TickUntilCompleted(queue, journal, 8));
}

TEST(WorkQueueThreads, EachWorkerHasItsOwnIndex) {
  WorkJournal journal;
  Kiln::CWorkQueue queue;
  ASSERT_TRUE(queue.Init(0, 0));
  ASSERT_TRUE(queue.Init(0, 0));  // already running: no second set of workers
  const std::vector<std::string> names = {"w0", "w1", "w2", "w3", "w4"};
  for (const std::string& name : names) queue.AddWorkItem(new JournalItem(&journal, name, true));
  ASSERT_TRUE(journal.waitRunning(names));
  std::set<int> indices;
  for (const std::string& name : names) indices.insert(journal.record(name).threadIndex);
  EXPECT_EQ(indices, (std::set<int>{0, 1, 2, 3, 4}));
  journal.releaseAll();
  ASSERT_TRUE(TickUntilCompleted(queue, journal, names.size()));
}

TEST(WorkQueueThreads, ItemsQueuedBeforeTheStartRunOnceItStarts) {
  WorkJournal journal;
  Kiln::CWorkQueue queue;
  queue.AddWorkItem(new JournalItem(&journal, "early1"));
  queue.AddWorkItem(new JournalItem(&journal, "early2"));
  ASSERT_TRUE(queue.Init(0, 0));
  ASSERT_TRUE(TickUntilCompleted(queue, journal, 2));
  for (const char* name : {"early1", "early2"}) {
    EXPECT_EQ(journal.record(name).runs, 1) << name;
    EXPECT_EQ(journal.record(name).completions, 1) << name;
  }
}

TEST(WorkQueueThreads, ItemsAddedFromManyThreadsRunAndCompleteOnceEach) {
  WorkJournal journal;
  Kiln::CWorkQueue queue;
  ASSERT_TRUE(queue.Init(0, 0));
  constexpr int kAdders = 4;
  constexpr int kEach = 60;
  std::vector<std::thread> adders;
  for (int t = 0; t < kAdders; ++t) {
    adders.emplace_back([&queue, &journal, t] {
      for (int i = 0; i < kEach; ++i)
        queue.AddWorkItem(new JournalItem(&journal, "t" + std::to_string(t) + "-" + std::to_string(i)));
    });
  }
  // Completing while the others still add.
  const bool all = TickUntilCompleted(queue, journal, kAdders * kEach);
  for (std::thread& adder : adders) adder.join();
  ASSERT_TRUE(all);
  for (int t = 0; t < kAdders; ++t) {
    for (int i = 0; i < kEach; ++i) {
      const ItemRecord r = journal.record("t" + std::to_string(t) + "-" + std::to_string(i));
      ASSERT_EQ(r.runs, 1);
      ASSERT_EQ(r.completions, 1);
      ASSERT_EQ(r.deletions, 1);
      ASSERT_EQ(r.completedOn, std::this_thread::get_id());
    }
  }
}

// Stopping by Stop and by destroying a started queue.
class WorkQueueStopThreads : public testing::TestWithParam<bool> {};

TEST_P(WorkQueueStopThreads, QueuedItemsAreAbortedOnceRunningAndFinishedOnesAreDroppedUncompleted) {
  const bool byDestructor = GetParam();
  WorkJournal journal;
  auto queue = std::make_unique<Kiln::CWorkQueue>();
  ASSERT_TRUE(queue->Init(0, 0));
  queue->AddWorkItem(new JournalItem(&journal, "finished"));
  ASSERT_TRUE(journal.waitReturned("finished"));
  const std::vector<std::string> held = {"h0", "h1", "h2", "h3", "h4"};
  for (const std::string& name : held) queue->AddWorkItem(new JournalItem(&journal, name, true));
  // All five workers held, the one that ran "finished" among them: it was queued as finished.
  ASSERT_TRUE(journal.waitRunning(held));
  std::vector<std::string> queued = {"q0", "q1", "q2"};
  for (const std::string& name : queued) queue->AddWorkItem(new JournalItem(&journal, name));

  Kiln::CWorkQueue* raw = queue.get();
  std::thread stopper([&] {
    if (byDestructor)
      queue.reset();
    else
      queue->Stop();
  });
  // The stopper waits for the held workers; once the queue refuses an item, stopping has begun.
  std::string refused;
  for (int i = 0; refused.empty(); ++i) {
    const std::string probe = "probe" + std::to_string(i);
    raw->AddWorkItem(new JournalItem(&journal, probe));
    if (journal.record(probe).deletions == 1)
      refused = probe;
    else
      queued.push_back(probe);
    ASSERT_LT(i, 1000000) << "the queue never began to stop";
  }
  journal.releaseAll();
  stopper.join();

  for (const std::string& name : queued) {
    const ItemRecord r = journal.record(name);
    EXPECT_EQ(r.runs, 0) << name;
    EXPECT_EQ(r.aborts, 1) << name;
    EXPECT_EQ(r.deletions, 1) << name;
  }
  for (const std::string& name : held) {
    const ItemRecord r = journal.record(name);
    EXPECT_EQ(r.runs, 1) << name;
    EXPECT_EQ(r.aborts, 0) << name;
    EXPECT_EQ(r.deletions, 1) << name;
  }
  EXPECT_EQ(journal.record("finished").deletions, 1);
  EXPECT_EQ(journal.record(refused).aborts, 0);
  EXPECT_EQ(journal.completions(), 0u);
  if (!byDestructor) {
    queue->Tick(0);
    EXPECT_EQ(journal.completions(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(StopOrDestroy, WorkQueueStopThreads, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Destroyed" : "Stopped"; });

}  // namespace
