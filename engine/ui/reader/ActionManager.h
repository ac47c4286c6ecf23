// UI actions of layouts: named timelines of key frames (move, scale, fade) on the widgets of
// a layout, found by action tag. A timeline's steps last its unit time each; the first key
// frame of a track applies at once, each later one changes the value from the previous
// frame's over the steps between them, shaped by the later frame's easing (0 linear, 1 sine
// in, 2 sine out, 3 sine in-out, 4 quadratic in, 5 quadratic out, 6 quadratic in-out).
// Timelines run by engine time. In a layout file:
//   "animation": { "actionlist": [ { "name": "Panel_show", "loop": false, "unittime": 0.1,
//     "actionnodelist": [ { "ActionTag": 12, "actionframelist": [
//       { "frameid": 0, "positionx": 0, "positiony": 0, "scalex": 1, "scaley": 1,
//         "opacity": 255, "tweenType": 2 } ] } ] } ] }
// A frame entry gives a move frame when it has "positionx", a scale frame with "scalex",
// a fade frame with "opacity".
#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCArray;
class CCNode;

namespace ui {
class Widget;
}

namespace extension {

enum FrameType {
  kKeyframeMove = 0,
  kKeyframeScale = 1,
  kKeyframeRotate = 2,
  kKeyframeTint = 3,
  kKeyframeFade = 4,
  kKeyframeMax = 5,
};

class ActionFrame : public CCObject {
public:
  void setFrameIndex(int index) { m_frameIndex = index; }
  int getFrameIndex() const { return m_frameIndex; }
  void setEasingType(int type) { m_easingType = type; }
  int getEasingType() const { return m_easingType; }
  int getFrameType() const { return m_frameType; }
  // Applies the value reached `t` (0 to 1, eased) of the way from `previous` to this frame.
  virtual void apply(CCNode* node, const ActionFrame* previous, float t) const = 0;
  float ease(float t) const;

protected:
  explicit ActionFrame(int type) : m_frameType(type) {}

private:
  int m_frameIndex = 0;
  int m_easingType = 0;
  int m_frameType;
};

class ActionMoveFrame : public ActionFrame {
public:
  static ActionMoveFrame* create();
  ActionMoveFrame() : ActionFrame(kKeyframeMove) {}
  void setPosition(const CCPoint& position) { m_position = position; }
  const CCPoint& getPosition() const { return m_position; }
  void apply(CCNode* node, const ActionFrame* previous, float t) const override;

private:
  CCPoint m_position;
};

class ActionScaleFrame : public ActionFrame {
public:
  static ActionScaleFrame* create();
  ActionScaleFrame() : ActionFrame(kKeyframeScale) {}
  void setScaleX(float scale) { m_scaleX = scale; }
  void setScaleY(float scale) { m_scaleY = scale; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  void apply(CCNode* node, const ActionFrame* previous, float t) const override;

private:
  float m_scaleX = 1.f, m_scaleY = 1.f;
};

class ActionFadeFrame : public ActionFrame {
public:
  static ActionFadeFrame* create();
  ActionFadeFrame() : ActionFrame(kKeyframeFade) {}
  void setOpacity(int opacity) { m_opacity = opacity < 0 ? 0 : opacity > 255 ? 255 : opacity; }
  int getOpacity() const { return m_opacity; }
  void apply(CCNode* node, const ActionFrame* previous, float t) const override;

private:
  int m_opacity = 255;
};

// One widget's tracks.
class ActionNode : public CCObject {
public:
  static ActionNode* create();
  ActionNode();
  ~ActionNode() override;

  void setActionTag(int tag) { m_actionTag = tag; }
  int getActionTag() const { return m_actionTag; }
  // The node the tracks move (retained).
  void setObject(CCNode* node);
  CCNode* getObject() const { return m_pObject; }
  // Adds a frame to the track of its type, kept in frame-index order.
  void addFrame(ActionFrame* frame);
  // The frames of one type (the list the program's helpers append to).
  CCArray* getFrameList(int type) const;
  // The last frame index of any track.
  int getLastFrameIndex() const;
  // Shows the tracks' values at `frameTime` (in steps; fractions between frames).
  void showAt(float frameTime) const;

private:
  int m_actionTag = 0;
  CCNode* m_pObject = nullptr;
  CCArray* m_frameLists[kKeyframeMax] = {};
};

class ActionObject;
// (timeline, node, node done): once per finished node with true, once at the end with false.
typedef void (CCObject::*SEL_ActionObjectEvent)(ActionObject*, CCNode*, bool);
#define actionobjecteventselector(_SELECTOR) static_cast<cocos2d::extension::SEL_ActionObjectEvent>(&_SELECTOR)

class ActionObject : public CCObject {
public:
  static ActionObject* create();
  ActionObject();
  ~ActionObject() override;

  void setName(const char* name) { m_name = name ? name : ""; }
  const char* getName() const { return m_name.c_str(); }
  void setLoop(bool loop) { m_loop = loop; }
  bool getLoop() const { return m_loop; }
  void setUnitTime(float time) { m_unitTime = time > 0 ? time : 0.f; }
  float getUnitTime() const { return m_unitTime; }
  void addActionNode(ActionNode* node);
  const std::vector<ActionNode*>& getActionNodes() const { return m_nodes; }
  // Seconds from the first to the last frame.
  float getTotalTime() const;

  void play();
  void play(CCObject* target, SEL_ActionObjectEvent callback);
  void pause() { m_paused = true; }
  void resume() { m_paused = false; }
  // Stops where it is and forgets the listener.
  void stop();
  // Stops and shows the last frame of every track.
  void jumpToEnd();
  bool isPlaying() const { return m_playing; }
  float getElapsed() const { return m_elapsed; }
  // The listener told of the frames and the end; null when none.
  CCObject* getTarget() const { return m_pTarget; }
  void update(float dt) override;

private:
  void finish();

  std::string m_name;
  bool m_loop = false;
  float m_unitTime = 0.1f;
  std::vector<ActionNode*> m_nodes;  // retained
  std::vector<bool> m_nodeDone;
  bool m_playing = false;
  bool m_paused = false;
  float m_elapsed = 0.f;
  CCObject* m_pTarget = nullptr;  // not retained
  SEL_ActionObjectEvent m_pfnCallback = nullptr;
};

// The timelines of every layout read, by file key (the file name after its last "/").
class ActionManager : public CCObject {
public:
  static ActionManager* shareManager();
  static void purge();

  // Reads the "animation" part of a layout; widgets are found under `root` by action tag.
  void initWithDictionary(const char* fileName, const rapidjson::Value& animation, ui::Widget* root);
  void addActionObject(const char* fileName, ActionObject* action);
  // Null when the layout has no such timeline.
  ActionObject* getActionByName(const char* fileName, const char* actionName);
  ActionObject* playActionByName(const char* fileName, const char* actionName);
  ActionObject* playActionByName(const char* fileName, const char* actionName, CCObject* target,
                                 SEL_ActionObjectEvent callback);
  // The key of the first layout (in key order) that has a timeline of that name; "" for none.
  std::string findFileOfAction(const char* actionName) const;
  // Stops every timeline of the layout where it is; each forgets its listener.
  void stopActionsByFile(const char* fileName);
  // Stops every timeline, of any layout, that reports to the listener (one that goes away).
  void stopActionsReportingTo(CCObject* target);
  // Stops and drops every timeline of the layout.
  void releaseActionsByFile(const char* fileName);
  void releaseActions();

  static std::string keyOf(const char* fileName);

private:
  ActionManager() = default;
  ~ActionManager() override;

  std::map<std::string, std::vector<ActionObject*>> m_actions;  // retained
};

}  // namespace extension
}  // namespace cocos2d
