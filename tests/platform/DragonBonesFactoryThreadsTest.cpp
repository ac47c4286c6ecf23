// The factory's loader thread parses skeleton files while the main thread keeps stepping an
// armature and polling; results are handed over under the factory's lock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/DragonBones/Armature.h"
#include "platform/DragonBones/BaseFactory.h"
#include "platform/StandInLog.h"
#include "support/TempDir.h"

namespace {

std::string Skeleton(const std::string& name, int bones) {
  std::string xml = "<dragonBones name=\"" + name + "\" frameRate=\"24\"><armature name=\"" + name + "\">";
  xml += "<bone name=\"b0\"/>";
  for (int i = 1; i < bones; ++i)
    xml += "<bone name=\"b" + std::to_string(i) + "\" parent=\"b" + std::to_string(i - 1) + "\" x=\"1\"/>";
  xml +=
      "<animation name=\"daiji\" duration=\"24\" playTimes=\"0\"><frame duration=\"24\" "
      "event=\"PlayCardEvent\"/></animation>";
  return xml + "</armature></dragonBones>";
}

TEST(DragonBonesFactoryThreads, LoaderFinishesWhileTheMainThreadKeepsStepping) {
  lmtest::TempDir dir;
  std::vector<std::string> log;  // written by the loader through the locked sink, read after it is idle
  lm::SetStandInLogSink([&](const std::string& line) { log.push_back(line); });
  dragonBones::BaseFactory factory;
  ASSERT_TRUE(factory.loadSkeletonData(dir.write("Base/skeleton.xml", Skeleton("Base", 3)), "Base"));
  std::unique_ptr<dragonBones::Armature> stepping = factory.buildArmature("Base");
  ASSERT_NE(nullptr, stepping);
  int frameEvents = 0;
  stepping->addEventListener(dragonBones::EventObject::FRAME_EVENT, "PlayCardEvent",
                             [&](const dragonBones::EventObject&) { ++frameEvents; });
  stepping->getAnimation().gotoAndPlay("daiji", -1, -1, 0);

  const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F"};
  for (const std::string& n : names) {
    ASSERT_TRUE(factory.loadSkeletonDataAsync(dir.write(n + "/skeleton.xml", Skeleton(n, 300)), n));
    ASSERT_TRUE(factory.loadTextureAtlasAsync(
        dir.write(n + "/texture.xml", "<TextureAtlas name=\"" + n + "\" imagePath=\"t.png\"/>"), n));
    EXPECT_TRUE(factory.loadSkeletonDataAsync(dir.path() + "/" + n + "/skeleton.xml", n)) << "a repeat is accepted";
  }
  ASSERT_TRUE(factory.loadSkeletonDataAsync(dir.write("Bad/skeleton.xml", "<dragonBones"), "Bad"));

  int frames = 0;
  std::vector<std::unique_ptr<dragonBones::Armature>> built;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (factory.pendingLoads() > 0 && std::chrono::steady_clock::now() < deadline) {
    stepping->advanceTime(1.0f / 24);
    ++frames;
    for (const std::string& n : names)
      if (factory.existsSkeletonData(n) && factory.existsTextureAtlas(n) && built.size() < names.size() &&
          std::none_of(built.begin(), built.end(), [&](const auto& a) { return a->name() == n; }))
        built.push_back(factory.buildArmature(n));
  }
  ASSERT_EQ(0u, factory.pendingLoads());
  for (const std::string& n : names) {
    EXPECT_TRUE(factory.existsSkeletonData(n)) << n;
    EXPECT_TRUE(factory.existsTextureAtlas(n)) << n;
  }
  EXPECT_FALSE(factory.existsSkeletonData("Bad"));
  // The event opens every one-second pass, so a pass begun counts once.
  EXPECT_GE(frameEvents, frames / 24) << "the main armature stepped on throughout";
  EXPECT_LE(frameEvents, frames / 24 + 1);
  ASSERT_EQ(1u, log.size());
  EXPECT_NE(std::string::npos, log[0].find("Bad/skeleton.xml"));
  for (const auto& a : built) ASSERT_NE(nullptr, a);
  lm::SetStandInLogSink(nullptr);
}

TEST(DragonBonesFactoryThreads, DestroyedWithRequestsStillQueued) {
  lmtest::TempDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 20; ++i) paths.push_back(dir.write("S" + std::to_string(i) + ".xml", Skeleton("S", 500)));
  for (int round = 0; round < 5; ++round) {
    dragonBones::BaseFactory factory;
    for (int i = 0; i < 20; ++i) factory.loadSkeletonDataAsync(paths[i], "S" + std::to_string(i));
    // Leaves at once: the destructor joins the loader mid-queue.
  }
  SUCCEED();
}

}  // namespace
