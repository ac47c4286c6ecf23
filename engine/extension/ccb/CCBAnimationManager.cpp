// Timeline document sequences.
#include "engine/extension/ccb/CCBAnimationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCTweenFunction.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/base/CCProtocols.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/tree/CCNode.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCSpriteFrameCache.h"

namespace cocos2d {
namespace extension {

namespace {
// Plays named key-frame sequences on nodes. The run methods find a sequence by name or id and hand
// it to start, which resets the clock and registers for the scheduler's updates. From then on
// update advances the clock, has showAt work out each track's value for that time and apply write
// it to the node, fires the key-frame callbacks that are due, and finally chains to another
// sequence or ends. The running sequence, elapsed time and next callback index are shared by all
// of this, and a callback may change them in the middle of an update.
CCScheduler* scheduler() { return CCDirector::sharedDirector()->getScheduler(); }

// Shapes the progress t between two key frames; the easing comes from the earlier one. An unlisted
// number plays as linear.
float eased(int easing, float t) {
  switch (easing) {
    case 0: return 0.f;  // hold until the next frame
    case 2: return tweenfunc::quadEaseIn(t);
    case 3: return tweenfunc::quadEaseOut(t);
    case 4: return tweenfunc::quadEaseInOut(t);
    default: return t;
  }
}

// Clamps before rounding, since an eased or mistyped value may fall outside a byte. Halfway from 0
// to 255 is 127.5, which becomes 128.
GLubyte byte(float v) { return static_cast<GLubyte>(std::lround(std::max(0.f, std::min(255.f, v)))); }

// Writes one property at progress t between two key frames. At t of 1 or more the target's values
// are taken as they are, so a finished step lands exactly on them with no rounding left from the
// blend.
void apply(CCNode* node, CCBProperty property, const CCBKeyframe& from, const CCBKeyframe& to, float t) {
  const auto mix = [&](int i) {
    return t >= 1.f ? to.values[i] : from.values[i] + (to.values[i] - from.values[i]) * t;
  };
  switch (property) {
    case kCCBPropertyPosition: node->setPosition(CCPoint(mix(0), mix(1))); break;
    case kCCBPropertyScale:
      node->setScaleX(mix(0));
      node->setScaleY(mix(1));
      break;
    case kCCBPropertyRotation: node->setRotation(mix(0)); break;
    case kCCBPropertyOpacity:
      if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node)) rgba->setOpacity(byte(mix(0)));
      break;
    case kCCBPropertyColor:
      if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node))
        rgba->setColor(ccc3(byte(mix(0)), byte(mix(1)), byte(mix(2))));
      break;
    // Visibility and sprite frames cannot be blended: the earlier key frame's value holds until t
    // reaches 1.
    case kCCBPropertyVisible: node->setVisible((t >= 1.f ? to : from).values[0] != 0.f); break;
    case kCCBPropertyDisplayFrame:
      if (CCSprite* sprite = dynamic_cast<CCSprite*>(node)) {
        const std::string& name = (t >= 1.f ? to : from).frameName;
        // A name the cache does not have leaves the sprite's current picture in place.
        if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str()))
          sprite->setDisplayFrame(frame);
      }
      break;
  }
}
}  // namespace

CCBAnimationManager::CCBAnimationManager() = default;

// Gives back the references taken by setCallFunc and addSequence; the root was never retained, so
// it is not released here.
CCBAnimationManager::~CCBAnimationManager() {
  if (m_scheduled) scheduler()->unscheduleUpdateForTarget(this);
  for (auto& entry : m_callFuncs) entry.second->release();
  for (CCNode* node : m_trackNodes) node->release();
}

void CCBAnimationManager::setRootNode(CCNode* root) {
  m_pRootNode = root;
  // The root holds the manager; retaining it would keep both forever.
  auto kept = std::find(m_trackNodes.begin(), m_trackNodes.end(), root);
  // Only a root that an earlier addSequence retained as an ordinary track node has a reference to
  // give up.
  if (kept == m_trackNodes.end()) return;
  (*kept)->release();
  m_trackNodes.erase(kept);
}

// Stores a copy of the sequence and retains each track node once, however many tracks or sequences
// name it, so the destructor's single release per node balances. The root must be set first if its
// tracks are to be passed over.
void CCBAnimationManager::addSequence(const CCBSequence& sequence) {
  m_sequences.push_back(sequence);
  for (const CCBTrack& track : sequence.tracks) {
    if (!track.node || track.node == m_pRootNode) continue;
    if (std::find(m_trackNodes.begin(), m_trackNodes.end(), track.node) != m_trackNodes.end()) continue;
    track.node->retain();
    m_trackNodes.push_back(track.node);
  }
}

// With duplicate names the sequence added first wins; a null name gives -1.
int CCBAnimationManager::getSequenceId(const char* name) const {
  for (const CCBSequence& s : m_sequences)
    if (name && s.name == name) return s.id;
  return -1;
}

float CCBAnimationManager::getSequenceDuration(const char* name) const {
  const CCBSequence* s = find(getSequenceId(name));
  return s ? s->duration : 0.f;
}

const CCBSequence* CCBAnimationManager::find(int id) const {
  for (const CCBSequence& s : m_sequences)
    if (s.id == id) return &s;
  return nullptr;
}

void CCBAnimationManager::runAnimationsForSequenceNamed(const char* name) {
  runAnimationsForSequenceNamed(name, false);
}

void CCBAnimationManager::runAnimationsForSequenceNamed(const char* name, bool startNow) {
  const CCBSequence* sequence = find(getSequenceId(name));
  if (!sequence) {
    CCLog("CCBAnimationManager: no sequence named %s", name ? name : "(null)");
    return;
  }
  start(sequence);
  if (startNow) showAt(*sequence, 0.f);
}

// The tween duration is not used: the switch is immediate, and the new sequence's first values
// appear with the next update.
void CCBAnimationManager::runAnimationsForSequenceIdTweenDuration(int id, float tweenDuration) {
  (void)tweenDuration;
  const CCBSequence* sequence = find(id);
  if (!sequence) {
    CCLog("CCBAnimationManager: no sequence with id %d", id);
    return;
  }
  start(sequence);
}

const char* CCBAnimationManager::getRunningSequenceName() const {
  return m_pRunning ? m_pRunning->name.c_str() : nullptr;
}

// Rewinds even if this sequence is already running. The scheduler registration is made once and
// kept after a sequence ends, so a chain or a later run does not register again.
void CCBAnimationManager::start(const CCBSequence* sequence) {
  m_pRunning = sequence;
  m_elapsed = 0;
  m_nextCallback = 0;
  if (!m_scheduled) {
    scheduler()->scheduleUpdateForTarget(this, 0, false);
    m_scheduled = true;
  }
}

// The animated nodes keep the values they were last given.
void CCBAnimationManager::stop() {
  m_pRunning = nullptr;
  if (m_scheduled) {
    scheduler()->unscheduleUpdateForTarget(this);
    m_scheduled = false;
  }
}

void CCBAnimationManager::setAnimationCompletedCallback(CCObject* target, SEL_CallFunc callback) {
  m_pCompletedTarget = target;
  m_pfnCompleted = callback;
}

void CCBAnimationManager::setCallFunc(CCCallFunc* callFunc, const std::string& callbackNamed) {
  if (!callFunc) return;
  // Retained before the old entry is released, so registering the same object again under its name
  // cannot destroy it in between.
  callFunc->retain();
  auto it = m_callFuncs.find(callbackNamed);
  if (it != m_callFuncs.end()) {
    it->second->release();
    it->second = callFunc;
  } else {
    m_callFuncs[callbackNamed] = callFunc;
  }
}

CCCallFunc* CCBAnimationManager::getCallFunc(const std::string& callbackNamed) const {
  auto it = m_callFuncs.find(callbackNamed);
  return it == m_callFuncs.end() ? nullptr : it->second;
}

// Sets every track to its value at the given time. Before the first key frame the first one's
// value shows, after the last one the last one's.
void CCBAnimationManager::showAt(const CCBSequence& sequence, float time) {
  for (const CCBTrack& track : sequence.tracks) {
    if (!track.node || track.keyframes.empty()) continue;
    const std::vector<CCBKeyframe>& k = track.keyframes;
    if (time <= k.front().time) {
      apply(track.node, track.property, k.front(), k.front(), 1.f);
      continue;
    }
    if (time >= k.back().time) {
      apply(track.node, track.property, k.back(), k.back(), 1.f);
      continue;
    }
    for (size_t i = 1; i < k.size(); ++i) {
      // Finds the first key frame still ahead. With keys at 0, 1, 1 and 2, time 1 passes both keys
      // at 1 and blends from the second of them, so the later of two equal times takes over.
      if (time >= k[i].time) continue;
      const float span = k[i].time - k[i - 1].time;
      // Keys at 1 and 3 with time 1.5 give 0.5 / 2 = 0.25 before easing.
      const float t = span > 0 ? (time - k[i - 1].time) / span : 1.f;
      apply(track.node, track.property, k[i - 1], k[i], eased(k[i - 1].easing, t));
      break;
    }
  }
}

void CCBAnimationManager::update(float dt) {
  if (!m_pRunning) return;
  retain();  // a callback may let the document go
  const CCBSequence* sequence = m_pRunning;
  m_elapsed += dt;
  // Clamped so that the last pass shows the sequence's end, not a point past it.
  const float time = std::min(m_elapsed, sequence->duration);
  showAt(*sequence, time);
  // Key-frame callbacks reached by now, once each.
  while (m_pRunning == sequence && m_nextCallback < sequence->callbacks.size() &&
         sequence->callbacks[m_nextCallback].time <= m_elapsed) {
    // The index moves on before the call runs: a callback that starts a sequence resets it to 0,
    // and that reset must stand.
    CCCallFunc* call = getCallFunc(sequence->callbacks[m_nextCallback++].key);
    if (call) {
      // Held during the call, because the callback may replace its own entry through setCallFunc,
      // which releases it.
      call->retain();
      call->execute();
      call->release();
    }
  }
  // Skipped when a callback stopped or switched the sequence; that pass then counts as unfinished
  // and the completion target is not told.
  if (m_pRunning == sequence && m_elapsed >= sequence->duration) {
    // The pass is over: chain on or stop, then tell the completion target.
    const CCBSequence* next = find(sequence->chainedId);
    if (next) {
      // The next pass starts from 0: with a duration of 1 and 1.02 elapsed, the extra 0.02 is
      // dropped. A sequence chained to its own id loops.
      start(next);
    } else {
      m_pRunning = nullptr;
    }
    // Called last, so the target sees the chained sequence already running, or none, and may start
    // another that then stays.
    if (m_pCompletedTarget && m_pfnCompleted) (m_pCompletedTarget->*m_pfnCompleted)();
  }
  release();
}

}  // namespace extension
}  // namespace cocos2d
