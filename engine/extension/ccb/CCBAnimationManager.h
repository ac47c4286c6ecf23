// Runs the timelines of a timeline document: named sequences of key frames on the nodes of
// the document's tree, by engine time. A sequence may chain to another when it ends; the
// completion target hears about every finished pass; key-frame callbacks are looked up by
// "<type>:<name>" (type 0: the document's own callbacks). The manager retains the nodes its
// tracks animate, but for the root, which holds the manager: a node removed from the tree while
// its sequence plays goes on being animated, off the tree, until the manager goes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"
#include "engine/core/base/ccTypes.h"

namespace cocos2d {

class CCCallFunc;
class CCNode;
class CCSpriteFrame;

namespace extension {

// One key frame of a property track.
struct CCBKeyframe {
  float time = 0;
  // Easing to the next frame: 0 instant (hold), 1 linear, 2 ease in, 3 ease out, 4 in-out.
  int easing = 1;
  float values[3] = {0, 0, 0};  // position x y, scale x y, rotation, opacity, colour r g b, visible
  std::string frameName;        // sprite frame
};

enum CCBProperty {
  kCCBPropertyPosition,
  kCCBPropertyScale,
  kCCBPropertyRotation,
  kCCBPropertyOpacity,
  kCCBPropertyColor,
  kCCBPropertyVisible,
  kCCBPropertyDisplayFrame,
};

struct CCBTrack {
  CCNode* node = nullptr;  // kept alive by the manager that runs the track (CCBAnimationManager)
  CCBProperty property = kCCBPropertyPosition;
  std::vector<CCBKeyframe> keyframes;  // in time order
};

struct CCBCallbackKey {
  float time;
  std::string key;  // "<type>:<name>"
};

class CCBSequence {
public:
  std::string name;
  int id = 0;
  float duration = 0;
  int chainedId = -1;
  std::vector<CCBTrack> tracks;
  std::vector<CCBCallbackKey> callbacks;  // in time order
};

class CCBAnimationManager : public CCObject {
public:
  CCBAnimationManager();
  ~CCBAnimationManager() override;

  void setRootNode(CCNode* root);
  CCNode* getRootNode() const { return m_pRootNode; }
  void addSequence(const CCBSequence& sequence);
  const std::vector<CCBSequence>& getSequences() const { return m_sequences; }
  void setAutoPlaySequenceId(int id) { m_autoPlaySequenceId = id; }
  int getAutoPlaySequenceId() const { return m_autoPlaySequenceId; }
  // -1 when unknown.
  int getSequenceId(const char* name) const;
  // Seconds; 0 when unknown.
  float getSequenceDuration(const char* name) const;

  // Runs the sequence from its start; a missing name is logged and changes nothing. With
  // the start flag (an addition of this engine build) the sequence's first frames show at
  // once, before the next step.
  void runAnimationsForSequenceNamed(const char* name);
  void runAnimationsForSequenceNamed(const char* name, bool start);
  void runAnimationsForSequenceIdTweenDuration(int id, float tweenDuration);
  const char* getRunningSequenceName() const;
  bool isRunning() const { return m_pRunning != nullptr; }
  // Stops and clears the running sequence (an addition of this engine build).
  void stop();
  // Called after every finished pass of a sequence (an addition of this engine build).
  void setAnimationCompletedCallback(CCObject* target, SEL_CallFunc callback);
  // A callback for key frames naming `callbackNamed` ("%d:%s" of type and name); retained.
  void setCallFunc(CCCallFunc* callFunc, const std::string& callbackNamed);
  CCCallFunc* getCallFunc(const std::string& callbackNamed) const;

  void update(float dt) override;

private:
  const CCBSequence* find(int id) const;
  void start(const CCBSequence* sequence);
  void showAt(const CCBSequence& sequence, float time);

  CCNode* m_pRootNode = nullptr;      // not retained: it holds the manager
  std::vector<CCNode*> m_trackNodes;  // retained: every other node a track animates
  std::vector<CCBSequence> m_sequences;
  int m_autoPlaySequenceId = -1;
  const CCBSequence* m_pRunning = nullptr;
  float m_elapsed = 0;
  size_t m_nextCallback = 0;
  bool m_scheduled = false;
  CCObject* m_pCompletedTarget = nullptr;  // not retained
  SEL_CallFunc m_pfnCompleted = nullptr;
  std::map<std::string, CCCallFunc*> m_callFuncs;  // retained
};

}  // namespace extension
}  // namespace cocos2d
