// Layout and text helpers of the display.
#include "Display/Functional/LMUIUtility.h"

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/Provider.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/RichTextMarkup.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

// Places child widgets, fits labels, builds key frames and rich-text markup, and opens tips
// dialogs; the functions share no state of their own. The two centring calls go through one
// routine and differ only in whether y is written too. Markup is put together from font and image
// runs, and the caller has to escape free text before it enters a font run. The functions that
// need game data or display services fetch them on each call, and several simply return when one
// they test for is absent.
constexpr const char* kStarPicture = "image/Icon/Competitive/Pic_Star_big.png";
constexpr const char* kTimerTipsLayout = "image/UI/Tips_1/Tips_3.json";
constexpr const char* kTimerTipsLayout2 = "image/UI/Tips_1/Tips_5.json";
constexpr const char* kTimerTipsLabel = "Label_wenzi_tips";

// The child widgets, in child order (renderers and other plain nodes left out).
std::vector<cocos2d::ui::Widget*> ChildWidgets(cocos2d::ui::Widget* pContainer) {
  // Pointers are collected first, so callers can walk the row without casting again. Hidden
  // widgets are included and take up room in a row.
  std::vector<cocos2d::ui::Widget*> widgets;
  cocos2d::CCArray* children = pContainer->getChildren();
  if (!children) return widgets;
  for (unsigned int i = 0; i < children->count(); ++i)
    if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i))) widgets.push_back(widget);
  return widgets;
}

// The content goes in as it stands, because it may be markup; plain text from data must pass
// through richTextEscape first. Digits need no escaping.
std::string FontRun(const std::string& colour, const std::string& size, const std::string& content) {
  return "<font color=\"" + colour + "\" size = \"" + size + "\">" + content + "</font>";
}

// Unlike FontRun, this escapes its argument itself, so callers pass the raw picture path.
std::string ImageRun(const std::string& source) {
  return "<img scale=\"0.70\" src=\"" + cocos2d::ui::richTextEscape(source) + "\"> </img>";
}

// Takes over the reference that came with new. The array retains what it is given, so the release
// leaves the list as owner; with a null list the release frees the frame. Callers must not touch
// the frame afterwards.
void AppendFrame(cocos2d::extension::ActionFrame* pFrame, int nFrameIndex, int nEasing, cocos2d::CCArray* pFrames) {
  pFrame->setFrameIndex(nFrameIndex);
  pFrame->setEasingType(nEasing);
  if (pFrames) pFrames->addObject(pFrame);
  pFrame->release();
}

}  // namespace

// Works in two passes: the first sums the widths, the second places each child from the running
// offset. With a container 300 wide whose corner is at 0 and children 40 and 60 wide, the row
// starts at 150 - 50 = 100.
void LMUIUtility::centerChildren(cocos2d::ui::Widget* pContainer, bool bVertical, const char* szCaller) {
  if (!pContainer) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, not found pContainer", szCaller);
    return;
  }
  const std::vector<cocos2d::ui::Widget*> children = ChildWidgets(pContainer);
  if (children.empty()) return;
  float total = 0.f;
  for (cocos2d::ui::Widget* child : children) total += child->getSize().width;
  // The container's middle in its children's space: (0.5 - anchor) of its size from its anchor
  // point (a panel's children count from its lower-left corner).
  const cocos2d::CCSize& size = pContainer->getSize();
  const cocos2d::CCPoint corner = pContainer->getChildSpaceCorner();
  const float cx = corner.x + size.width / 2;
  const float cy = corner.y + size.height / 2;
  float acc = 0.f;
  for (cocos2d::ui::Widget* child : children) {
    const cocos2d::CCPoint& a = child->getAnchorPoint();
    const cocos2d::CCSize& s = child->getSize();
    // The row's left edge plus the widths already placed gives the child's left edge; a.x *
    // s.width moves from there to its anchor point. In the 300-wide case, children anchored at 0.5
    // land at x 120 and 170.
    const float x = a.x * s.width + cx - total / 2 + acc;
    if (bVertical)
      child->setPosition(cocos2d::CCPoint(x, a.y * s.height + cy - 0.5f * s.height));
    else
      child->setPositionX(x);
    // Added after placing, so acc holds only the widths of the children to the left.
    acc += s.width;
  }
}

void LMUIUtility::centeringChildren(cocos2d::ui::Widget* pContainer) {
  centerChildren(pContainer, true, "LMUIUtility::centeringChildren");
}

void LMUIUtility::centeringChildrenInHorizontal(cocos2d::ui::Widget* pContainer) {
  centerChildren(pContainer, false, "LMUIUtility::centeringChildrenInHorizontal");
}

// The container holds the clones as its children; the returned pointers are a convenience for
// filling them in and end with those children. With a null container or template nothing is
// changed and the list is empty.
std::vector<cocos2d::ui::Widget*> LMUIUtility::cloneItemsInRow(cocos2d::ui::Widget* pContainer,
                                                               cocos2d::ui::Widget* pTemplate, int nCount,
                                                               int nSpacing) {
  std::vector<cocos2d::ui::Widget*> clones;
  if (!pContainer || !pTemplate) return clones;
  // The template may sit in the container: it stays alive while its children go.
  pTemplate->retain();
  pTemplate->setVisible(false);
  pContainer->removeAllChildren();
  // Copied by value before the loop, so each step uses the same template width.
  const cocos2d::CCSize t = pTemplate->getContentSize();
  float x = 0.f;
  // A count of zero or less still empties the container, then gives it width 0 and returns an
  // empty list.
  for (int i = 0; i < nCount; ++i) {
    cocos2d::ui::Widget* clone = pTemplate->clone();
    // With the anchor at the lower-left corner, x is directly the clone's left edge. For a
    // template 50 wide and spacing 10, three clones stand at 0, 60 and 120, and the row is 3 * 50
    // + 2 * 10 = 170 wide.
    clone->setAnchorPoint(cocos2d::CCPointZero);
    clone->setPosition(cocos2d::CCPoint(x, 0.f));
    clone->setVisible(true);
    pContainer->addChild(clone);
    clones.push_back(clone);
    x += static_cast<float>(nSpacing) + t.width;
  }
  // Ends the hold taken above. If the container had the last other reference, the template is
  // destroyed here, so a caller that wants to reuse it must retain it itself.
  pTemplate->release();
  // No clones make no row: the width would come out as minus the spacing.
  const float width = nCount > 0 ? nCount * t.width + (nCount - 1) * static_cast<float>(nSpacing) : 0.f;
  const cocos2d::CCSize& size = pContainer->getSize();
  // Both sides are cut to whole units, so 170.6 becomes 170; the height is otherwise kept.
  pContainer->setSize(
      cocos2d::CCSize(static_cast<float>(static_cast<int>(width)), static_cast<float>(static_cast<int>(size.height))));
  // A layout parent has to arrange its children anew because this container's width changed.
  if (auto* parent = dynamic_cast<cocos2d::ui::Layout*>(pContainer->getParent())) parent->requestDoLayout();
  return clones;
}

// Fixes the width first, sets the text, then reads back the height the renderer arrived at.
// Without a label or renderer nothing happens, and the text is not set either.
void LMUIUtility::setLabelWrapWidth(cocos2d::ui::Label* pLabel, const std::string& text, bool bKeepHeight,
                                    bool bBreakWithoutSpace) {
  cocos2d::CCLabelFreeType* renderer = pLabel ? pLabel->getVirtualRenderer() : nullptr;
  if (!renderer) return;
  if (bBreakWithoutSpace) renderer->setLineBreakWithoutSpace(true);
  // Has to be read before the dimensions change, since both the wrap width and the kept height
  // come from it.
  const cocos2d::CCSize old = renderer->getContentSize();
  renderer->setDimensions(cocos2d::CCSize(old.width, 0.f));
  pLabel->setSize(cocos2d::CCSize(old.width, 0.f));
  pLabel->setText(text);
  cocos2d::CCSize wrapped = renderer->getContentSize();
  // With an old height of 40, text that wraps to 24 keeps 40, while text that wraps to 60 takes
  // 60.
  if (bKeepHeight && old.height > wrapped.height) wrapped.height = old.height;
  pLabel->setSize(wrapped);
}

// For example, 3725 seconds split into 1, 2 and 5 and give "01:02:05"; 360000 seconds give
// "100:00:00".
std::string LMUIUtility::getTimeStringHMS(int64_t nSeconds) {
  const int64_t hours = nSeconds / 3600;
  const int64_t minutes = (nSeconds % 3600) / 60;
  const int64_t seconds = (nSeconds % 3600) % 60;
  return getTwoDigitString(static_cast<int>(hours)) + ":" + getTwoDigitString(static_cast<int>(minutes)) + ":" +
         getTwoDigitString(static_cast<int>(seconds));
}

std::string LMUIUtility::getTwoDigitString(int nValue) {
  return nValue < 10 ? "0" + StringUtil::intToString(nValue) : StringUtil::intToString(nValue);
}

void LMUIUtility::addFadeFrame(int nFrameIndex, int nOpacity, cocos2d::CCArray* pFrames, int nEasing) {
  auto* frame = new cocos2d::extension::ActionFadeFrame();
  frame->setOpacity(nOpacity);
  AppendFrame(frame, nFrameIndex, nEasing, pFrames);
}

void LMUIUtility::addMoveFrame(int nFrameIndex, const cocos2d::CCPoint& position, cocos2d::CCArray* pFrames,
                               int nEasing) {
  auto* frame = new cocos2d::extension::ActionMoveFrame();
  frame->setPosition(position);
  AppendFrame(frame, nFrameIndex, nEasing, pFrames);
}

// One factor serves both axes, so the frame keeps the widget's proportions.
void LMUIUtility::addScaleFrame(int nFrameIndex, float fScale, cocos2d::CCArray* pFrames, int nEasing) {
  auto* frame = new cocos2d::extension::ActionScaleFrame();
  frame->setScaleX(fScale);
  frame->setScaleY(fScale);
  AppendFrame(frame, nFrameIndex, nEasing, pFrames);
}

std::string LMUIUtility::getFightLeagueAndStarsDesc(int nLeagueID, int nStar, const std::string& colour,
                                                    const std::string& fontSize) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s nLeagueID = %d,nStar = %d ", "LMUIUtility::getFightLeagueAndStarsDesc", nLeagueID,
         nStar);
  LMDataManager* data = LMDataManager::GetInstancePtr();
  LMCompetitiveData* competitive = data->getCompetitiveData();
  FightDuanEntry entry;
  if (competitive) entry = competitive->findFightDuanEntry(nLeagueID, nStar);
  using cocos2d::ui::richTextEscape;
  // The entry's own id is compared with the one asked for, as the sign that the look-up found the
  // league. Ids of 0 or less go straight to the fallback text.
  if (nLeagueID > 0 && entry.iFightDuanID == nLeagueID) {
    return ImageRun(competitive->getFightDisplayString4(nLeagueID)) +
           FontRun(colour, fontSize, richTextEscape(entry.strName)) + ImageRun(kStarPicture) +
           FontRun(colour, fontSize, StringUtil::intToString(entry.iFightStar));
  }
  LMOuterGameData* outer = data->getOuterGameData();
  const std::string text = outer ? outer->getStringByID(kLeagueDescStringID) : std::string();
  return FontRun(colour, fontSize, richTextEscape(text));
}

// Returns without marking unless the player in view chair 0 has the marking avatar and the current
// scene is a competitive one. The card numbers are then gathered and handed to the panel service
// in one call, which is made even when the list is empty.
void LMUIUtility::markListedCardsInPanel(cocos2d::ui::LMCardPanel* pPanel) {
  if (!pPanel) return;
  LMDataManager* data = LMDataManager::GetInstancePtr();
  LMPlayerData* self = data->GetPlayerDataByViewChair(0);
  if (!self || self->GetAvatarID() != kMarkingAvatarID) return;
  LMInGameUserData* inGame = data->getInGameUserData();
  if (!inGame || !data->isCompetitiveScene(inGame->getSceneID())) return;
  CCardManager* cards = data->getCardManager();
  if (!cards) return;
  std::vector<int> numbers;
  CardSet& bottom = cards->bottomCards();
  for (int i = 0; i < bottom.GetCount(); ++i)
    if (CCard* card = bottom.GetCard(static_cast<int16_t>(i))) numbers.push_back(card->getNumber());
  if (NDisplay::ICardPanels* panels = NDisplay::DisplayServices::cardPanels) panels->markCardsByNumber(pPanel, numbers);
}

// Needs both a running scene's provider and the dialog manager; without either the tip is dropped
// silently. A layout passed here must contain the label named by kTimerTipsLabel, because the text
// is directed to that name.
void LMUIUtility::showTimerTipsWithLayout(const std::string& layout, const std::string& text, int nSeconds) {
  NDisplay::ICurrentScene* scene = NDisplay::DisplayServices::currentScene;
  NDisplay::CProvider* provider = scene ? scene->getCurrentProvider() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!provider || !dialogs) return;
  cocos2d::ui::LMTimerTipsDialog* dialog = dialogs->createTimerTipsDialog(provider->getBody(2), layout.c_str());
  if (!dialog) return;
  dialog->setTextLabelName(kTimerTipsLabel);
  dialog->setTipsText(text, false);
  dialog->setShowSeconds(nSeconds);
  dialog->show();
}

void LMUIUtility::showTimerTips(const std::string& text, int nSeconds) {
  showTimerTipsWithLayout(kTimerTipsLayout, text, nSeconds);
}

void LMUIUtility::showTimerTips2(const std::string& text, int nSeconds) {
  showTimerTipsWithLayout(kTimerTipsLayout2, text, nSeconds);
}
