// The card counter panel.
#include "Source/Card/RecordCardUI.h"

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Source/RoundWildNumbers.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Source/GUI/LMButton.h"
#include "engine/ui/LabelAtlas.h"
#include "sdk/Log/LMLog.h"

namespace {

// Shows how many cards of each number are left once the player's hand is taken out, and marks the
// wild numbers of the round. show refreshes the shared remaining set, then refreshCounts subtracts
// the hand from it, writes the labels and picks the marks by the scene's play mode. The refresh
// has to come first, because the subtraction changes that shared set itself. Labels and marks are
// found by widget names ending in the text from numberName.
enum class ModeCategory { kPlain, kWild, kDoubleWild };

// The category of the current scene's play mode; a scene that is not listed is plain.
ModeCategory currentCategory() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  LMInGameUserData* inGame = data->getInGameUserData();
  LMOuterGameData* outer = data->getOuterGameData();
  // Anything missing on the way from scene to play mode gives plain, so no wild mark is shown.
  if (!inGame || !outer) return ModeCategory::kPlain;
  const LMOneSceneData* scene = outer->getSceneDataBySceneID(inGame->getSceneID());
  if (!scene) return ModeCategory::kPlain;
  const int mode = scene->nPlayMode;
  if (mode == 1 || mode == 3 || mode == 5 || mode == 7) return ModeCategory::kWild;
  if (mode >= 21 && mode <= 24) return ModeCategory::kDoubleWild;
  return ModeCategory::kPlain;
}

}  // namespace

LMRecordCardUI::LMRecordCardUI(cocos2d::ui::Widget* panel) : LMFramework::LMEventHandler(true) {
  if (panel) {
    // The reference taken here is given back in the destructor. A null panel is accepted, and the
    // methods that use the panel then return early.
    panel->retain();
    m_pPanel = panel;
  }
  reset();
}

LMRecordCardUI::~LMRecordCardUI() { CC_SAFE_RELEASE(m_pPanel); }

void LMRecordCardUI::init() { LM_LOG(NOVA::LOG_INFO, "GAME", "LMRecordCardUI::init"); }

std::string LMRecordCardUI::numberName(int number) {
  switch (number) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    case 14: return "BlackJoker";
    case 15: return "RedJoker";
    // The text completes a widget name, so 12 leads to "Atl_Num_Q" and "Img_Wild_Q". A number
    // outside 1 to 15 gives an empty string.
    default: return number >= 2 && number <= 10 ? std::to_string(number) : std::string();
  }
}

void LMRecordCardUI::reset() {
  if (!m_pPanel) return;
  cocos2d::ui::Widget* close = NDisplay::FindNamedWidget(m_pPanel, "Btn_close");
  auto* button = dynamic_cast<cocos2d::ui::LMButton*>(close);
  if (!close) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
  } else if (button && button->isPressedActionEnabled()) {
    button->addClickEventListener(this, toucheventselector(LMRecordCardUI::onTouchClose));
  } else {
    close->setTouchEnabled(true);
    close->addTouchEventListener(this, toucheventselector(LMRecordCardUI::onTouchClose));
  }
  m_pPanel->setVisible(false);
}

void LMRecordCardUI::show(bool bVisible, int mode) {
  if (!m_pPanel) return;
  if (mode == kModeToggle) {
    // A toggle ignores bVisible and does not recount, so a panel opened this way shows the numbers
    // from the last refresh.
    m_pPanel->setVisible(!m_pPanel->isVisible());
  } else if (bVisible) {
    LMRecordCardData::getInstance()->refreshRemainSet();
    refreshCounts();
    m_pPanel->setVisible(true);
  } else {
    m_pPanel->setVisible(false);
  }
}

void LMRecordCardUI::refreshCounts() {
  CardSet* remain = LMRecordCardData::getInstance()->getRemainSet();
  CCardManager* cards = LMDataManager::GetInstancePtr()->getCardManager();
  CardSet* hand = cards ? cards->GetHandCards(0) : nullptr;
  // With nothing left to count or no hand, the labels and marks stay as they were.
  if (!remain || remain->GetCount() == 0 || !hand) return;
  remain->Remove(*hand);
  // Sixteen slots let the card number be the index, with 0 unused: three queens left make
  // counts[12] 3. The range check in the loop keeps other numbers from writing outside the array.
  int counts[16] = {};
  for (int i = 0; i < remain->GetCount(); ++i) {
    const CCard* card = remain->GetCard(static_cast<int16_t>(i));
    if (card && card->getNumber() >= 1 && card->getNumber() <= 15) ++counts[card->getNumber()];
  }
  if (!m_pPanel) return;
  cocos2d::ui::Widget* background = NDisplay::FindNamedWidget(m_pPanel, "Img_jipaiqi_bg");
  if (!background) return;
  for (int n = 1; n <= 15; ++n) {
    const std::string name = numberName(n);
    if (auto* label =
            dynamic_cast<cocos2d::ui::LabelAtlas*>(NDisplay::FindNamedWidget(background, ("Atl_Num_" + name).c_str())))
      label->setStringValue(std::to_string(counts[n]));
    const std::string mark = "Img_Wild_" + name;
    // Every mark is hidden before the current ones are shown, or marks from an earlier round would
    // remain.
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(background, mark.c_str()), false, mark.c_str());
  }
  const RoundWildNumbers wild = ReadRoundWildNumbers();
  switch (currentCategory()) {
    case ModeCategory::kDoubleWild:
      showWildMark(wild.exWild);
      showWildMark(wild.wild);
      break;
    case ModeCategory::kWild: showWildMark(wild.wild); break;
    case ModeCategory::kPlain: break;
  }
}

void LMRecordCardUI::showWildMark(int number) {
  const std::string mark = "Img_Wild_" + numberName(number);
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_pPanel, mark.c_str()), true, mark.c_str());
}

void LMRecordCardUI::onTouchClose(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type) {
  (void)sender;
  // Other touch phases are ignored, so the panel closes on release and not on the press.
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) show(false, 0);
}
