// Timeline documents: properties at engine times, completion after each pass, key-frame
// callbacks once each, missing sequences, stop, and malformed documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/director/CCDirector.h"
#include "engine/extension/ccb/CCBAnimationManager.h"
#include "engine/extension/ccb/CCBReader.h"
#include "engine/extension/ccb/CCNodeLoader.h"
#include "engine/extension/ccb/CCNodeLoaderLibrary.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Stamps each callback with the director's frame count, so a test can check the order, the number
// of calls and the frame each one came in.
class EffectLog : public CCObject {
public:
  void onBoom() { log.push_back("boom@" + std::to_string(CCDirector::sharedDirector()->getTotalFrames())); }
  void onDone() { log.push_back("done@" + std::to_string(CCDirector::sharedDirector()->getTotalFrames())); }
  std::vector<std::string> log;
};

// Two sequences: "fly" (0.5 s, moves and fades the plane, a callback at 0.25 s) and "hide".
const char* kDocument = R"({
  "root": { "class": "CCNode", "name": "effect", "children": [
    { "class": "CCLayerColor", "name": "plane", "position": [0, 0],
      "tracks": [
        { "sequence": 0, "property": "position",
          "keyframes": [ { "time": 0, "value": [0, 0] }, { "time": 0.5, "value": [100, 50] } ] },
        { "sequence": 0, "property": "opacity",
          "keyframes": [ { "time": 0, "value": 255, "easing": 0 }, { "time": 0.25, "value": 0 } ] },
        { "sequence": 1, "property": "visible",
          "keyframes": [ { "time": 0, "value": true }, { "time": 0.125, "value": false } ] },
        { "sequence": 1, "property": "scale",
          "keyframes": [ { "time": 0, "value": [1, 1] }, { "time": 0.125, "value": [2, 4] } ] } ] } ] },
  "sequences": [
    { "name": "fly", "id": 0, "duration": 0.5, "callbacks": [ { "time": 0.25, "name": "onBoom" } ] },
    { "name": "hide", "id": 1, "duration": 0.125 } ] })";

class CCBReaderTest : public enginetest::EngineFixture {
protected:
  // The shared loader library goes before the fixture's own teardown, so that no test starts with
  // the library of the one before it.
  void TearDown() override {
    CCNodeLoaderLibrary::purgeSharedCCNodeLoaderLibrary();
    EngineFixture::TearDown();
  }
};

TEST_F(CCBReaderTest, SequencesDriveThePropertiesAndCallBackOnceEach) {
  CCBReader* reader = new CCBReader(nullptr);
  CCNode* root = reader->readNodeGraphFromString(kDocument, "image/CCB/CCBEffect/plane.ccbi");
  ASSERT_NE(root, nullptr);
  // The test holds its own reference while the main loop turns, and gives it back at the end.
  root->retain();
  CCBAnimationManager* manager = reader->getAnimationManager();
  ASSERT_NE(manager, nullptr);
  // Code that has only the root node can reach its animation manager through the user object.
  EXPECT_EQ(root->getUserObject(), manager);
  EXPECT_FLOAT_EQ(manager->getSequenceDuration("fly"), 0.5f);
  CCLayerColor* plane = static_cast<CCLayerColor*>(root->getChildByName("plane"));
  ASSERT_NE(plane, nullptr);

  EffectLog* log = new EffectLog();
  // The key joins the sequence's id and the callback's name: "fly" has id 0, and its callback at
  // 0.25 s is named onBoom.
  manager->setCallFunc(CCCallFunc::create(log, callfunc_selector(EffectLog::onBoom)), "0:onBoom");
  manager->setAnimationCompletedCallback(log, callfunc_selector(EffectLog::onDone));
  // Frames are compared relative to this count. Steps of 0.125, 0.125 and 0.25 s reach the
  // callback's 0.25 s on the second turn and the end at 0.5 s on the third, hence start + 2 and
  // start + 3.
  const unsigned int start = director()->getTotalFrames();
  manager->runAnimationsForSequenceNamed("fly");
  EXPECT_STREQ(manager->getRunningSequenceName(), "fly");
  director()->mainLoop(0.125f);
  // 0.125 s is a quarter of the 0.5 s between the key frames, so the plane is a quarter of the way
  // to (100, 50).
  EXPECT_EQ(plane->getPosition(), ccp(25, 12.5f));
  // The first opacity key has easing 0, which steps instead of blending: 255 stays until the key
  // at 0.25 s sets 0.
  EXPECT_EQ(plane->getOpacity(), 255) << "held until the next key frame";
  director()->mainLoop(0.125f);
  EXPECT_EQ(plane->getOpacity(), 0);
  director()->mainLoop(0.25f);
  EXPECT_EQ(plane->getPosition(), ccp(100, 50));
  // One turn more than the sequence needs, to show that a finished sequence does not report its
  // completion again.
  director()->mainLoop(0.25f);
  EXPECT_EQ(log->log,
            (std::vector<std::string>{"boom@" + std::to_string(start + 2), "done@" + std::to_string(start + 3)}));
  EXPECT_EQ(manager->getRunningSequenceName(), nullptr);

  // Another pass: the callbacks again, once each.
  manager->runAnimationsForSequenceNamed("fly", true);
  EXPECT_EQ(plane->getPosition(), ccp(0, 0)) << "the start flag shows the first frames at once";
  // A single step of 1 s passes both the callback at 0.25 s and the end at 0.5 s. Each must still
  // fire, and just once, which takes the log from 2 entries to 4.
  director()->mainLoop(1.f);
  EXPECT_EQ(log->log.size(), 4u);

  manager->runAnimationsForSequenceNamed("hide");
  // Half of the 0.125 s sequence: the visible track holds true until its second key, while scale y
  // blends from 1 to 4 and stands at 1 + 3 * 0.5 = 2.5.
  director()->mainLoop(0.0625f);
  EXPECT_TRUE(plane->isVisible());
  EXPECT_FLOAT_EQ(plane->getScaleY(), 2.5f);
  manager->stop();
  EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
  // Long enough to pass the key at 0.125 s that would hide the plane, had the sequence gone on.
  director()->mainLoop(1.f);
  EXPECT_TRUE(plane->isVisible()) << "stopped before the key frame";
  manager->runAnimationsForSequenceNamed("missing");
  EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
  root->release();
  reader->release();
  log->release();
}

TEST_F(CCBReaderTest, AutoPlayAndChainedSequences) {
  const std::string doc = R"({"root":{"class":"CCNodeRGBA2","name":"r"},"sequences":[]})";
  CCBReader* reader = new CCBReader(nullptr);
  EXPECT_EQ(reader->readNodeGraphFromString(doc, "bad.ccbi"), nullptr) << "unknown class";
  const std::string chained = R"({"root":{"class":"CCNode","tracks":[
      {"sequence":0,"property":"rotation","keyframes":[{"time":0,"value":0},{"time":0.25,"value":90}]},
      {"sequence":1,"property":"rotation","keyframes":[{"time":0,"value":90},{"time":0.25,"value":180}]}]},
    "sequences":[{"name":"a","id":0,"duration":0.25,"autoPlay":true,"chainedId":1},
                 {"name":"b","id":1,"duration":0.25}]})";
  // The reader that has just refused a document is used again, so a failed read must leave it fit
  // for the next one.
  CCNode* root = reader->readNodeGraphFromString(chained, "chain.ccbi");
  ASSERT_NE(root, nullptr);
  root->retain();
  // Nothing was asked to run: autoPlay starts "a" during the read itself.
  EXPECT_STREQ(reader->getAnimationManager()->getRunningSequenceName(), "a");
  // Ends "a" exactly. Its last value, 90, is in place and the chained "b" is already the running
  // sequence after the same turn; "b" starts from 90 too, so the rotation does not jump.
  director()->mainLoop(0.25f);
  EXPECT_FLOAT_EQ(root->getRotation(), 90);
  EXPECT_STREQ(reader->getAnimationManager()->getRunningSequenceName(), "b");
  director()->mainLoop(0.25f);
  EXPECT_FLOAT_EQ(root->getRotation(), 180);
  root->release();
  reader->release();
}

// Whole numbers (tags, sequence ids, easings) beyond an int take their defaults instead of a
// conversion the language leaves undefined; those within one are read exactly. Tracks and
// sequences that are no objects name nothing and are skipped.
TEST_F(CCBReaderTest, WholeNumbersBeyondAnIntTakeTheirDefaults) {
  // 3e9, 5e9 and the larger numbers lie beyond an int's 2147483647. The child's 16777217 is 2^24 +
  // 1, the first whole number a float cannot hold, so reading it by way of a float would give
  // 16777216.
  const std::string doc = R"({"root":{"class":"CCNode","tag":1e300,"children":[{"class":"CCNode","tag":16777217}],
      "tracks":[7,{"sequence":3e9,"property":"rotation",
                 "keyframes":[{"time":0,"value":0,"easing":-1e20},{"time":0.25,"value":90}]}]},
    "sequences":[-1.5e308,"b",[],{"name":"a","id":1e39,"duration":0.25,"autoPlay":true,"chainedId":5e9}]})";
  CCBReader* reader = new CCBReader(nullptr);
  CCNode* root = reader->readNodeGraphFromString(doc, "wide.ccbi");
  ASSERT_NE(root, nullptr);
  root->retain();
  // -1 is the tag's default, taken because 1e300 does not fit.
  EXPECT_EQ(root->getTag(), -1);
  ASSERT_EQ(root->getChildrenCount(), 1u);
  EXPECT_EQ(static_cast<CCNode*>(root->getChildren()->objectAtIndex(0))->getTag(), 16777217);
  // The track and the sequence both fell back to id 0, so they meet; no chained sequence.
  EXPECT_STREQ(reader->getAnimationManager()->getRunningSequenceName(), "a");
  director()->mainLoop(0.25f);
  EXPECT_FLOAT_EQ(root->getRotation(), 90);
  director()->mainLoop(0.25f);
  // The chainedId of 5e9 also fell back to its default, so nothing follows "a" once it ends.
  EXPECT_EQ(reader->getAnimationManager()->getRunningSequenceName(), nullptr);
  root->release();
  reader->release();
}

TEST_F(CCBReaderTest, MalformedDocumentsAreRefused) {
  std::string deep = R"({"class":"CCNode"})";
  // Each turn wraps the document in one more node, which gives 71 nodes inside one another:
  // well-formed JSON with a known class throughout, refused for its depth alone.
  for (int i = 0; i < 70; ++i) deep = R"({"class":"CCNode","children":[)" + deep + "]}";
  const std::string kBad[] = {
      "", "not json", "[]", R"({"sequences":[]})", R"({"root":{"class":"Nope"}})", R"({"root":)" + deep + "}"};
  CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
  for (const std::string& doc : kBad)
    EXPECT_EQ(reader->readNodeGraphFromString(doc, "bad.ccbi"), nullptr) << doc.substr(0, 40);
  // A file that cannot be found under the root path gives null as well, like a document that
  // cannot be read.
  reader->setCCBRootPath("image/CCB/");
  EXPECT_EQ(reader->readNodeGraphFromFile("missing.ccbi"), nullptr);
  reader->release();
}

// The log sink is a plain function and can carry no state, so it finds the test's list through
// this pointer. While it is null, lines are dropped.
std::vector<std::string>* g_logLines = nullptr;
void KeepLogLine(const char* line) {
  if (g_logLines) g_logLines->push_back(line);
}

// Documents nested past the reader's bound are refused, by name, before RapidJSON's recursive
// parse (and free) can overflow the stack.
TEST_F(CCBReaderTest, DeeplyNestedDocumentsAreRefusedByName) {
  // Built by appending, since wrapping the string 300000 times would copy the whole of it on each
  // turn.
  std::string deepObject;
  for (int i = 0; i < 300000; ++i) deepObject += R"({"class":"CCNode","children":[)";
  deepObject += R"({"class":"CCNode"})";
  for (int i = 0; i < 300000; ++i) deepObject += "]}";
  // The first is nothing but opening brackets, never closed; the second is complete, with objects
  // and arrays in turn. Both must be turned away for their depth.
  const std::string kDocs[] = {std::string(300000, '['), R"({"root":)" + deepObject + "}"};
  std::vector<std::string> lines;
  g_logLines = &lines;
  const CCLogSink previous = CCSetLogSink(KeepLogLine);
  CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
  for (const std::string& doc : kDocs) {
    // Cleared for each document, so that the count below is of that document's lines alone.
    lines.clear();
    EXPECT_EQ(reader->readNodeGraphFromString(doc, "deep.ccbi"), nullptr) << doc.substr(0, 40);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("deep.ccbi is refused"), std::string::npos) << lines[0];
  }
  reader->release();
  CCSetLogSink(previous);
  g_logLines = nullptr;
}

TEST_F(CCBReaderTest, AChildRemovedWhileItsSequencePlaysIsStillSafeToAnimate) {
  const std::string doc = R"({"root":{"class":"CCNode","children":[{"class":"CCNode","name":"wing","tracks":[
      {"sequence":0,"property":"position","keyframes":[{"time":0,"value":[0,0]},{"time":1,"value":[100,0]}]}]}]},
    "sequences":[{"name":"fly","id":0,"duration":1}]})";
  CCBReader* reader = new CCBReader(nullptr);
  CCNode* root = reader->readNodeGraphFromString(doc, "wing.ccbi");
  ASSERT_NE(root, nullptr);
  root->retain();
  CCBAnimationManager* manager = reader->getAnimationManager();
  manager->runAnimationsForSequenceNamed("fly");
  // A quarter into the 1 s sequence, so the wing's track is still being driven when the wing
  // leaves the tree.
  director()->mainLoop(0.25f);
  // The effect's owner drops the child in the middle of the pass: the tree's reference goes.
  root->getChildByName("wing")->removeFromParentAndCleanup(true);
  director()->mainLoop(0.25f);
  // Brings the pass to 1.5 s, past its end: it must finish normally although the node of its one
  // track has left the tree.
  director()->mainLoop(1.f);
  EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
  // A new pass must also cope with the track of the removed wing.
  manager->runAnimationsForSequenceNamed("fly");
  director()->mainLoop(0.5f);
  // "fly" is only half done here, so the root and the reader are let go in the middle of a pass.
  root->release();
  reader->release();
  // One more turn after the releases, in which nothing may still reach for the freed nodes.
  director()->mainLoop(0.5f);
}

}  // namespace
