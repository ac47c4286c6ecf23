// The card-type effects.
#include "Source/ResManager/CardTypeAnimations.h"

#include "Display/Logic/ResizeManager.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/ResManager/AnimationParam.h"
#include "Source/ResManager/Shake.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Widget.h"

using cocos2d::CCPoint;
using cocos2d::ui::Widget;

namespace {

// Plays each card-type effect as a chain of sprites. play stores the info and seat and calls
// start, which puts the first sprite under a widget; the sprite's end callback either starts the
// next phase or calls finish, which reports to the manager and removes the nodes. Nodes are found
// again by tag, and a tag belongs to a phase of one kind of effect, not to a single run, so a
// removal takes every node with it under that parent.
enum Tags {
  kTagPlane = 1001040,
  kTagLiandui = 1001041,
  kTagShunzi = 1001042,
  kTagMingPai = 1001043,
  kTagRocketLaunch = 1001044,
  kTagRocket = 1001045,
  kTagBombFlight = 1001046,
  kTagBomb = 1001047,
};

const int kOverCards = 9;  // z-order over the played cards
// A negative value tells startSprite to keep the sprite's own z-order.
const int kOwnZOrder = -1;

// Indexed by seat: player, right, left. kHands and the file arrays further down keep the same
// order.
const char* const kPlayedCards[] = {"Panel_selfGive_card", "Panel_rightGive_card", "Panel_leftGive_card"};
const char* const kHands[] = {"Img_SelftHand_CCB_Node", "Img_RightHand_CCB_Node", "Img_LeftHand_CCB_Node"};

// Half the client area the resize manager reports.
CCPoint clientMiddle() {
  const cocos2d::CCSize& size = NDisplay::CResizeManager::getInstance()->getClientSize();
  return CCPoint(size.width / 2, size.height / 2);
}

// The anchor must not be null; callers check it first. An anchor of 200 by 80 gives (100, 40).
CCPoint middleOf(const Widget* anchor) { return CCPoint(anchor->getSize().width / 2, anchor->getSize().height / 2); }

template <typename T>
LMAnimation* make() {
  return new T();  // one reference, the manager's
}

}  // namespace

void RegisterCardTypeAnimations(LMAnimationManager& manager) {
  // Each name equals the string that the class's getTypeName returns, so change both together.
  manager.registerAnimation("CCBCardTypeBomb", &LMAniCCBCardTypeBomb::create);
  manager.registerAnimation("CCBCardTypeKingBomb", &LMAniCCBCardTypeKingBomb::create);
  manager.registerAnimation("CCBCardTypePlane", &LMAniCCBCardTypePlane::create);
  manager.registerAnimation("CCBCardTypeShunzi", &LMAniCCBCardTypeShunzi::create);
  manager.registerAnimation("CCBCardTypeLiandui", &LMAniCCBCardTypeLiandui::create);
  manager.registerAnimation("CCBMingPai", &LMAniCCBMingPai::create);
}

// --- common

LMCardTypeAnimation::~LMCardTypeAnimation() { delete m_pInfo; }

bool LMCardTypeAnimation::play(LMAnimationInfo* pInfo, int nID) {
  // A null info and an info of another kind both end up here as null; deleting null does nothing.
  auto* info = dynamic_cast<LMAnimationCCBCardTypeInfo*>(pInfo);
  if (!info) {
    delete pInfo;  // handed over with the call, as a valid info would be
    return false;
  }
  m_nAnimationID = nID;
  delete m_pInfo;
  m_pInfo = info;
  m_cSeat = info->m_cViewChair;
  // True means only that the info was accepted. When start finds no anchor it shows nothing and no
  // end is reported, so the id stays running until it is stopped.
  start();
  return true;
}

// Seats outside 0 to 2 give null, which the start methods take as a reason to show nothing.
const char* LMCardTypeAnimation::playedCardsPanel(int nSeat) {
  return nSeat >= 0 && nSeat < 3 ? kPlayedCards[nSeat] : nullptr;
}

const char* LMCardTypeAnimation::handAnchor(int nSeat) { return nSeat >= 0 && nSeat < 3 ? kHands[nSeat] : nullptr; }

void LMCardTypeAnimation::finish(bool bWithInfo, Widget* pParent, int nTag) {
  // A listener of the end may stop the effect (the manager's reference goes): it stays alive
  // until its finish returns.
  retain();
  // Reported while m_pInfo is still alive. If a listener stops the effect here, its nodes may be
  // gone already and the removal below simply finds none.
  reportEnd(bWithInfo ? m_pInfo : nullptr);
  removeNodesWithTag(pParent, nTag);
  // May destroy the effect, so callers must not touch members afterwards; each calls finish as its
  // last step.
  release();
}

// --- bomb: flies from the hand, explodes mid-table

LMAnimation* LMAniCCBCardTypeBomb::create() { return make<LMAniCCBCardTypeBomb>(); }

const std::string& LMAniCCBCardTypeBomb::getTypeName() const {
  // A function static, so the returned reference stays valid after the effect is gone.
  static const std::string s_name = "CCBCardTypeBomb";
  return s_name;
}

void LMAniCCBCardTypeBomb::start() {
  const char* hand = handAnchor(m_cSeat);
  m_pAnchor = hand ? findUnderRoot(hand) : nullptr;
  if (!m_pAnchor) return;
  CCPoint pos = middleOf(m_pAnchor);
  // The two other seats start higher: an 80 by 120 anchor gives (40, 60) for seat 0 and (40, 160)
  // for seats 1 and 2.
  if (m_cSeat != 0) pos.y += 100;
  CCSpriteCCB* sprite = startSprite(m_pAnchor, m_cSeat == 0 ? "zhadanfei1" : "zhadanfei2", kTagBombFlight, pos,
                                    kOwnZOrder, callfunc_selector(LMAniCCBCardTypeBomb::onFlightEnd));
  // The right seat's bomb flies the other way: the drawing turned about its upright axis.
  if (sprite && m_cSeat == 1) sprite->setScaleX(-sprite->getScaleX());
}

// Only the first phase is over, so its sprite is removed here and nothing is reported; finish runs
// after the explosion.
void LMAniCCBCardTypeBomb::onFlightEnd() {
  removeNodesWithTag(m_pAnchor, kTagBombFlight);
  if (Widget* pRoot = root())
    startSprite(pRoot, "zhadan", kTagBomb, clientMiddle(), kOverCards,
                callfunc_selector(LMAniCCBCardTypeBomb::onExplosionEnd));
}

void LMAniCCBCardTypeBomb::onExplosionEnd() { finish(false, root(), kTagBomb); }

bool LMAniCCBCardTypeBomb::stop() {
  // Unscheduling comes before the nodes go, so no timer of the effect fires into a half-cleared
  // table.
  LMCCBAnimation::stop();
  removeNodesWithTag(root(), kTagBomb);
  // Looks the hands up by name again rather than using m_pAnchor, which is not retained and is
  // null before a start.
  for (const char* hand : kHands) removeNodesWithTag(findUnderRoot(hand), kTagBombFlight);
  return true;
}

// --- rocket: takes off from the played cards, explodes with a shaking table

LMAnimation* LMAniCCBCardTypeKingBomb::create() { return make<LMAniCCBCardTypeKingBomb>(); }

const std::string& LMAniCCBCardTypeKingBomb::getTypeName() const {
  static const std::string s_name = "CCBCardTypeKingBomb";
  return s_name;
}

void LMAniCCBCardTypeKingBomb::start() {
  const char* panel = playedCardsPanel(m_cSeat);
  m_pAnchor = panel ? findUnderRoot(panel) : nullptr;
  if (!m_pAnchor) return;
  startSprite(m_pAnchor, "wangzhachu", kTagRocketLaunch, middleOf(m_pAnchor), kOverCards,
              callfunc_selector(LMAniCCBCardTypeKingBomb::onLaunchEnd));
}

void LMAniCCBCardTypeKingBomb::onLaunchEnd() {
  removeNodesWithTag(m_pAnchor, kTagRocketLaunch);
  if (Widget* pRoot = root())
    startSprite(pRoot, "wangzha", kTagRocket, clientMiddle(), kOverCards,
                callfunc_selector(LMAniCCBCardTypeKingBomb::onExplosionEnd));
  // Interval 0, repeat 0 and delay 0.3 make a single call 0.3 s after the explosion begins. The
  // timer is held for this effect, so the base stop cancels a shake still pending.
  cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
      schedule_selector(LMAniCCBCardTypeKingBomb::onShake), this, 0, 0, 0.3f, false);
}

void LMAniCCBCardTypeKingBomb::onShake(float) {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
      schedule_selector(LMAniCCBCardTypeKingBomb::onShake), this);
  // The action runs on the root, so the whole table moves. It belongs to that widget, and stopping
  // the effect does not end a shake already running.
  if (Widget* pRoot = root())
    if (CCShake* shake = CCShake::create(0.8f, 10.f)) pRoot->runAction(shake);
}

void LMAniCCBCardTypeKingBomb::onExplosionEnd() { finish(false, root(), kTagRocket); }

bool LMAniCCBCardTypeKingBomb::stop() {
  LMCCBAnimation::stop();
  // A launch still under way goes on and hides itself at its end.
  removeNodesWithTag(root(), kTagRocket);
  return true;
}

// --- pairs straight and straight: over the seat's played cards

LMPlayedCardsAnimation::LMPlayedCardsAnimation(const char* const (&files)[3], int nTag, float fOffsetX,
                                               bool bEndWithSeat)
    : m_files(files), m_nTag(nTag), m_fOffsetX(fOffsetX), m_bEndWithSeat(bEndWithSeat) {}

void LMPlayedCardsAnimation::start() {
  const char* panel = playedCardsPanel(m_cSeat);
  m_pAnchor = panel ? findUnderRoot(panel) : nullptr;
  if (!m_pAnchor) return;
  // A panel 400 wide puts the sprite at x 140 with the offset of -60, and at 200 with none.
  const CCPoint pos(m_pAnchor->getSize().width / 2 + m_fOffsetX, m_pAnchor->getSize().height / 2);
  // The seat is a valid index here, because playedCardsPanel gave null for any other and start has
  // returned.
  startSprite(m_pAnchor, m_files[m_cSeat], m_nTag, pos, kOverCards, callfunc_selector(LMPlayedCardsAnimation::onEnd));
}

void LMPlayedCardsAnimation::onEnd() { finish(m_bEndWithSeat, m_pAnchor, m_nTag); }

bool LMPlayedCardsAnimation::stop() {
  LMCCBAnimation::stop();
  // Covers the panels of all three seats, so it does not depend on the seat or the anchor of the
  // last play.
  for (const char* panel : kPlayedCards) removeNodesWithTag(findUnderRoot(panel), m_nTag);
  return true;
}

namespace {
// LMPlayedCardsAnimation keeps only a pointer to such an array, so these must live as long as the
// program and hold three entries in seat order.
const char* const kLianduiFiles[] = {"liandui", "liandui2", "liandui"};
const char* const kShunziFiles[] = {"shunzi", "shunzi2", "shunzi"};
const char* const kMingPaiFiles[] = {"mingpai_middle", "mingpai_R", "mingpai_L"};
}  // namespace

LMAniCCBCardTypeLiandui::LMAniCCBCardTypeLiandui() : LMPlayedCardsAnimation(kLianduiFiles, kTagLiandui, -60, false) {}

LMAnimation* LMAniCCBCardTypeLiandui::create() { return make<LMAniCCBCardTypeLiandui>(); }

const std::string& LMAniCCBCardTypeLiandui::getTypeName() const {
  static const std::string s_name = "CCBCardTypeLiandui";
  return s_name;
}

LMAniCCBCardTypeShunzi::LMAniCCBCardTypeShunzi() : LMPlayedCardsAnimation(kShunziFiles, kTagShunzi, -60, false) {}

LMAnimation* LMAniCCBCardTypeShunzi::create() { return make<LMAniCCBCardTypeShunzi>(); }

const std::string& LMAniCCBCardTypeShunzi::getTypeName() const {
  static const std::string s_name = "CCBCardTypeShunzi";
  return s_name;
}

// --- plane: crosses the table

LMAnimation* LMAniCCBCardTypePlane::create() { return make<LMAniCCBCardTypePlane>(); }

const std::string& LMAniCCBCardTypePlane::getTypeName() const {
  static const std::string s_name = "CCBCardTypePlane";
  return s_name;
}

// The seat plays no part: the plane crosses from the middle of the client area whoever played.
void LMAniCCBCardTypePlane::start() {
  if (Widget* pRoot = root())
    startSprite(pRoot, "feijifeiguo", kTagPlane, clientMiddle(), kOverCards,
                callfunc_selector(LMAniCCBCardTypePlane::onEnd));
}

void LMAniCCBCardTypePlane::onEnd() { finish(false, root(), kTagPlane); }

bool LMAniCCBCardTypePlane::stop() {
  LMCCBAnimation::stop();
  removeNodesWithTag(root(), kTagPlane);
  return true;
}

// --- shown cards: at the seat that plays open; the end carries the seat

LMAniCCBMingPai::LMAniCCBMingPai() : LMPlayedCardsAnimation(kMingPaiFiles, kTagMingPai, 0, true) {}

// Its constructor passes true for the seat flag, so finish hands the info on and the end event can
// name the seat; the other five effects report without it.
LMAnimation* LMAniCCBMingPai::create() { return make<LMAniCCBMingPai>(); }

const std::string& LMAniCCBMingPai::getTypeName() const {
  static const std::string s_name = "CCBMingPai";
  return s_name;
}
