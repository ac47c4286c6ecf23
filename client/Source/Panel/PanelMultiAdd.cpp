/*
 * Loads the multiple panel's layout under a given root and writes the current round's numbers into
 * its labels. showPanelMultiAdd finds the layout by name or creates it, places it and then runs
 * two fills in order: updateMultipleItems writes the six lines and returns their sum, which
 * updateIdentity needs for the public factor. The values are read afresh from the data manager on
 * each show. Nothing is kept in the object, so hiding finds the layout by name again.
 */
#include "Source/Panel/PanelMultiAdd.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/ui/Label.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

// The common multiple type each slot shows (type 2 has a box of its own).
constexpr int kSlotTypes[CPanelMultiAdd::kSlots] = {0, 4, 5, 6, 1, 3};
// Absent from kSlotTypes, so its value is not part of the public sum; updateIdentity shows it
// separately.
constexpr int kRobType = 2;

// A missing name or a widget that is not a label is skipped silently.
void setLabel(cocos2d::ui::Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(pParent, szName))) label->setText(text);
}

// Entry 0 of m_stMultiDetail holds the common multiples. The type is not checked here, so callers
// pass only values from kSlotTypes or kRobType.
int32_t commonValue(int nType) {
  return LMDataManager::GetInstancePtr()->getRoundData()->m_stMultiDetail[0].astDetail[nType].TypeCount;
}

}  // namespace

CPanelMultiAdd* CPanelMultiAdd::create() {
  auto* panel = new CPanelMultiAdd();
  if (!panel->init()) {
    delete panel;
    return nullptr;
  }
  panel->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.f));
  panel->autorelease();
  return panel;
}

void CPanelMultiAdd::showPanelMultiAdd(cocos2d::ui::Widget* pRoot, const cocos2d::CCPoint& point) {
  if (!pRoot) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "[Err] %s root is Null.", "CPanelMultiAdd::showPanelMultiAdd");
    return;
  }
  cocos2d::ui::Widget* panel = NDisplay::FindNamedWidget(pRoot, kPanelName);
  if (!panel) {
    panel = CWidgetCache::getInstance()->createWidgetFromJsonFile(kLayoutFile);
    if (panel) pRoot->addChild(panel);
  }
  if (!panel) return;
  panel->setVisible(true);
  // Shifts left by half the width: at point.x 400 a panel 300 wide is placed at x 250.
  panel->setPosition(cocos2d::CCPoint(point.x - panel->getSize().width / 2.f, point.y));
  updateIdentity(panel, updateMultipleItems(panel));
}

void CPanelMultiAdd::hidePanelMultiAdd(cocos2d::ui::Widget* pRoot) {
  if (!pRoot) return;
  if (cocos2d::ui::Widget* panel = NDisplay::FindNamedWidget(pRoot, kPanelName)) panel->setVisible(false);
}

// Translates the slot to its type, so slot 1 reads type 4.
int32_t CPanelMultiAdd::getCommonMultiple(int nSlot) {
  if (nSlot < 0 || nSlot >= kSlots) return 0;
  return commonValue(kSlotTypes[nSlot]);
}

int64_t CPanelMultiAdd::updateMultipleItems(cocos2d::ui::Widget* pPanel) {
  int64_t sum = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::string name = "Label_MultiNum_0" + std::to_string(slot + 1);
    auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(pPanel, name.c_str()));
    if (!label) continue;
    const int32_t value = getCommonMultiple(slot);
    // Values below 1 show dashes and add nothing: 2, 0 and 3 give "+2", "---", "+3" and a sum of
    // 5.
    if (value < 1) {
      label->setText("---");
      continue;
    }
    label->setText("+" + std::to_string(value));
    sum += value;
  }
  setLabel(pPanel, "Label_MultiPublic", std::to_string(sum));
  return sum;
}

// View chair 0 is the own seat. Without player data the identity falls back to farmer, x1 and a
// total of 0.
void CPanelMultiAdd::updateIdentity(cocos2d::ui::Widget* pPanel, int64_t nPublic) {
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0);
  const bool bLord = self && self->m_bLord;
  if (cocos2d::ui::Widget* badge = NDisplay::FindNamedWidget(pPanel, "Img_dizhuloge_playing")) badge->setVisible(bLord);
  std::string name = StringUtil::displayTextOrDash(self ? self->GetNickname() : std::string());
  StringUtil::cutUtf8StringWithSuffix(name, 12, "");
  setLabel(pPanel, "Label_MultiShenFen_01", name);
  // The four holders each contain a label of this same name, so the search has to start at the
  // holder, not at the panel.
  setLabel(NDisplay::FindNamedWidget(pPanel, "Pnl_beishuNum_02"), "Label_beishuNum_01",
           std::to_string(commonValue(kRobType)));
  cocos2d::ui::Widget* identity = NDisplay::FindNamedWidget(pPanel, "Pnl_beishuNum_03");
  setLabel(identity, "Lab_NongminMulit", bLord ? "地主" : "农民");
  setLabel(identity, "Label_beishuNum_01", bLord ? "x2" : "x1");
  setLabel(NDisplay::FindNamedWidget(pPanel, "Pnl_beishuNum_01"), "Label_beishuNum_01", std::to_string(nPublic));
  // The own total is shown whole: it is 64-bit and may pass 2^32.
  setLabel(NDisplay::FindNamedWidget(pPanel, "Pnl_beishuNum_04"), "Label_beishuNum_01",
           std::to_string(self ? self->m_n64Multi : 0));
}
