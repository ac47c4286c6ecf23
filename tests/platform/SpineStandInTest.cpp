// The first skeletal kind: reading a skeleton, its pictures and its atlas, playing an animation
// for its duration with its events once each, looping counts, mixes, bone positions and
// refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Spine/AnimationState.h"
#include "platform/Spine/Atlas.h"
#include "platform/Spine/Skeleton.h"
#include "platform/Spine/SkeletonJson.h"
#include "platform/StandInLog.h"
#include "support/TempDir.h"

namespace {

// Bones and slots are referred to by index further down, so their order here matters: body is bone
// 1, hand bone 2, zhuo_PC slot 0 and Num_1 slot 1. The default skin holds four attachments, of
// which three are pictures. The picture "gone" gives no path, so its own name is what gets looked
// up in the atlas.
const char kSpineSkeleton[] = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 10, "y": 20},
    {"name": "hand", "parent": "body", "x": 5, "y": 0, "rotation": 90}
  ],
  "slots": [
    {"name": "zhuo_PC", "bone": "root"},
    {"name": "Num_1", "bone": "hand", "alpha": 0.5, "attachment": "card"}
  ],
  "skins": {
    "default": {
      "zhuo_PC": {"table": {"path": "body", "x": 3, "y": 4, "rotation": 30, "scaleX": 2, "width": 100, "height": 50},
                  "table_lines": {"type": "boundingbox", "vertexCount": 0}},
      "Num_1": {"card": {"path": "hand", "width": 20, "height": 20}, "gone": {"width": 5, "height": 6}}
    },
    "dressed": {"Num_1": {"card": {"width": 1, "height": 1}}}
  },
  "events": {"PlayCard": {"int": 7}, "Step": {}},
  "animations": {
    "daiji": {
      "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 100, "y": 0}]}},
      "events": [{"time": 0.5, "name": "Step"}, {"time": 1.5, "name": "Step"}]
    },
    "chupai": {
      "slots": {"Num_1": {"alpha": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}},
      "events": [{"time": 0.25, "name": "PlayCard", "string": "go"}]
    }
  }
})";

// One page with two regions, body at index 0 and hand at index 1. Neither is called "gone", which
// is what makes that picture come out without a region. Only hand is stored rotated.
const char kAtlas[] =
    "\nfigure.png\nsize: 512,256\nformat: RGBA8888\nfilter: Linear,Linear\n"
    "repeat: none\nbody\n  rotate: false\n  xy: 2, 4\n  size: 100, 50\n"
    "hand\n  rotate: true\n  xy: 110, 4\n  size: 20, 20\n";

// Turns listener calls into a list of strings that a test can compare in one go. The listener
// keeps a pointer to this object, so it must stay at the same address for as long as the state may
// call back.
struct Recorded {
  std::vector<std::string> calls;
  void attach(spine::AnimationState& state) {
    state.setListener([this](int, spine::EventType type, const spine::Event* e, int loops) {
      switch (type) {
        case spine::ANIMATION_START: calls.push_back("start"); break;
        case spine::ANIMATION_END: calls.push_back("end"); break;
        case spine::ANIMATION_COMPLETE: calls.push_back("complete " + std::to_string(loops)); break;
        // The event pointer is read in this case only. Name, integer and string are joined without
        // a space before the string: PlayCard takes 7 from its definition and "go" from its key,
        // giving "event PlayCard 7go".
        case spine::ANIMATION_EVENT:
          calls.push_back("event " + e->data->name + " " + std::to_string(e->intValue) + e->stringValue);
          break;
      }
    });
  }
};

class SpineStandInTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The sink goes in before the files are read, so each test starts with the line about "gone"
    // already in m_log. Tests that count lines either expect that one or clear the log first.
    lm::SetStandInLogSink([this](const std::string& line) { m_log.push_back(line); });
    m_data =
        spine::ReadSkeletonFiles(m_dir.write("Fig_PC.json", kSpineSkeleton), m_dir.write("Fig_PC.atlas", kAtlas), 1.0f);
    // A fatal failure here ends SetUp and keeps the test body from running, so the tests may use
    // m_data and m_state without checking them.
    ASSERT_NE(nullptr, m_data);
    m_stateData = std::make_shared<spine::AnimationStateData>(m_data);
    m_state = std::make_unique<spine::AnimationState>(m_stateData);
    m_recorded.attach(*m_state);
  }
  // The sink captures the fixture, so it has to be removed before the fixture is destroyed.
  // GoogleTest calls TearDown even when SetUp failed.
  void TearDown() override { lm::SetStandInLogSink(nullptr); }

  // Splits the time into equal updates, as a frame loop would: step(0.9f, 9) makes nine updates of
  // about 0.1 s each.
  void step(float seconds, int frames) {
    for (int i = 0; i < frames; ++i) m_state->update(seconds / frames);
  }

  lmtest::TempDir m_dir;
  std::vector<std::string> m_log;
  std::shared_ptr<spine::SkeletonData> m_data;
  std::shared_ptr<spine::AnimationStateData> m_stateData;
  std::unique_ptr<spine::AnimationState> m_state;
  Recorded m_recorded;
};

TEST_F(SpineStandInTest, ReadsBonesSlotsDurationsAndAtlas) {
  EXPECT_EQ(3u, m_data->bones.size());
  // A parent is held as an index into bones: hand's parent is body, at index 1.
  EXPECT_EQ(1, m_data->bones[2].parent);
  ASSERT_NE(nullptr, m_data->findAnimation("daiji"));
  // The duration comes from the last key of the animation. For daiji that is the translate key at
  // 2 s, which lies after its last event at 1.5 s; for chupai it is the alpha key at 1 s.
  EXPECT_FLOAT_EQ(2.0f, m_data->findAnimation("daiji")->duration);
  EXPECT_FLOAT_EQ(1.0f, m_data->findAnimation("chupai")->duration);
  ASSERT_EQ(1u, m_data->atlasPages.size());
  EXPECT_EQ("figure.png", m_data->atlasPages[0].name);
  EXPECT_EQ(512, m_data->atlasPages[0].width);
  ASSERT_EQ(2u, m_data->atlasPages[0].regions.size());
  EXPECT_EQ(110, m_data->atlasPages[0].regions[1].x);
  EXPECT_EQ(20, m_data->atlasPages[0].regions[1].height);
  EXPECT_EQ("Fig_PC.json", m_data->name);
}

// The default skin's pictures, each found in the atlas by its path; other kinds of attachment
// and other skins are passed over, and the page picture is looked for beside the atlas.
TEST_F(SpineStandInTest, ReadsTheDefaultSkinsPicturesAndFindsTheirRegions) {
  ASSERT_EQ(3u, m_data->attachments.size());
  const int table = m_data->findAttachment(0, "table");
  ASSERT_GE(table, 0);
  const spine::RegionAttachment& t = m_data->attachments[table];
  EXPECT_EQ("body", t.path);
  // The skeleton gives scaleX but no scaleY for this picture, so the fifth number is the default
  // of 1.
  EXPECT_EQ((std::vector<float>{3, 4, 30, 2, 1, 100, 50}),
            (std::vector<float>{t.x, t.y, t.rotation, t.scaleX, t.scaleY, t.width, t.height}));
  EXPECT_EQ(0, t.page);
  EXPECT_EQ(0, t.region);
  const spine::RegionAttachment& card = m_data->attachments[m_data->findAttachment(1, "card")];
  EXPECT_EQ(1, card.region);
  EXPECT_TRUE(m_data->atlasPages[0].regions[card.region].rotated);
  EXPECT_FALSE(m_data->atlasPages[0].regions[t.region].rotated);
  EXPECT_EQ(-1, m_data->findAttachment(0, "table_lines"));
  // An attachment is found by slot and name together: "card" exists, but in slot 1.
  EXPECT_EQ(-1, m_data->findAttachment(0, "card"));
  // No region "gone": kept without one (the node shows a placeholder of its size), and logged.
  const spine::RegionAttachment& gone = m_data->attachments[m_data->findAttachment(1, "gone")];
  EXPECT_EQ(-1, gone.page);
  EXPECT_EQ(5, gone.width);
  // The count covers the reading done by SetUp, so it is checked before the files are read a
  // second time below.
  ASSERT_EQ(1u, m_log.size());
  EXPECT_NE(std::string::npos, m_log[0].find("no region \"gone\"")) << m_log[0];
  EXPECT_EQ(m_dir.path() + "/figure.png", m_data->atlasPages[0].file);

  // The reading scale applies to the pictures as to the bones.
  auto half = spine::ReadSkeletonFiles(m_dir.path() + "/Fig_PC.json", m_dir.path() + "/Fig_PC.atlas", 0.5f);
  ASSERT_NE(nullptr, half);
  const spine::RegionAttachment& small = half->attachments[half->findAttachment(0, "table")];
  // Position and size are halved: 3, 4, 100 and 50 become 1.5, 2, 50 and 25.
  EXPECT_EQ((std::vector<float>{1.5f, 2, 50, 25}), (std::vector<float>{small.x, small.y, small.width, small.height}));

  // The list form of skins names the default one.
  auto listed = spine::ReadSkeletonJson(
      R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
          "skins": [{"name": "other", "attachments": {"s": {"x": {"width": 1, "height": 1}}}},
                    {"name": "default", "attachments": {"s": {"y": {"width": 2, "height": 3}}}}]})",
      "listed.json");
  ASSERT_NE(nullptr, listed);
  // The skin called "other" stands first in the list, yet only "y" is read, so the default skin is
  // picked by its name and not by its place.
  ASSERT_EQ(1u, listed->attachments.size());
  EXPECT_EQ("y", listed->attachments[0].name);
}

TEST_F(SpineStandInTest, PlayedOnceLastsItsDurationWithEachEventOnce) {
  ASSERT_NE(nullptr, m_state->setAnimationByName(0, "chupai", false));
  // Nine tenths of a second pass the event at 0.25 s but stop short of the end at 1 s, so no
  // completion is expected yet.
  step(0.9f, 9);
  EXPECT_EQ((std::vector<std::string>{"start", "event PlayCard 7go"}), m_recorded.calls);
  step(0.2f, 2);
  // The animation completed during the previous step, at about 1.1 s. Three more seconds must add
  // nothing: no second event, no second completion and no "end".
  step(3.0f, 30);
  EXPECT_EQ((std::vector<std::string>{"start", "event PlayCard 7go", "complete 1"}), m_recorded.calls);
}

TEST_F(SpineStandInTest, LoopingRepeatsEventsEveryPassAndCountsPasses) {
  m_state->setAnimationByName(0, "daiji", true);
  step(6.0f, 48);  // three passes of two seconds, in frames (1/8 s, exact in binary) that fall on the event times
  const std::vector<std::string> pass = {"event Step 0", "event Step 0"};
  std::vector<std::string> expected = {"start"};
  // Each pass reports its two events before its completion, and the number is the running count of
  // passes. The third completion is due exactly at 6 s, on the last frame, so rounding in the
  // frame length could lose it.
  for (int n = 1; n <= 3; ++n) {
    expected.insert(expected.end(), pass.begin(), pass.end());
    expected.push_back("complete " + std::to_string(n));
  }
  EXPECT_EQ(expected, m_recorded.calls);
  // One long update reports every pass it covers too.
  m_recorded.calls.clear();
  // Goes from 6 s to 10 s in one call, which covers passes four and five; the count carries on
  // from the earlier three.
  m_state->update(4.0f);
  EXPECT_EQ((std::vector<std::string>{"event Step 0", "event Step 0", "complete 4", "event Step 0", "event Step 0",
                                      "complete 5"}),
            m_recorded.calls);
}

TEST_F(SpineStandInTest, PosesBonesAndSlotsAndMixes) {
  spine::Skeleton skeleton(m_data);
  m_state->setAnimationByName(0, "daiji", true);
  m_state->update(1.0f);
  m_state->apply(skeleton);
  // World positions are computed here from the applied pose, so this must come between apply and
  // reading worldX. The second apply below goes without it because only a slot's alpha is read
  // there.
  skeleton.updateWorldTransform();
  const spine::Bone* hand = skeleton.findBone("hand");
  ASSERT_NE(nullptr, hand);
  // Body is set up at x 10 and is half-way through its move from 0 to 100 after 1 s of 2, which
  // adds 50; hand sits 5 further on. Hand's own rotation of 90 does not move its origin.
  EXPECT_NEAR(10 + 50 + 5, hand->worldX, 1e-3);
  EXPECT_NEAR(20, hand->worldY, 1e-3);
  // daiji has no alpha keys, so the slot keeps the 0.5 of its setup.
  EXPECT_NEAR(0.5f, skeleton.findSlot("Num_1")->alpha, 1e-6);
  // A mix of 0.5 s from daiji to chupai: half-way the slot alpha is half of chupai's.
  ASSERT_TRUE(m_stateData->setMix("daiji", "chupai", 0.5f));
  // A mix that names an unknown animation is refused with false.
  EXPECT_FALSE(m_stateData->setMix("daiji", "nothing", 0.5f));
  m_state->setAnimationByName(0, "chupai", false);
  // A quarter of a second into a mix of half a second gives a weight of 0.5, so the alpha is 0.5 +
  // (0.75 - 0.5) * 0.5 = 0.625.
  m_state->update(0.25f);
  m_state->apply(skeleton);
  // chupai at 0.25 s has alpha 0.75; weighted 0.5 against the setup 0.5.
  EXPECT_NEAR(0.625f, skeleton.findSlot("Num_1")->alpha, 1e-5);
}

TEST_F(SpineStandInTest, AlphaSetByTheCallerSurvivesAnimationsThatDoNotKeyIt) {
  spine::Skeleton skeleton(m_data);
  // Set once, before the loop. Every apply that follows has to leave it alone, because chupai keys
  // only Num_1.
  skeleton.findSlot("zhuo_PC")->alpha = 0.0f;  // a hidden part
  m_state->setAnimationByName(0, "chupai", true);
  for (int i = 0; i < 10; ++i) {
    m_state->update(0.25f);
    m_state->apply(skeleton);
  }
  EXPECT_FLOAT_EQ(0.0f, skeleton.findSlot("zhuo_PC")->alpha);
  // Ten updates of 0.25 s make 2.5 s, two whole passes and half of a third. The key runs from 1 to
  // 0 over one second, so the alpha there is 0.5.
  EXPECT_NEAR(0.5f, skeleton.findSlot("Num_1")->alpha, 1e-5) << "the keyed slot follows chupai";
}

TEST_F(SpineStandInTest, MissingAnimationIsLoggedAndKeepsTheCurrentOne) {
  m_log.clear();  // the reading's line about the picture without a region
  m_state->setAnimationByName(0, "daiji", true);
  // An unknown name gives null and one log line, and the animation already playing stays current.
  EXPECT_EQ(nullptr, m_state->setAnimationByName(0, "jineng", false));
  ASSERT_EQ(1u, m_log.size());
  EXPECT_EQ("Spine: Animation not found: jineng", m_log[0]);
  EXPECT_EQ("daiji", m_state->getCurrent(0)->animation->name);
  // The animation exists, so it is track 1 that is refused here.
  EXPECT_EQ(nullptr, m_state->setAnimationByName(1, "daiji", false));
}

TEST_F(SpineStandInTest, ListenerMayChangeTheAnimationFromAnEvent) {
  // Replaces the recorder that SetUp installed. The call comes from inside update, which must
  // therefore cope with its current animation being exchanged while it is still delivering events.
  m_state->setListener([this](int, spine::EventType type, const spine::Event*, int) {
    if (type == spine::ANIMATION_EVENT) m_state->setAnimationByName(0, "chupai", false);
  });
  m_state->setAnimationByName(0, "daiji", true);
  m_state->update(1.6f);  // crosses both events; the first one switches away
  EXPECT_EQ("chupai", m_state->getCurrent(0)->animation->name);
  // The switch happens at the event at 0.5 s. The remaining 1.1 s of this update are not spent on
  // chupai, which still stands at 0.
  EXPECT_FLOAT_EQ(0.0f, m_state->getCurrent(0)->time);
}

TEST_F(SpineStandInTest, MalformedFilesAreRefusedWithTheirNames) {
  struct Case {
    const char* json;
    const char* why;
  };
  // Each text breaks one rule, and the second string is the part of the log line that must name
  // it. Among the rules: a parent stands before its children, names are not repeated, and key
  // times neither go backwards nor below zero. The number 1e300 is valid JSON but does not fit a
  // float.
  const Case cases[] = {
      {"{", "not JSON"},
      {"[]", "not an object"},
      {R"({"slots": []})", "no bones"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "parent \"b\" not before"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "twice"},
      {R"({"bones": [{"name": "a", "x": "1"}]})", "not a number"},
      {R"({"bones": [{"name": "a", "x": 1e300}]})", "out of range"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "unknown bone"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 1, "name": "e"}]}}})", "unknown event"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 2}, {"time": 1}]}}}}})",
       "out of order"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": -1}]}}}}})",
       "negative time"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {}}}})", "skin of unknown slot"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"default": {"s": []}}})",
       "not an object"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"p": {"width": -1, "height": 1}}}}})",
       "negative size"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"p": {"width": 1}, "p": {"width": 2}}}}})",
       "attachment \"p\" twice"},
      {R"({"bones": [{"name": "a"}], "skins": 3})", "neither an object nor a list"},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the count of one below belongs to this text alone.
    m_log.clear();
    EXPECT_EQ(nullptr, spine::ReadSkeletonJson(c.json, "bad.json")) << c.json;
    // A fatal check, because the next lines index the first entry.
    ASSERT_EQ(1u, m_log.size()) << c.json;
    EXPECT_NE(std::string::npos, m_log[0].find("bad.json")) << m_log[0];
    EXPECT_NE(std::string::npos, m_log[0].find(c.why)) << m_log[0];
  }
  // Deep nesting has to end in a refusal and not in an exhausted stack.
  std::string deep(100000, '[');
  EXPECT_EQ(nullptr, spine::ReadSkeletonJson(deep, "deep.json"));

  std::vector<spine::AtlasPage> pages;
  // Besides bad values, these cover page names that lead out of the atlas's folder: an absolute
  // path, a climb with "..", a climb hidden behind a subfolder, and a drive letter. The page's
  // file is formed from that folder and the name, so such names are refused.
  for (const char* atlas : {"", "  xy: 1, 2\n", "page.png\nbody\n  xy: a, b\n", "page.png\nsize: 99999999,1\n",
                            "page.png\nbody\n  rotate: sideways\n", "/etc/page.png\n", "../page.png\n",
                            "pics/../../page.png\n", "C:\\page.png\n"}) {
    m_log.clear();
    EXPECT_FALSE(spine::ReadAtlas(atlas, "bad.atlas", pages)) << atlas;
    ASSERT_EQ(1u, m_log.size());
    EXPECT_NE(std::string::npos, m_log[0].find("bad.atlas"));
  }
  // With neither file present the reader returns null.
  EXPECT_EQ(nullptr, spine::ReadSkeletonFiles(m_dir.path() + "/none_PC.json", m_dir.path() + "/none_PC.atlas", 1));
}

}  // namespace
