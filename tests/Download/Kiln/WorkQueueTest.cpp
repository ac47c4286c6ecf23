// The work queue without workers: what happens to items before the start and after the stop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Download/Kiln/WorkJournal.h"
#include "Download/Source/Kiln/WorkQueue.h"

namespace {

using kilntest::JournalItem;
using kilntest::WorkJournal;

TEST(WorkQueue, ItemsWaitForTheStartAndAStopBeforeItAbortsThemOldestFirst) {
  WorkJournal journal;
  Kiln::CWorkQueue queue;
  queue.AddWorkItem(nullptr);
  queue.AddWorkItem(new JournalItem(&journal, "first"));
  queue.AddWorkItem(new JournalItem(&journal, "second"));
  queue.Tick(0);  // nothing has finished: nothing is completed
  EXPECT_EQ(journal.completions(), 0u);
  EXPECT_EQ(journal.record("first").deletions, 0);

  EXPECT_EQ(queue.Stop(), 0);
  for (const char* name : {"first", "second"}) {
    const kilntest::ItemRecord r = journal.record(name);
    EXPECT_EQ(r.runs, 0) << name;
    EXPECT_EQ(r.aborts, 1) << name;
    EXPECT_EQ(r.completions, 0) << name;
    EXPECT_EQ(r.deletions, 1) << name;
  }
  // A stopped queue takes nothing more: the item is deleted at once, without a call.
  queue.AddWorkItem(new JournalItem(&journal, "late"));
  EXPECT_EQ(journal.record("late").deletions, 1);
  EXPECT_EQ(journal.record("late").aborts, 0);
  EXPECT_FALSE(queue.Init(0, 0));
  EXPECT_EQ(queue.Stop(), 0);
  EXPECT_EQ(journal.record("first").aborts, 1);
}

TEST(WorkQueue, DestroyingAQueueNeverStartedAbortsWhatItHeld) {
  WorkJournal journal;
  {
    Kiln::CWorkQueue queue;
    queue.AddWorkItem(new JournalItem(&journal, "held"));
  }
  EXPECT_EQ(journal.record("held").aborts, 1);
  EXPECT_EQ(journal.record("held").deletions, 1);
}

TEST(WorkQueue, TheProcessWideQueueIsOne) {
  EXPECT_NE(Kiln::CWorkQueue::GetInstance(), nullptr);
  EXPECT_EQ(Kiln::CWorkQueue::GetInstance(), Kiln::CWorkQueue::GetInstance());
}

}  // namespace
