// Scene transitions.
#include "engine/core/transitions/CCTransition.h"

#include <algorithm>
#include <vector>

#include "engine/core/director/CCDirector.h"
#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/render/CCRenderer.h"

namespace cocos2d {

namespace {
// A duration counts as reached this close to it (the frame steps are floats).
const double kTransitionTimeTolerance = 1e-6;

// Makes a transition of class T, lets `setUp` set its own fields, autoreleased; null when the
// scene is missing.
template <class T, class SetUp>
T* makeTransition(float duration, CCScene* scene, SetUp setUp) {
  T* transition = new T();
  // A fresh object still has its single creation reference and is not in the autorelease pool yet,
  // so a plain delete is the right way to drop it here.
  if (!transition->initWithDuration(duration, scene)) {
    delete transition;
    return nullptr;
  }
  // The kind's own fields are set after init has succeeded and before the caller gets the object,
  // so they are in place before the first frame is drawn.
  setUp(transition);
  transition->autorelease();
  return transition;
}

template <class T>
T* makeTransition(float duration, CCScene* scene) {
  return makeTransition<T>(duration, scene, [](T*) {});
}

// Draws the scene `across` points to the right of its place, its deferred drawing with it.
void visitShifted(CCScene* scene, float across) {
  // The outgoing scene is null when nothing was running as the transition was made, and again once
  // the transition has exited.
  if (!scene) return;
  const CCPoint place = scene->getPosition();
  if (across != 0.f) scene->setPosition(CCPoint(place.x + across, place.y));
  scene->visit();
  // Flushed before anything else is drawn, so what this scene queued ends up below the next scene
  // or the colour cover.
  CCBatchNodeMgr::GetInstance()->FlushDraw();
  // Put back after each draw; otherwise the next frame would start from the shifted place and the
  // offsets would add up.
  if (across != 0.f) scene->setPosition(place);
}

// The visible part of the window in one colour, `cover` (0..1) opaque.
void drawCover(const ccColor3B& color, float cover) {
  CCRenderer* renderer = ccCurrentRenderer();
  // Clamped, then rounded to the nearest step: a cover of 0.5 gives 127.5 + 0.5 = 128, and 0.001
  // gives 0, for which no quad is drawn.
  const GLubyte alpha = static_cast<GLubyte>(std::min(std::max(cover, 0.f), 1.f) * 255.f + 0.5f);
  if (!renderer || alpha == 0) return;
  CCDirector* director = CCDirector::sharedDirector();
  const CCPoint origin = director->getVisibleOrigin();
  const CCSize size = director->getVisibleSize();
  std::vector<ccVertex> quad;
  render::appendQuad(&quad, CCAffineTransformIdentity, CCRect(origin.x, origin.y, size.width, size.height),
                     CCRect(0, 0, 1, 1), ccColor4B{color.r, color.g, color.b, alpha});
  renderer->drawTriangles(nullptr, kCCBlendFuncDefault, quad.data(), quad.size());
}
}  // namespace

CCTransitionScene* CCTransitionScene::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionScene>(duration, scene);
}

// Either pointer may be null here: the incoming scene if init failed early, the outgoing one as
// soon as onExit has run.
CCTransitionScene::~CCTransitionScene() {
  CC_SAFE_RELEASE(m_pInScene);
  CC_SAFE_RELEASE(m_pOutScene);
}

bool CCTransitionScene::initWithDuration(float duration, CCScene* scene) {
  if (!scene || scene == this || !CCScene::init()) return false;
  // A negative duration becomes 0, which ends the transition at its first update.
  m_fDuration = std::max(0.f, duration);
  // Retained before the old pointer is released, so a second init with the same scene cannot free
  // it in between.
  scene->retain();
  CC_SAFE_RELEASE(m_pInScene);
  m_pInScene = scene;
  // The scene running now is the one the transition leaves (the director has already made
  // the transition the running scene by the time it enters).
  CCScene* out = CCDirector::sharedDirector()->getRunningScene();
  CC_SAFE_RETAIN(out);
  CC_SAFE_RELEASE(m_pOutScene);
  m_pOutScene = out;
  return true;
}

float CCTransitionScene::getProgress() const {
  // A zero duration reads 0 until the transition is finished and 1 after that, which also keeps
  // the division below away from zero.
  if (m_bFinished || m_fDuration <= 0.f) return m_bFinished ? 1.f : 0.f;
  return static_cast<float>(std::min(1.0, m_dElapsed / m_fDuration));
}

void CCTransitionScene::onEnter() {
  CCScene::onEnter();
  // Time counts from entering, not from creation, and a transition that is entered again plays
  // from its start.
  m_dElapsed = 0.0;
  m_bFinished = false;
  scheduleUpdate();
}

void CCTransitionScene::onExit() {
  // Also covers a transition that is replaced before its duration has passed, when finish() has
  // not run.
  unscheduleUpdate();
  CCScene::onExit();
  // The outgoing scene is not drawn any more.
  CC_SAFE_RELEASE_NULL(m_pOutScene);
}

void CCTransitionScene::update(float dt) {
  if (m_bFinished) return;
  m_dElapsed += dt;
  // With a duration of 1, an elapsed time of 0.9999995 already counts as reached, so a rounding
  // error does not cost one more frame.
  if (m_dElapsed + kTransitionTimeTolerance >= m_fDuration) finish();
}

void CCTransitionScene::visit() {
  if (!isVisible()) return;
  const float progress = getProgress();
  if (slides()) {
    float outgoing = 0.f, incoming = 0.f;
    slideOffsets(progress, CCDirector::sharedDirector()->getVisibleSize().width, &outgoing, &incoming);
    // The outgoing scene goes first so that the incoming one paints over it wherever the two
    // overlap.
    visitShifted(m_pOutScene, outgoing);
    visitShifted(m_pInScene, incoming);
    return;
  }
  const bool firstHalf = progress < 0.5f;
  // The scenes change places while the cover is opaque. Progress 0.25 draws the outgoing scene
  // under a cover of 0.5, 0.5 the incoming scene under a cover of 1, and 0.75 the incoming scene
  // under 0.5 again.
  visitShifted(firstHalf ? m_pOutScene : m_pInScene, 0.f);
  drawCover(throughColor(), firstHalf ? progress * 2.f : (1.f - progress) * 2.f);
}

void CCTransitionScene::finish() {
  if (m_bFinished) return;
  // Set before the director is called, so a repeated call does nothing. From here on progress
  // reads 1, and frames drawn before the swap show the incoming scene in its place without a
  // cover.
  m_bFinished = true;
  unscheduleUpdate();
  CCDirector::sharedDirector()->replaceScene(m_pInScene);
}

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionFade>(duration, scene);
}

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene, const ccColor3B& color) {
  // Capturing the colour by reference is enough, because the lambda runs before create returns.
  return makeTransition<CCTransitionFade>(duration, scene, [&color](CCTransitionFade* t) { t->m_color = color; });
}

// This kind overrides neither slides() nor throughColor(), so it plays as the base class does,
// fading through black.
CCTransitionCrossFade* CCTransitionCrossFade::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionCrossFade>(duration, scene);
}

CCTransitionFadeTR* CCTransitionFadeTR::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionFadeTR>(duration, scene);
}

CCTransitionJumpZoom* CCTransitionJumpZoom::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionJumpZoom>(duration, scene);
}

CCTransitionMoveInL* CCTransitionMoveInL::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionMoveInL>(duration, scene);
}

// With a width of 480 and progress 0.25 the incoming scene stands at -360 and reaches 0 at
// progress 1; the outgoing one stays put and is gradually covered.
void CCTransitionMoveInL::slideOffsets(float progress, float width, float* outgoing, float* incoming) const {
  *outgoing = 0.f;
  *incoming = -(1.f - progress) * width;
}

CCTransitionPageTurn* CCTransitionPageTurn::create(float duration, CCScene* scene, bool backwards) {
  return makeTransition<CCTransitionPageTurn>(duration, scene,
                                              [backwards](CCTransitionPageTurn* t) { t->m_bBackwards = backwards; });
}

CCTransitionProgress* CCTransitionProgress::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionProgress>(duration, scene);
}

CCTransitionRotoZoom* CCTransitionRotoZoom::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionRotoZoom>(duration, scene);
}

CCTransitionSceneOriented* CCTransitionSceneOriented::create(float duration, CCScene* scene, tOrientation orientation) {
  return makeTransition<CCTransitionSceneOriented>(
      duration, scene, [orientation](CCTransitionSceneOriented* t) { t->m_eOrientation = orientation; });
}

CCTransitionShrinkGrow* CCTransitionShrinkGrow::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionShrinkGrow>(duration, scene);
}

CCTransitionSlideInL* CCTransitionSlideInL::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionSlideInL>(duration, scene);
}

// The offsets stay exactly one width apart, so the scenes move edge to edge: for width 480 and
// progress 0.25 they are 120 and -360.
void CCTransitionSlideInL::slideOffsets(float progress, float width, float* outgoing, float* incoming) const {
  *outgoing = progress * width;
  *incoming = -(1.f - progress) * width;
}

CCTransitionSlideInR* CCTransitionSlideInR::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionSlideInR>(duration, scene);
}

// Mirror image of the slide from the left: for width 480 and progress 0.25 the offsets are -120
// and 360.
void CCTransitionSlideInR::slideOffsets(float progress, float width, float* outgoing, float* incoming) const {
  *outgoing = -progress * width;
  *incoming = (1.f - progress) * width;
}

CCTransitionSplitCols* CCTransitionSplitCols::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionSplitCols>(duration, scene);
}

CCTransitionTurnOffTiles* CCTransitionTurnOffTiles::create(float duration, CCScene* scene) {
  return makeTransition<CCTransitionTurnOffTiles>(duration, scene);
}

}  // namespace cocos2d
