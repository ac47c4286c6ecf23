// The second skeletal kind: reading skeleton.xml and texture.xml (slots' pictures, the atlas's
// image beside its texture.xml), child armatures, playing an animation for its duration with
// its frame events once, play counts (NaN: the animation's own), the missing-name log and
// refusals of malformed files.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DragonBones/Armature.h"
#include "platform/DragonBones/BaseFactory.h"
#include "platform/DragonBones/XmlDataParser.h"
#include "platform/StandInLog.h"
#include "support/HostileXml.h"
#include "support/TempDir.h"

namespace {

// 10 frames a second: "chupai" lasts 1 s with its event at 0.4 s; "daiji" 2 s, three times.
const char kDragonBonesSkeleton[] = R"(<?xml version="1.0"?>
<dragonBones name="Fig" frameRate="10">
  <armature name="Fig" defaultAnimation="daiji">
    <bone name="root"/>
    <bone name="body" parent="root" x="10" y="20"/>
    <bone name="shouA" parent="body" x="5" y="-5"/>
    <slot name="shouA" parent="shouA" childArmature="hand"/>
    <animation name="daiji" duration="20" playTimes="3">
      <frame duration="5"/><frame duration="15" event="Blink"/>
    </animation>
    <animation name="chupai" duration="10" playTimes="1">
      <frame duration="4"/><frame duration="6" event="PlayCardEvent"/>
    </animation>
  </armature>
  <armature name="hand">
    <bone name="Num_1"/><bone name="Num_2" visible="0"/>
    <animation name="idle" duration="10" playTimes="0"/>
  </armature>
</dragonBones>)";

const char kTexture[] = R"(<TextureAtlas name="Fig" imagePath="texture.png">
  <SubTexture name="body" x="0" y="0" width="64" height="128"/>
</TextureAtlas>)";

class DragonBonesStandInTest : public ::testing::Test {
protected:
  void SetUp() override {
    lm::SetStandInLogSink([this](const std::string& line) { m_log.push_back(line); });
    ASSERT_TRUE(m_factory.loadSkeletonData(m_dir.write("Fig/skeleton.xml", kDragonBonesSkeleton), "Fig"));
    ASSERT_TRUE(m_factory.loadTextureAtlas(m_dir.write("Fig/texture.xml", kTexture), "Fig"));
    m_armature = m_factory.buildArmature("Fig");
    ASSERT_NE(nullptr, m_armature);
    for (const char* type : {dragonBones::EventObject::START, dragonBones::EventObject::LOOP_COMPLETE,
                             dragonBones::EventObject::COMPLETE, dragonBones::EventObject::FRAME_EVENT}) {
      m_armature->addEventListener(type, "test", [this](const dragonBones::EventObject& e) {
        m_events.push_back(e.type + (e.name.empty() ? "" : " " + e.name));
      });
    }
  }
  void TearDown() override { lm::SetStandInLogSink(nullptr); }

  void step(float seconds, int frames) {
    for (int i = 0; i < frames; ++i) m_armature->advanceTime(seconds / frames);
  }

  lmtest::TempDir m_dir;
  std::vector<std::string> m_log;
  dragonBones::BaseFactory m_factory;
  std::unique_ptr<dragonBones::Armature> m_armature;
  std::vector<std::string> m_events;
};

TEST_F(DragonBonesStandInTest, ReadsArmaturesBonesChildArmaturesAndTextures) {
  EXPECT_TRUE(m_factory.existsSkeletonData("Fig"));
  EXPECT_TRUE(m_factory.existsTextureAtlas("Fig"));
  EXPECT_FALSE(m_factory.existsSkeletonData("Other"));
  EXPECT_EQ("texture.png", m_factory.getTextureAtlas("Fig")->imagePath);
  EXPECT_EQ(m_dir.file("Fig/texture.png"), m_factory.getTextureAtlas("Fig")->imageFile);
  ASSERT_EQ(1u, m_factory.getTextureAtlas("Fig")->textures.size());
  EXPECT_EQ(128, m_factory.getTextureAtlas("Fig")->textures[0].height);
  dragonBones::Bone* shou = m_armature->getBone("shouA");
  ASSERT_NE(nullptr, shou);
  EXPECT_FLOAT_EQ(15, shou->globalX());
  EXPECT_FLOAT_EQ(15, shou->globalY());
  dragonBones::Slot* slot = m_armature->getSlot("shouA");
  ASSERT_NE(nullptr, slot);
  ASSERT_NE(nullptr, slot->childArmature());
  ASSERT_NE(nullptr, slot->childArmature()->getBone("Num_2"));
  EXPECT_EQ(nullptr, m_armature->getBone("Num_2"));
  // A part the document hides starts hidden in every armature built, until its owner shows it.
  EXPECT_TRUE(slot->childArmature()->getBone("Num_1")->visible());
  EXPECT_FALSE(slot->childArmature()->getBone("Num_2")->visible());
  slot->childArmature()->getBone("Num_2")->setVisible(true);
  EXPECT_FALSE(m_factory.buildArmature("hand", "Fig")->getBone("Num_2")->visible());
  shou->setVisible(false);
  EXPECT_FALSE(m_armature->getBone("shouA")->visible());
}

TEST_F(DragonBonesStandInTest, PlaysForItsDurationWithTheFrameEventOnce) {
  dragonBones::AnimationState* s = m_armature->getAnimation().gotoAndPlay("chupai", -1, -1, 1);
  ASSERT_NE(nullptr, s);
  EXPECT_FLOAT_EQ(1.0f, s->totalTime);
  step(0.375f, 3);
  EXPECT_EQ((std::vector<std::string>{"start"}), m_events);
  step(0.5f, 4);
  EXPECT_TRUE(m_armature->getAnimation().isPlaying());
  step(0.125f, 1);
  step(5.0f, 40);
  EXPECT_EQ((std::vector<std::string>{"start", "animationFrameEvent PlayCardEvent", "complete"}), m_events);
  EXPECT_FALSE(m_armature->getAnimation().isPlaying());
  EXPECT_TRUE(s->isCompleted);
}

TEST_F(DragonBonesStandInTest, PlayTimesRepeatAndNaNTakesTheAnimationsOwn) {
  struct Case {
    float playTimes;
    int passes;
  };
  const Case cases[] = {{2, 2}, {NAN, 3}, {-1, 3}};
  for (const Case& c : cases) {
    m_events.clear();
    m_armature->getAnimation().gotoAndPlay("daiji", -1, -1, c.playTimes);
    step(10.0f, 80);
    std::vector<std::string> expected = {"start"};
    for (int n = 1; n <= c.passes; ++n) {
      expected.push_back("animationFrameEvent Blink");
      expected.push_back(n == c.passes ? "complete" : "loopComplete");
    }
    EXPECT_EQ(expected, m_events) << c.playTimes;
  }
  // 0 plays forever; a stretched duration moves the events with it.
  m_events.clear();
  dragonBones::AnimationState* s = m_armature->getAnimation().gotoAndPlay("daiji", -1, 4.0f, 0);
  step(40.0f, 320);
  EXPECT_EQ(10, s->currentPlayTimes);
  EXPECT_TRUE(m_armature->getAnimation().isPlaying());
}

TEST_F(DragonBonesStandInTest, LoopingForHoursCountsEveryPassAtItsFrame) {
  // An idle loop left running in the lobby: 2 s passes stepped at 30 frames a second for three
  // hours. Each pass sends its frame event and its loop end once, at the frame it falls on.
  dragonBones::AnimationState* s = m_armature->getAnimation().gotoAndPlay("daiji", -1, -1, 0);
  const int frames = 3 * 3600 * 30;
  int blinks = 0, loops = 0, lateBlinks = 0;
  m_armature->addEventListener(dragonBones::EventObject::FRAME_EVENT, "count", [&](const dragonBones::EventObject&) {
    ++blinks;
    // The event sits at 0.5 s of each pass: frame 15 of the pass's 60.
    if (std::fabs(std::fmod(s->time, 2.0) - 0.5) > 1.5 / 30) ++lateBlinks;
  });
  m_armature->addEventListener(dragonBones::EventObject::LOOP_COMPLETE, "count",
                               [&](const dragonBones::EventObject&) { ++loops; });
  for (int i = 0; i < frames; ++i) m_armature->advanceTime(1.0f / 30);
  EXPECT_EQ(frames / 60, loops);
  EXPECT_EQ(frames / 60, blinks);
  EXPECT_EQ(0, lateBlinks);
  EXPECT_EQ(frames / 60, s->currentPlayTimes);
}

TEST_F(DragonBonesStandInTest, PlayResumesRestartsOrStartsTheDefault) {
  dragonBones::Animation& a = m_armature->getAnimation();
  a.play();
  ASSERT_NE(nullptr, a.getLastAnimationState());
  EXPECT_EQ("daiji", a.getLastAnimationState()->name);
  step(0.5f, 4);
  a.stop();
  step(1.0f, 8);
  EXPECT_FLOAT_EQ(0.5f, a.getLastAnimationState()->time) << "a stopped animation does not move";
  a.play();
  EXPECT_FLOAT_EQ(0.5f, a.getLastAnimationState()->time) << "resumed where it stopped";
  a.play();
  EXPECT_FLOAT_EQ(0.0f, a.getLastAnimationState()->time) << "restarted while playing";
}

TEST_F(DragonBonesStandInTest, MissingAnimationIsLoggedAndChangesNothing) {
  m_armature->getAnimation().gotoAndPlay("chupai");
  EXPECT_EQ(nullptr, m_armature->getAnimation().gotoAndPlay("jineng"));
  ASSERT_EQ(1u, m_log.size());
  EXPECT_EQ("DragonBones: Animation not found: jineng", m_log[0]);
  EXPECT_EQ("chupai", m_armature->getAnimation().getLastAnimationState()->name);
}

TEST_F(DragonBonesStandInTest, ListenersByTypeAndKeyAndRestartFromAnEvent) {
  int calls = 0;
  m_armature->addEventListener(dragonBones::EventObject::FRAME_EVENT, "PlayCardEvent",
                               [&](const dragonBones::EventObject&) { ++calls; });
  m_armature->addEventListener(dragonBones::EventObject::FRAME_EVENT, "PlayCardEvent",
                               [&](const dragonBones::EventObject& e) {
                                 calls += 10;
                                 e.armature->getAnimation().gotoAndPlay("daiji");
                               });
  m_armature->getAnimation().gotoAndPlay("chupai");
  m_armature->advanceTime(1.0f);
  EXPECT_EQ(10, calls) << "the second registration under the same key replaced the first";
  EXPECT_EQ("daiji", m_armature->getAnimation().getLastAnimationState()->name);
  m_armature->removeEventListener(dragonBones::EventObject::FRAME_EVENT, "PlayCardEvent");
  m_armature->getAnimation().gotoAndPlay("chupai");
  m_armature->advanceTime(1.0f);
  EXPECT_EQ(10, calls);
}

TEST(DragonBonesXml, HostileDocumentsAreRefusedWithALogLine) {
  std::vector<std::string> log;
  lm::SetStandInLogSink([&](const std::string& line) { log.push_back(line); });
  for (const lmtest::HostileXml& c : lmtest::HostileXmlCases()) {
    log.clear();
    EXPECT_EQ(nullptr, dragonBones::ParseDragonBonesXml(c.bytes, "skeleton.xml")) << c.what;
    EXPECT_EQ(nullptr, dragonBones::ParseTextureAtlasXml(c.bytes, "texture.xml")) << c.what;
    ASSERT_EQ(2u, log.size()) << c.what;
    EXPECT_NE(std::string::npos, log[0].find("skeleton.xml refused: ")) << log[0];
    EXPECT_NE(std::string::npos, log[1].find("texture.xml refused: ")) << log[1];
  }
  lm::SetStandInLogSink(nullptr);
}

TEST(DragonBonesXml, MalformedDocumentsAreRefusedWithTheirNames) {
  std::vector<std::string> log;
  lm::SetStandInLogSink([&](const std::string& line) { log.push_back(line); });
  struct Case {
    std::string xml;
    const char* why;
  };
  std::string deepChildren = R"(<dragonBones name="d" frameRate="24">)";
  for (int i = 0; i < 12; ++i)
    deepChildren += "<armature name=\"a" + std::to_string(i) +
                    "\"><bone name=\"b\"/><slot name=\"s\" parent=\"b\" childArmature=\"a" + std::to_string(i + 1) +
                    "\"/></armature>";
  deepChildren += R"(<armature name="a12"/></dragonBones>)";
  const Case cases[] = {
      {"<dragonBones", "not XML"},
      {"<other/>", "root is not"},
      {R"(<dragonBones name="d" frameRate="0"/>)", "bad frameRate"},
      {R"(<dragonBones name="d"><armature name="a"><bone name="x" parent="y"/></armature></dragonBones>)",
       "not before"},
      {R"(<dragonBones name="d"><armature name="a"><slot name="s" parent="nobone"/></armature></dragonBones>)",
       "no known bone"},
      {R"(<dragonBones name="d"><armature name="a"><animation name="x"/></armature></dragonBones>)",
       "without duration"},
      {R"(<dragonBones name="d"><armature name="a"><animation name="x" duration="-3"/></armature></dragonBones>)",
       "bad duration"},
      {R"(<dragonBones name="d"><armature name="a"><bone name="b" x="nan"/></armature></dragonBones>)", "bad x"},
      {R"(<dragonBones name="d"><armature name="a"><bone name="b"/><slot name="s" parent="b" childArmature="a"/></armature></dragonBones>)",
       "cycle"},
      {R"(<dragonBones name="d"><armature name="a"><bone name="b"/><slot name="s" parent="b" childArmature="z"/></armature></dragonBones>)",
       "missing"},
      {R"(<dragonBones name="d"><armature name="a" defaultAnimation="q"/></dragonBones>)", "default animation"},
      {deepChildren, "too deep"},
      {R"(<dragonBones name="d"><armature name="a"><bone name="b"/><slot name="s" parent="b" display="p" childArmature="c"/></armature><armature name="c"/></dragonBones>)",
       "both a picture and a child armature"},
      {R"(<dragonBones name="d"><armature name="a"><bone name="b"/><slot name="s" parent="b" display=""/></armature></dragonBones>)",
       "empty display"},
      {R"(<dragonBones name="d"><armature name="a"><bone name="b"/><slot name="s" parent="b" display="p" y="1e9"/></armature></dragonBones>)",
       "bad y of <slot>"},
      {R"(<dragonBones name="d"><armature name="a"><bone name="b" visible="yes"/></armature></dragonBones>)",
       "bad visible of <bone>"},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(nullptr, dragonBones::ParseDragonBonesXml(c.xml, "bad/skeleton.xml")) << c.xml;
    ASSERT_EQ(1u, log.size()) << c.xml;
    EXPECT_NE(std::string::npos, log[0].find("bad/skeleton.xml")) << log[0];
    EXPECT_NE(std::string::npos, log[0].find(c.why)) << log[0];
  }
  log.clear();
  EXPECT_EQ(nullptr, dragonBones::ParseTextureAtlasXml(
                         R"(<TextureAtlas name="t"><SubTexture name="a" x="1"/></TextureAtlas>)", "bad/texture.xml"));
  ASSERT_EQ(1u, log.size());
  EXPECT_NE(std::string::npos, log[0].find("bad/texture.xml"));
  lm::SetStandInLogSink(nullptr);
}

TEST(DragonBonesXml, SlotsCarryAPictureCentredInTheirBoneSpace) {
  const auto data = dragonBones::ParseDragonBonesXml(R"(<dragonBones name="d" frameRate="24">
    <armature name="a"><bone name="shouB" x="3"/>
      <slot name="shouB" parent="shouB" display="shouB" x="12" y="140"/>
      <slot name="hat" parent="shouB" display="hat" x="-2.5"/>
      <slot name="cards" parent="shouB" childArmature="c"/>
      <slot name="bare" parent="shouB"/>
    </armature><armature name="c"/></dragonBones>)",
                                                     "pictures.xml");
  ASSERT_NE(nullptr, data);
  struct Case {
    const char* slot;
    const char* display;
    float x, y;
    const char* childArmature;
  };
  const Case kCases[] = {
      {"shouB", "shouB", 12, 140, ""},
      {"hat", "hat", -2.5f, 0, ""},
      {"cards", "", 0, 0, "c"},
      {"bare", "", 0, 0, ""},
  };
  const dragonBones::ArmatureData& a = data->armatures[0];
  ASSERT_EQ(std::size(kCases), a.slots.size());
  for (size_t i = 0; i < a.slots.size(); ++i) {
    const Case& c = kCases[i];
    const dragonBones::SlotData& s = a.slots[i];
    EXPECT_EQ(c.slot, s.name);
    EXPECT_EQ(c.display, s.display) << c.slot;
    EXPECT_FLOAT_EQ(c.x, s.x) << c.slot;
    EXPECT_FLOAT_EQ(c.y, s.y) << c.slot;
    EXPECT_EQ(c.childArmature, s.childArmature) << c.slot;
  }
}

TEST(DragonBonesXml, TheAtlasImageIsAPlainPathBelowItsFolder) {
  std::vector<std::string> log;
  lm::SetStandInLogSink([&](const std::string& line) { log.push_back(line); });
  struct Case {
    const char* imagePath;  // null: no attribute
    bool accepted;
  };
  const Case kCases[] = {
      {"texture.png", true},
      {"pages/a.png", true},
      {"./a.png", true},
      {"a..b.png", true},
      {nullptr, true},
      {"", false},
      {"/etc/a.png", false},
      {"\\\\host\\a.png", false},
      {"C:\\a.png", false},
      {"c:a.png", false},
      {"..", false},
      {"../a.png", false},
      {"pages/../../a.png", false},
      {"pages\\..\\a.png", false},
      {"pages/..", false},
      {"pages/", false},
  };
  for (const Case& c : kCases) {
    log.clear();
    const std::string attribute = c.imagePath ? std::string(" imagePath=\"") + c.imagePath + "\"" : "";
    const auto atlas = dragonBones::ParseTextureAtlasXml("<TextureAtlas name=\"t\"" + attribute + "/>", "t.xml");
    const char* shown = c.imagePath ? c.imagePath : "(none)";
    if (c.accepted) {
      ASSERT_NE(nullptr, atlas) << shown;
      EXPECT_EQ(c.imagePath ? c.imagePath : "", atlas->imagePath);
      EXPECT_TRUE(log.empty()) << shown;
      continue;
    }
    EXPECT_EQ(nullptr, atlas) << shown;
    ASSERT_EQ(1u, log.size()) << shown;
    EXPECT_NE(std::string::npos, log[0].find("not a plain relative file path")) << log[0];
  }
  // Refused when loaded, too: the factory keeps nothing under the name.
  lmtest::TempDir dir;
  dragonBones::BaseFactory factory;
  EXPECT_FALSE(
      factory.loadTextureAtlas(dir.write("F/texture.xml", R"(<TextureAtlas name="F" imagePath="../x.png"/>)"), "F"));
  EXPECT_FALSE(factory.existsTextureAtlas("F"));
  lm::SetStandInLogSink(nullptr);
}

TEST(DragonBonesXml, WideChildArmatureTreesStayWithinTheBuildBudget) {
  // Ten slots per level, six levels deep: a million armatures if built naively.
  std::string xml = R"(<dragonBones name="w" frameRate="24">)";
  for (int level = 0; level < 6; ++level) {
    xml += "<armature name=\"l" + std::to_string(level) + "\"><bone name=\"b\"/>";
    for (int s = 0; s < 10; ++s)
      xml += "<slot name=\"s" + std::to_string(s) + "\" parent=\"b\" childArmature=\"l" + std::to_string(level + 1) +
             "\"/>";
    xml += "</armature>";
  }
  xml += R"(<armature name="l6"/></dragonBones>)";
  std::vector<std::string> log;
  lm::SetStandInLogSink([&](const std::string& line) { log.push_back(line); });
  auto data = dragonBones::ParseDragonBonesXml(xml, "wide.xml");
  ASSERT_NE(nullptr, data);
  EXPECT_EQ(nullptr, dragonBones::Armature::build(data, "l0"));
  EXPECT_NE(nullptr, dragonBones::Armature::build(data, "l4"));  // 1 + 10 + 100 armatures
  lm::SetStandInLogSink(nullptr);
}

TEST(DragonBonesFactory, AsyncRequestsWithoutPathOrNameAreRefused) {
  dragonBones::BaseFactory factory;
  EXPECT_FALSE(factory.loadSkeletonDataAsync("", "F"));
  EXPECT_FALSE(factory.loadTextureAtlasAsync("x.xml", ""));
  EXPECT_EQ(nullptr, factory.buildArmature("F"));
}

}  // namespace
