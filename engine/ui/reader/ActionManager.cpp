// UI action timelines.
#include "engine/ui/reader/ActionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/actions/CCTweenFunction.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/base/CCProtocols.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/tree/CCNode.h"
#include "engine/ui/reader/WholeNumber.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace extension {

namespace {
// Builds UI timelines from a layout's JSON, plays them on widgets and keeps them by file key until
// released. Reading resolves action tags to widgets, sorts key frames into one track per type and
// stores the timelines in the manager's map. While a timeline plays, the scheduler calls its
// update, which turns elapsed seconds into steps and has its nodes apply the interpolated values.
// Listeners are plain pointers, held until stop clears them, so one that goes away must be dropped
// first. Timelines, nodes and bound widgets are held by reference count.
float lerp(float a, float b, float t) { return (1.f - t) * a + t * b; }

CCScheduler* scheduler() { return CCDirector::sharedDirector()->getScheduler(); }

// The widget with the action tag under `root` (the root itself included), pre-order.
ui::Widget* findByActionTag(ui::Widget* root, int tag) {
  if (!root) return nullptr;
  if (root->getActionTag() == tag) return root;
  if (CCArray* children = root->getChildren())
    for (CCObject* object : children->data())
      if (ui::Widget* found = findByActionTag(dynamic_cast<ui::Widget*>(object), tag)) return found;
  return nullptr;
}

template <typename T>
T* made() {
  T* object = new T();
  object->autorelease();
  return object;
}
}  // namespace

// --- frames

float ActionFrame::ease(float t) const {
  switch (m_easingType) {
    case 1: return tweenfunc::sineEaseIn(t);
    case 2: return tweenfunc::sineEaseOut(t);
    case 3: return tweenfunc::sineEaseInOut(t);
    case 4: return tweenfunc::quadEaseIn(t);
    case 5: return tweenfunc::quadEaseOut(t);
    case 6: return tweenfunc::quadEaseInOut(t);
    default: return t;
  }
}

ActionMoveFrame* ActionMoveFrame::create() { return made<ActionMoveFrame>(); }
ActionScaleFrame* ActionScaleFrame::create() { return made<ActionScaleFrame>(); }
ActionFadeFrame* ActionFadeFrame::create() { return made<ActionFadeFrame>(); }

// A null `previous` makes the frame its own start, so the result is its own value. The cast is
// unchecked: `previous` must be a move frame too, which holds because each track carries one frame
// type.
void ActionMoveFrame::apply(CCNode* node, const ActionFrame* previous, float t) const {
  const ActionMoveFrame* from = static_cast<const ActionMoveFrame*>(previous ? previous : this);
  node->setPosition(CCPoint(lerp(from->m_position.x, m_position.x, t), lerp(from->m_position.y, m_position.y, t)));
}

void ActionScaleFrame::apply(CCNode* node, const ActionFrame* previous, float t) const {
  const ActionScaleFrame* from = static_cast<const ActionScaleFrame*>(previous ? previous : this);
  node->setScaleX(lerp(from->m_scaleX, m_scaleX, t));
  node->setScaleY(lerp(from->m_scaleY, m_scaleY, t));
}

void ActionFadeFrame::apply(CCNode* node, const ActionFrame* previous, float t) const {
  // Nodes without colour and opacity support are left as they are.
  CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node);
  if (!rgba) return;
  const ActionFadeFrame* from = static_cast<const ActionFadeFrame*>(previous ? previous : this);
  // Rounds instead of truncating: from 0 to 255 at t = 0.5 the value is 127.5, which becomes 128.
  rgba->setOpacity(
      static_cast<GLubyte>(std::lround(lerp(static_cast<float>(from->m_opacity), static_cast<float>(m_opacity), t))));
}

// --- nodes

ActionNode* ActionNode::create() { return made<ActionNode>(); }

// All the lists exist from the start, also for types that get no frames, so the other methods use
// them without null checks. The reference from `new` is given back in the destructor.
ActionNode::ActionNode() {
  for (CCArray*& list : m_frameLists) {
    list = new CCArray();
  }
}

ActionNode::~ActionNode() {
  CC_SAFE_RELEASE(m_pObject);
  for (CCArray* list : m_frameLists) list->release();
}

void ActionNode::setObject(CCNode* node) {
  // Retaining before releasing keeps the node alive when the same one is set again.
  CC_SAFE_RETAIN(node);
  CC_SAFE_RELEASE(m_pObject);
  m_pObject = node;
}

void ActionNode::addFrame(ActionFrame* frame) {
  // The type is an index into m_frameLists, so a value outside the array is dropped here.
  if (!frame || frame->getFrameType() < 0 || frame->getFrameType() >= kKeyframeMax) return;
  CCArray* list = m_frameLists[frame->getFrameType()];
  unsigned int at = 0;
  // Passes frames of equal index too, so a newcomer lands after them: adding a 5 to 0, 5, 10 puts
  // it at position 2.
  while (at < list->count() &&
         static_cast<ActionFrame*>(list->objectAtIndex(at))->getFrameIndex() <= frame->getFrameIndex())
    ++at;
  list->insertObject(frame, at);
}

CCArray* ActionNode::getFrameList(int type) const {
  return type >= 0 && type < kKeyframeMax ? m_frameLists[type] : nullptr;
}

int ActionNode::getLastFrameIndex() const {
  int last = 0;
  for (CCArray* list : m_frameLists)
    for (CCObject* object : list->data()) last = std::max(last, static_cast<ActionFrame*>(object)->getFrameIndex());
  return last;
}

// Each track is worked out on its own and empty tracks leave their property alone. Without a bound
// node nothing happens, though the node's frames still count towards the timeline's length.
void ActionNode::showAt(float frameTime) const {
  if (!m_pObject) return;
  for (CCArray* list : m_frameLists) {
    if (list->count() == 0) continue;
    // Frames appended by hand may be out of order: walk them by index.
    std::vector<ActionFrame*> frames;
    for (CCObject* object : list->data()) frames.push_back(static_cast<ActionFrame*>(object));
    // The stable sort keeps frames of equal index in list order, so the later one in the list wins
    // once that index is passed.
    std::stable_sort(frames.begin(), frames.end(),
                     [](ActionFrame* a, ActionFrame* b) { return a->getFrameIndex() < b->getFrameIndex(); });
    // Up to and including the first index the first frame holds, with no earlier frame to blend
    // from.
    if (frameTime <= static_cast<float>(frames.front()->getFrameIndex())) {
      frames.front()->apply(m_pObject, nullptr, 1.f);
      continue;
    }
    for (size_t i = 1; i < frames.size(); ++i) {
      const float start = static_cast<float>(frames[i - 1]->getFrameIndex());
      const float end = static_cast<float>(frames[i]->getFrameIndex());
      // Picks the first segment that ends after `frameTime`; past the last frame the final segment
      // is used with t held at 1. With frames at 0 and 10 and a time of 4, t is 0.4, so a linear
      // move from x = 0 to x = 100 shows 40.
      if (frameTime < end || i + 1 == frames.size()) {
        // Two frames on the same index have no span to divide by; t = 1 goes straight to the later
        // one.
        const float t = end > start ? std::min(1.f, std::max(0.f, (frameTime - start) / (end - start))) : 1.f;
        // Easing is skipped at the end so that the frame's exact value is reached whatever the
        // curve's rounding.
        frames[i]->apply(m_pObject, frames[i - 1], t >= 1.f ? 1.f : frames[i]->ease(t));
        break;
      }
    }
    // A lone frame has no segment for the loop above, so it is applied here once its index has
    // passed.
    if (frames.size() == 1) frames.front()->apply(m_pObject, nullptr, 1.f);
  }
}

// --- timelines

ActionObject* ActionObject::create() { return made<ActionObject>(); }

ActionObject::ActionObject() = default;

ActionObject::~ActionObject() {
  if (m_playing) scheduler()->unscheduleUpdateForTarget(this);
  for (ActionNode* node : m_nodes) node->release();
}

void ActionObject::addActionNode(ActionNode* node) {
  if (!node) return;
  node->retain();
  m_nodes.push_back(node);
}

// The longest node decides: a last index of 12 at 0.1 s a step gives 1.2 s. Frame indices count
// from 0, so a first frame at 5 still adds its five steps of waiting.
float ActionObject::getTotalTime() const {
  int last = 0;
  for (ActionNode* node : m_nodes) last = std::max(last, node->getLastFrameIndex());
  return static_cast<float>(last) * m_unitTime;
}

void ActionObject::play() { play(nullptr, nullptr); }

// Playing again while it runs restarts from 0 with the new listener, and the old one is not told.
// A pause is lifted as well.
void ActionObject::play(CCObject* target, SEL_ActionObjectEvent callback) {
  m_pTarget = target;
  m_pfnCallback = callback;
  m_elapsed = 0.f;
  m_paused = false;
  // update reads these flags by node position, so they are sized to the nodes present now.
  m_nodeDone.assign(m_nodes.size(), false);
  // The first key frames show at once.
  for (ActionNode* node : m_nodes) node->showAt(0.f);
  // Already scheduled when it is playing, so a restart does not register a second time.
  if (!m_playing) scheduler()->scheduleUpdateForTarget(this, 0, false);
  m_playing = true;
}

// No callback is made. The elapsed time and the shown values stay, but there is no continuing from
// here: play starts over, while pause and resume keep the place.
void ActionObject::stop() {
  if (m_playing) scheduler()->unscheduleUpdateForTarget(this);
  m_playing = false;
  m_pTarget = nullptr;
  m_pfnCallback = nullptr;
}

void ActionObject::jumpToEnd() {
  // Stopping first clears the listener, so a jump to the end reports neither the nodes nor the
  // end.
  stop();
  for (ActionNode* node : m_nodes) node->showAt(static_cast<float>(node->getLastFrameIndex()));
}

void ActionObject::update(float dt) {
  if (!m_playing || m_paused) return;
  m_elapsed += dt;
  // Elapsed seconds become steps: 0.25 s at 0.1 s a step is 2.5. A unit time of 0 gives a huge
  // step count, so every node reaches its last frame in the first update.
  const float frameTime = m_unitTime > 0 ? m_elapsed / m_unitTime : 1e9f;
  retain();  // a callback may drop this timeline
  // m_playing is tested on each round because a callback may stop the timeline, and then the
  // remaining nodes are left untouched.
  for (size_t i = 0; i < m_nodes.size() && m_playing; ++i) {
    ActionNode* node = m_nodes[i];
    const float last = static_cast<float>(node->getLastFrameIndex());
    // Held at the node's own last frame, so shorter nodes keep their end value while longer ones
    // go on.
    node->showAt(std::min(frameTime, last));
    // The flag limits the report to one per node in each run. The node passed on is null when no
    // widget was bound.
    if (!m_nodeDone[i] && frameTime >= last) {
      m_nodeDone[i] = true;
      if (m_pTarget && m_pfnCallback) (m_pTarget->*m_pfnCallback)(this, node->getObject(), true);
    }
  }
  // A timeline without nodes passes this test at once and finishes in its first update.
  if (m_playing && std::all_of(m_nodeDone.begin(), m_nodeDone.end(), [](bool done) { return done; })) finish();
  release();
}

void ActionObject::finish() {
  // A looping timeline never sends the closing call with false; its per-node reports come again
  // each round. Time past the end is dropped, not carried into the next round.
  if (m_loop) {
    m_elapsed = 0.f;
    m_nodeDone.assign(m_nodes.size(), false);
    return;
  }
  // Copied because stop clears both. Calling after stop lets the callback play this timeline again
  // and have it scheduled anew.
  CCObject* target = m_pTarget;
  SEL_ActionObjectEvent callback = m_pfnCallback;
  stop();
  if (target && callback) (target->*callback)(this, nullptr, false);
}

// --- the manager

namespace {
ActionManager* g_actionManager = nullptr;
}  // namespace

ActionManager* ActionManager::shareManager() {
  if (!g_actionManager) g_actionManager = new ActionManager();
  return g_actionManager;
}

// Drops the manager with its timelines; the next shareManager call makes an empty one.
void ActionManager::purge() { CC_SAFE_RELEASE_NULL(g_actionManager); }

ActionManager::~ActionManager() { releaseActions(); }

// Both slash kinds count: "ui/Shop.json" and "ui\Shop.json" give "Shop.json", so equal names in
// different folders share one key. A key passed in again comes back unchanged.
std::string ActionManager::keyOf(const char* fileName) {
  const std::string name = fileName ? fileName : "";
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Timelines are appended to those already under the key, and lookups by name return the earliest,
// so reading a layout anew needs releaseActionsByFile first if the new ones are to be found.
void ActionManager::initWithDictionary(const char* fileName, const rapidjson::Value& animation, ui::Widget* root) {
  if (!animation.IsObject()) return;
  auto list = animation.FindMember("actionlist");
  if (list == animation.MemberEnd() || !list->value.IsArray()) return;
  // A missing key and a value that is not a number both give the fallback.
  auto number = [](const rapidjson::Value& o, const char* key, double fallback) {
    auto it = o.FindMember(key);
    return it != o.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
  };
  auto whole = [&number](const rapidjson::Value& o, const char* key, int fallback) {
    return WholeNumberOr(number(o, key, fallback), fallback);
  };
  for (const auto& a : list->value.GetArray()) {
    if (!a.IsObject()) continue;
    ActionObject* action = ActionObject::create();
    auto name = a.FindMember("name");
    if (name != a.MemberEnd() && name->value.IsString()) action->setName(name->value.GetString());
    auto loop = a.FindMember("loop");
    action->setLoop(loop != a.MemberEnd() && loop->value.IsBool() && loop->value.GetBool());
    action->setUnitTime(static_cast<float>(number(a, "unittime", 0.1)));
    auto nodes = a.FindMember("actionnodelist");
    if (nodes != a.MemberEnd() && nodes->value.IsArray()) {
      for (const auto& n : nodes->value.GetArray()) {
        if (!n.IsObject()) continue;
        ActionNode* node = ActionNode::create();
        node->setActionTag(whole(n, "ActionTag", 0));
        node->setObject(findByActionTag(root, node->getActionTag()));
        auto frames = n.FindMember("actionframelist");
        if (frames != n.MemberEnd() && frames->value.IsArray()) {
          for (const auto& f : frames->value.GetArray()) {
            if (!f.IsObject()) continue;
            const double index = number(f, "frameid", 0);
            // The test is written as a negation so that NaN fails it too. What passes fits an int,
            // and the cast below cuts fractions: 2.7 becomes 2.
            if (!(index >= 0 && index <= 1e6)) continue;
            const int easing = whole(f, "tweenType", 0);
            // Gives every frame made from this entry the same index and easing; each goes to the
            // track of its type.
            auto add = [&](ActionFrame* frame) {
              frame->setFrameIndex(static_cast<int>(index));
              frame->setEasingType(easing);
              node->addFrame(frame);
            };
            // The x key alone decides: an entry with only "positiony" makes no move frame, while
            // one with only "positionx" gets y = 0.
            if (f.HasMember("positionx")) {
              ActionMoveFrame* m = ActionMoveFrame::create();
              m->setPosition(CCPoint(static_cast<float>(number(f, "positionx", 0)),
                                     static_cast<float>(number(f, "positiony", 0))));
              add(m);
            }
            if (f.HasMember("scalex")) {
              ActionScaleFrame* s = ActionScaleFrame::create();
              s->setScaleX(static_cast<float>(number(f, "scalex", 1)));
              s->setScaleY(static_cast<float>(number(f, "scaley", 1)));
              add(s);
            }
            if (f.HasMember("opacity")) {
              ActionFadeFrame* o = ActionFadeFrame::create();
              // Limited while still a double, so the cast to int cannot overflow: 300 becomes 255.
              o->setOpacity(static_cast<int>(std::max(0.0, std::min(255.0, number(f, "opacity", 255)))));
              add(o);
            }
          }
        }
        action->addActionNode(node);
      }
    }
    addActionObject(fileName, action);
  }
}

// Takes one reference for each call, given back when the file's timelines are released.
void ActionManager::addActionObject(const char* fileName, ActionObject* action) {
  if (!action) return;
  action->retain();
  m_actions[keyOf(fileName)].push_back(action);
}

ActionObject* ActionManager::getActionByName(const char* fileName, const char* actionName) {
  auto it = m_actions.find(keyOf(fileName));
  if (it == m_actions.end() || !actionName) return nullptr;
  for (ActionObject* action : it->second)
    if (std::string(action->getName()) == actionName) return action;
  return nullptr;
}

ActionObject* ActionManager::playActionByName(const char* fileName, const char* actionName) {
  return playActionByName(fileName, actionName, nullptr, nullptr);
}

// The listener is replaced on each play; the shorter overload passes null and so plays without
// reports.
ActionObject* ActionManager::playActionByName(const char* fileName, const char* actionName, CCObject* target,
                                              SEL_ActionObjectEvent callback) {
  ActionObject* action = getActionByName(fileName, actionName);
  if (action) action->play(target, callback);
  return action;
}

std::string ActionManager::findFileOfAction(const char* actionName) const {
  if (!actionName) return std::string();
  for (const auto& entry : m_actions)
    for (const ActionObject* action : entry.second)
      if (std::string(action->getName()) == actionName) return entry.first;
  return std::string();
}

void ActionManager::stopActionsByFile(const char* fileName) {
  auto it = m_actions.find(keyOf(fileName));
  if (it == m_actions.end()) return;
  // The timelines stay stored and can be played again. stop calls no listener, so nothing can
  // change the list during this walk.
  for (ActionObject* action : it->second) action->stop();
}

// Meant to be called while the listener still exists, since timelines hold its bare pointer and
// would otherwise go on calling it.
void ActionManager::stopActionsReportingTo(CCObject* target) {
  if (!target) return;
  for (auto& entry : m_actions)
    for (ActionObject* action : entry.second)
      if (action->getTarget() == target) action->stop();
}

void ActionManager::releaseActionsByFile(const char* fileName) {
  auto it = m_actions.find(keyOf(fileName));
  if (it == m_actions.end()) return;
  std::vector<ActionObject*> actions;
  // The list leaves the map before anything is released, so code run by a destructor finds the map
  // already without this file.
  actions.swap(it->second);
  m_actions.erase(it);
  for (ActionObject* action : actions) {
    // Someone else may hold a reference, so release alone might not end the playing.
    action->stop();
    action->release();
  }
}

void ActionManager::releaseActions() {
  while (!m_actions.empty()) {
    // The key is copied because the call erases the map entry that holds it. Stored keys contain
    // no slash, so keyOf returns them unchanged, the entry is found and the loop ends.
    const std::string key = m_actions.begin()->first;
    releaseActionsByFile(key.c_str());
  }
}

}  // namespace extension
}  // namespace cocos2d
