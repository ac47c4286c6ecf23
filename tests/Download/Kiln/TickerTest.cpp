// The ticker: when added and removed objects join and leave, the order of ticking and the
// elapsed time it measures itself.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Download/Source/Kiln/Ticker.h"

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Writes its name into a shared log on every tick; may run one action on its first tick.
class NamedTick : public Kiln::ITick {
public:
  NamedTick(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
  void Tick(double seconds) override {
    m_log->push_back(m_name);
    m_seconds.push_back(seconds);
  }
  const std::vector<double>& seconds() const { return m_seconds; }

private:
  std::string m_name;
  std::vector<std::string>* m_log;
  std::vector<double> m_seconds;
};

TEST(Ticker, AddedObjectsJoinAtTheNextTickOnceEachInOrder) {
  std::vector<std::string> log;
  NamedTick a("a", &log), b("b", &log), c("c", &log);
  Kiln::CTicker ticker;
  EXPECT_FALSE(ticker.AddTick(nullptr));
  EXPECT_TRUE(ticker.AddTick(&b));
  EXPECT_TRUE(ticker.AddTick(&a));
  EXPECT_TRUE(ticker.AddTick(&b));  // a second addition moves b behind a, still once
  EXPECT_TRUE(log.empty());
  ticker.Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  log.clear();
  // Adding an active object again does not tick it twice.
  ticker.AddTick(&c);
  ticker.AddTick(&a);
  ticker.Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Ticker, RemovedObjectsLeaveAtTheNextTickAndAnAdditionCancelsARemoval) {
  std::vector<std::string> log;
  NamedTick a("a", &log), b("b", &log), c("c", &log);
  Kiln::CTicker ticker;
  ticker.AddTick(&a);
  ticker.AddTick(&b);
  ticker.AddTick(&c);
  ticker.Tick(0);
  log.clear();

  ticker.RemoveTick(&b);
  ticker.RemoveTick(nullptr);
  ticker.RemoveTick(&c);
  ticker.AddTick(&c);  // c stays
  ticker.Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  log.clear();

  // An object added and removed before the next tick never ticks.
  ticker.AddTick(&b);
  ticker.RemoveTick(&b);
  ticker.Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

// An object that adds another during its tick: the newcomer waits for the next tick.
class AddingTick : public Kiln::ITick {
public:
  AddingTick(Kiln::CTicker* ticker, Kiln::ITick* other, std::vector<std::string>* log)
      : m_ticker(ticker), m_other(other), m_log(log) {}
  void Tick(double) override {
    m_log->push_back("adder");
    m_ticker->AddTick(m_other);
    m_ticker->RemoveTick(this);
  }

private:
  Kiln::CTicker* m_ticker;
  Kiln::ITick* m_other;
  std::vector<std::string>* m_log;
};

TEST(Ticker, ObjectsAddedOrRemovedDuringATickChangeTheNextOne) {
  std::vector<std::string> log;
  NamedTick late("late", &log);
  Kiln::CTicker ticker;
  AddingTick adder(&ticker, &late, &log);
  ticker.AddTick(&adder);
  ticker.Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
  ticker.Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"adder", "late"}));
}

TEST(Ticker, ElapsedTimeRunsFromConstructionThenFromTheLastTick) {
  std::vector<std::string> log;
  NamedTick a("a", &log);
  const double beforeConstruction = SteadySeconds();
  Kiln::CTicker ticker;
  const double afterConstruction = SteadySeconds();
  ticker.AddTick(&a);
  // The argument is not the interval.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double beforeFirst = SteadySeconds();
  ticker.Tick(1000.0);
  const double afterFirst = SteadySeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double beforeSecond = SteadySeconds();
  ticker.Tick(-5.0);
  const double afterSecond = SteadySeconds();

  ASSERT_EQ(a.seconds().size(), 2u);
  EXPECT_GE(a.seconds()[0], beforeFirst - afterConstruction);
  EXPECT_LE(a.seconds()[0], afterFirst - beforeConstruction);
  EXPECT_GE(a.seconds()[1], beforeSecond - afterFirst);
  EXPECT_LE(a.seconds()[1], afterSecond - beforeFirst);
}

}  // namespace
