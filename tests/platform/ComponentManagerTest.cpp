// Component registry: factories by class name, ids, init and tick in order, release once.
#include "platform/ComponentManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;
int g_deleted = 0;

class RecordingComponent : public lm_common::Component_impl<lm_common::IComponent, RecordingComponent> {
public:
  explicit RecordingComponent(std::string name) : m_name(std::move(name)) {}
  ~RecordingComponent() override {
    ++g_deleted;
    g_calls.push_back("delete " + m_name);
  }
  void update(double dt) override { g_calls.push_back("update " + m_name + " " + std::to_string(dt)); }
  bool init() override {
    g_calls.push_back("init " + m_name);
    return m_name != "refuser";
  }

private:
  std::string m_name;
};

lm_common::IComponent* MakeA() { return new RecordingComponent("a"); }
lm_common::IComponent* MakeB() { return new RecordingComponent("b"); }
lm_common::IComponent* MakeRefuser() { return new RecordingComponent("refuser"); }
lm_common::IComponent* MakeNothing() { return nullptr; }

RecordingComponent* g_shared = nullptr;
lm_common::IComponent* MakeShared() {
  if (!g_shared) g_shared = new RecordingComponent("shared");
  return g_shared;
}

class ComponentManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_calls.clear();
    g_deleted = 0;
    g_shared = nullptr;
  }
  lm_common::ComponentManager registry;
};

TEST_F(ComponentManagerTest, GeneratesByClassNameAndFindsById) {
  EXPECT_FALSE(registry.set_factory("", MakeA));
  EXPECT_FALSE(registry.set_factory("A", nullptr));
  ASSERT_TRUE(registry.set_factory("A", MakeA));
  ASSERT_TRUE(registry.set_factory("B", MakeB));
  ASSERT_TRUE(registry.set_factory("Nothing", MakeNothing));

  lm_common::IComponent* a = registry.GenComponent("A");
  lm_common::IComponent* b = registry.GenComponent("B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(registry.GenComponent("Unregistered"), nullptr);
  EXPECT_EQ(registry.GenComponent("Nothing"), nullptr);
  EXPECT_EQ(registry.GetComponentCount(), 2u);
  EXPECT_TRUE(registry.HasComponent(a));
  RecordingComponent stranger("stranger");
  EXPECT_FALSE(registry.HasComponent(&stranger));
  g_deleted = 0;

  EXPECT_EQ(registry.FindComponent("lm_a"), nullptr);
  a->setId("lm_a");
  b->setId("lm_b");
  EXPECT_EQ(registry.FindComponent("lm_a"), a);
  EXPECT_EQ(registry.FindComponent("lm_b"), b);
  EXPECT_EQ(registry.FindComponent(""), nullptr);
  // Giving a component its own id keeps it.
  a->setId(a->getId());
  EXPECT_EQ(a->getId(), "lm_a");
  a->setIntValue(7);
  EXPECT_EQ(a->getIntValue(), 7);
}

TEST_F(ComponentManagerTest, InitAndTickReachEachInOrderAndReleaseDeletesOnce) {
  registry.set_factory("A", MakeA);
  registry.set_factory("Refuser", MakeRefuser);
  registry.set_factory("B", MakeB);
  registry.GenComponent("A");
  registry.GenComponent("Refuser");
  registry.GenComponent("B");

  EXPECT_FALSE(registry.init());  // one refused; the others still ran
  registry.tick(0.5);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init a", "init refuser", "init b", "update a 0.500000",
                                               "update refuser 0.500000", "update b 0.500000"}));
  registry.ReleaseAllComponents();
  EXPECT_EQ(g_deleted, 3);
  EXPECT_EQ(registry.GetComponentCount(), 0u);
  EXPECT_EQ(registry.FindComponent("lm_a"), nullptr);
  registry.ReleaseAllComponents();
  EXPECT_EQ(g_deleted, 3);
  // Factories stay: a new component can be generated after the release.
  EXPECT_NE(registry.GenComponent("A"), nullptr);
}

TEST_F(ComponentManagerTest, AFactoryHandingOutOneObjectIsKeptOnce) {
  registry.set_factory("Shared", MakeShared);
  lm_common::IComponent* first = registry.GenComponent("Shared");
  EXPECT_EQ(registry.GenComponent("Shared"), first);
  EXPECT_EQ(registry.GetComponentCount(), 1u);
  registry.ReleaseAllComponents();
  EXPECT_EQ(g_deleted, 1);
}

TEST_F(ComponentManagerTest, TheRegistryDeletesWhatIsLeftWhenItGoes) {
  {
    lm_common::ComponentManager local;
    local.set_factory("A", MakeA);
    local.GenComponent("A");
  }
  EXPECT_EQ(g_deleted, 1);
}

}  // namespace
