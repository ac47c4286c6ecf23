/*
 * Collects the small widget, sound, event and configuration steps that the table's panels have in
 * common. The functions are independent of each other and keep no state; they act on the widget
 * passed in or on the shared singletons. Those that take a widget leave the screen unchanged when
 * it is null or of an unsuitable type.
 */
#include "Display/InGameMain/TableWidgets.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ConfigTables/ResTable/AvatarSkillRecord.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/RecordTable.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/CustomButton.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/LMButton.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {
namespace tablewidgets {

// These three arrays are indexed by view chair: 0 the own seat, 1 the right one, 2 the left one.
// Their order must stay the same as the chair numbers.
const char* const kSeatTips[3] = {"Panel_SeftTips_playing", "Panel_RightTips_playing", "Panel_leftTips_playing"};
const char* const kHands[3] = {"Panel_selfHand_card", "Panel_rightMing_card", "Panel_leftMing_card"};
const char* const kGives[3] = {"Panel_selfGive_card", "Panel_rightGive_card", "Panel_leftGive_card"};

// The name serves the log line alone; the widget must already have been looked up.
void ShowNamed(cocos2d::ui::Widget* pWidget, bool bShow, const char* szName) {
  if (pWidget)
    pWidget->setVisible(bShow);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

// Goes through the command handler instead of touching the window, and does nothing while no
// handler is set.
void FlashWindow() {
  if (ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler)
    commands->go(std::string("llcustom@") + FAKE_URL_OP_NOTIFY_ICON, 1);
}

void SendLocal(int nEventID, LMFramework::LMEventParam* pParam) {
  CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
}

// The clock is stopped before the event goes out, without its time-out callback. In the reverse
// order, a clock started by a listener would be stopped again at once.
void ResetClockAndPauseTotal() {
  CSingClockGroup::getInstance()->reset();
  SendLocal(LM_EV_LOCAL_UI_CLOCKS_RESET);
}

// Tries the two label classes in turn, because each has its own setText; a null widget fails both
// casts.
void SetLabelText(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget))
    label->setText(text);
  else if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(pWidget))
    font->setText(text.c_str());
}

// A size of 100 percent both ways ties the root to its holder, so it follows when the holder is
// resized.
void AddFollowingHolder(cocos2d::ui::Widget* pHolder, cocos2d::ui::Widget* pRoot) {
  if (!pHolder || !pRoot) return;
  pRoot->setSizeType(cocos2d::ui::SIZE_PERCENT);
  pRoot->setSizePercent(cocos2d::CCPoint(1.f, 1.f));
  pHolder->addChild(pRoot);
}

// Takes fX on a table 1280 across and scales it to the parent: 960 is a share of 0.75, which in a
// parent 1600 wide becomes 1200. Without a parent, fX is used as it is.
void PlaceRightOpenHand(cocos2d::ui::Widget* pPanel, float fX) {
  if (!pPanel) return;
  constexpr float kTableAcross = 1280.f;
  const float share = fX / kTableAcross;
  cocos2d::ui::Widget* parent = pPanel->getWidgetParent();
  const float width = parent ? parent->getSize().width : kTableAcross;
  pPanel->setPositionType(cocos2d::ui::POSITION_PERCENT);
  // The absolute position takes effect now and the percentage serves later layouts, so both must
  // express the same share; the percentage keeps its y.
  pPanel->setPositionX(share * width);
  pPanel->setPositionPercent(cocos2d::CCPoint(share, pPanel->getPositionPercent().y));
}

void SetRelativeTopMargin(cocos2d::ui::Widget* pWidget, float fTop, cocos2d::ui::Widget* pLayout) {
  auto* relative = pWidget ? dynamic_cast<cocos2d::ui::RelativeLayoutParameter*>(
                                 pWidget->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE))
                           : nullptr;
  if (!relative) return;
  // This is a copy, so the changed top has to be written back with setMargin; the other three
  // sides keep their values.
  cocos2d::ui::Margin margin = relative->getMargin();
  margin.top = fTop;
  relative->setMargin(margin);
  pWidget->setLayoutParameter(relative);
  // Lays the parent out at once, so the new margin shows without waiting for another layout pass.
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(pLayout)) layout->doLayout();
}

void LoadButtonTextures(cocos2d::ui::Widget* pButton, const char* szStem) {
  auto* button = dynamic_cast<cocos2d::ui::Button*>(pButton);
  if (!button) return;
  const std::string base = std::string("image/UI/playing_pc/buttonImage/") + szStem;
  const std::string normal = base + "_Normal_playing.png";
  const std::string click = base + "_Click_playing.png";
  const std::string hover = base + "_Mouseover_playing.png";
  if (auto* custom = dynamic_cast<cocos2d::ui::CustomButton*>(button))
    custom->loadTextures(normal.c_str(), click.c_str(), "", hover.c_str());
  else
    button->loadTextures(normal.c_str(), click.c_str(), "");
}

void PlayVoice(int nResType, int8_t cViewChair, int nValue) {
  LMAvatarSoundParam param;
  param.enmResType = nResType;
  param.cViewChair = cViewChair;
  param.nValue = nValue;
  param.nMusicKind = 1;
  LMAvatarSound::getInstance()->playEffect(param);
}

// Reads a counted list out of the skill's raw record: an int32 count at kCountOffset, then the
// int32 values. An id of 0, a missing table or a missing record gives an empty list.
std::vector<int32_t> ShareSkillMultiples(int32_t nSkillId) {
  constexpr int kSkillTable = RES_TABLE_AVATAR_SKILL;
  constexpr int kCountOffset = kAvatarSkillValueCountOffset;
  std::vector<int32_t> values;
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  if (nSkillId == 0 || !configs) return values;
  auto* table = dynamic_cast<CRecordTable*>(configs->GetTable(kSkillTable));
  const char* record = table ? table->findByKey(nSkillId, 4) : nullptr;
  if (!record) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "NULL Record, enmResTable:%d, nKey:%d", kSkillTable, nSkillId);
    return values;
  }
  const int unit = table->getUnitSize();
  // The record must at least reach the end of the count field before that is read.
  if (unit < kCountOffset + 4) return values;
  // Copies the bytes because the record is a plain char pointer with no promise of int32
  // alignment.
  auto readInt = [record](int offset) {
    int32_t value = 0;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
  };
  // Only the values the record holds count, whatever its count says.
  const int32_t count = std::min<int32_t>(readInt(kCountOffset), (unit - kCountOffset - 4) / 4);
  // With 20 bytes from kCountOffset to the record's end, at most (20 - 4) / 4 = 4 values are read,
  // even if the count says 9. A negative count reads none.
  for (int32_t i = 0; i < count; ++i) values.push_back(readInt(kCountOffset + 4 + 4 * i));
  return values;
}

// Loads the layout to see whether it has the text label these control names belong to. If it loads
// without that label, the dialog keeps the names it came with; if it cannot be loaded, the names
// are set anyway. Returns null when no dialog could be created.
cocos2d::ui::LMTipsDialog* CreateTableTipsDialog(cocos2d::CCObject* pOwner, int nKind, const char* szLayout) {
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = dialogs ? dialogs->createTipsDialog(pOwner, nKind, szLayout) : nullptr;
  if (!dialog) return nullptr;
  constexpr const char* kText = "Label_neir_tips";
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* layout = cache ? cache->createWidgetFromJsonFile(dialog->getLayoutFile().c_str()) : nullptr;
  if (!layout || layout->getOffspringByName(kText))
    dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", kText, "Btn_guanbi_tips", "Label_neir02_tips_Copy0",
                            "");
  return dialog;
}

}  // namespace tablewidgets
}  // namespace NDisplay
