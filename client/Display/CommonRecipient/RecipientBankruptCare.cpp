// The bankrupt-care popup.
#include "Display/CommonRecipient/RecipientBankruptCare.h"

#include <cstdint>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/RichText.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace {

// Turns a bankrupt-care notice into a popup and carries out the offer the player confirms. The
// show event builds the panel once, fills it from the notice in the data store and shows it. The
// touch handlers do not keep the offer themselves: confirmation reads the notice from the store
// again, acts on its type and then resets the command data. The panel is only hidden between
// notices, so each display has to undo what the previous one left visible.
CBankruptCareInfoManager* BankruptCareStore() { return LMDataManager::GetInstancePtr()->getBankruptCareInfoManager(); }

}  // namespace

void CRecipientBankruptCare::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_BANKRUPT_CARE, this, &CRecipientBankruptCare::onShowBankruptCare);
}

int CRecipientBankruptCare::onShowBankruptCare(int, LMFramework::LMEventParam*) {
  loadPanel();
  showOnTop(m_pPanelRoot);
  showUI();
  onResize();
  return 0;
}

// Runs at each show event but does its work once: a set m_pPanelRoot ends it at once. The member
// is assigned only after the panel hangs in the tree, so a failed attempt leaves it null and the
// next event tries again.
void CRecipientBankruptCare::loadPanel() {
  if (m_pPanelRoot || !m_pProvider) return;
  cocos2d::ui::Widget* root = m_pProvider->getWidget();
  if (!root) return;
  // A panel of this name already in the provider's tree is taken over, which avoids adding a
  // second copy.
  auto* panel = dynamic_cast<cocos2d::ui::Layout*>(root->getChildByName(kPanel));
  if (!panel) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    panel = dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr);
    cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
    if (!panel || !body) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "BankruptCare_pc.json   NULL");
      return;
    }
    body->addChild(panel);
  }
  m_pPanelRoot = panel;
  addFullScreenWidget(m_pPanelRoot);
  // Stays hidden until showUI has chosen a section and set the text.
  m_pPanelRoot->setVisible(false);
  NDisplay::BindTouch(this, NDisplay::FindNamedWidget(m_pPanelRoot, kBtnClose),
                      toucheventselector(CRecipientBankruptCare::onTouchClose));
  // The three confirm buttons share one handler, because the notice type in the store decides the
  // action, not the button that was pressed.
  for (const char* name : {kBtnReward, kBtnGo, kBtnTaodou})
    NDisplay::BindTouch(this, NDisplay::FindNamedWidget(m_pPanelRoot, name),
                        toucheventselector(CRecipientBankruptCare::onTouchBtnOK));
}

void CRecipientBankruptCare::showUI() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s", "CRecipientBankruptCare::showUI");
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMPlayerData* self = store->GetPlayerDataByViewChair(0);
  const int32_t limit = LMCommonInfoManager::getInstance()->m_nBankruptDiamondNum;
  // The limit itself already excludes the player: with a limit of 1000, 1000 diamonds drop the
  // notice and 999 still show it. Without player data the check is skipped and the popup goes on.
  if (self && self->m_n64Diamond >= static_cast<int64_t>(limit)) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "BankruptCare, the diamondnum is too much %d",
           static_cast<int>(self->m_n64Diamond));
    BankruptCareStore()->resetAllData();
    hidePanel();
    return;
  }
  if (!m_pPanelRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, m_pPanelRoot NULL", "CRecipientBankruptCare::showUI");
    return;
  }
  const BankruptCareInfo& info = BankruptCareStore()->getData();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "nType=%d, TitleLen=%d, FakeStr=%s, ContentLen=%d, bUTF8=%d, taskidlen=%d",
         info.m_eType, static_cast<int>(info.m_strTitle.size()), info.m_strFakeUrl.c_str(),
         static_cast<int>(info.m_strContent.size()), info.m_bUTF8 ? 1 : 0, info.m_nTaskID);
  report(kWrenPopup);

  cocos2d::ui::Widget* sections[] = {NDisplay::FindNamedWidget(m_pPanelRoot, kSectionReward),
                                     NDisplay::FindNamedWidget(m_pPanelRoot, kSectionGo),
                                     NDisplay::FindNamedWidget(m_pPanelRoot, kSectionTaodou)};
  const char* names[] = {kSectionReward, kSectionGo, kSectionTaodou};
  // Hide all three first, since the reused panel may still show the section of an earlier notice.
  for (int i = 0; i < 3; ++i) NDisplay::ShowWidget(sections[i], false, names[i]);
  switch (info.m_eType) {
    case kTypeReward: NDisplay::ShowWidget(sections[0], true, names[0]); break;
    case kTypeGo: NDisplay::ShowWidget(sections[1], true, names[1]); break;
    case kTypeTaodou: NDisplay::ShowWidget(sections[2], true, names[2]); break;
    default:
      LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, unKnown info.m_eType %d", "CRecipientBankruptCare::showUI", info.m_eType);
      hidePanel();
      return;
  }

  // The labels need UTF-8, so text not flagged as such is converted from GBK.
  std::string text = info.m_bUTF8 ? info.m_strContent : StringUtil::gbkToUtf8(info.m_strContent);
  auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(m_pPanelRoot, kLabel));
  cocos2d::ui::Widget* rich = NDisplay::FindNamedWidget(m_pPanelRoot, kRichText);
  if (info.m_bRichContent) {
    // Rich content needs the plain label too: it supplies the parent, position, font size and wrap
    // width of the rich text.
    if (!label) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s pLabel NULL", "CRecipientBankruptCare::showUI");
      return;
    }
    // Found by name after the first rich notice, so one rich text element is created and then
    // refilled.
    auto* richText = dynamic_cast<cocos2d::ui::RichText*>(rich);
    if (!richText) {
      richText = cocos2d::ui::RichText::create();
      cocos2d::ui::Widget* parent = dynamic_cast<cocos2d::ui::Widget*>(label->getParent());
      if (!richText || !parent) {
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s RichText create NULL", "CRecipientBankruptCare::showUI");
        return;
      }
      parent->addChild(richText);
      richText->setPosition(label->getPosition());
      richText->setName(kRichText);
    }
    // In rich content '^' stands for a space and '$' for '#', so "a^b$c" becomes "a b#c" before it
    // is parsed.
    for (char& c : text) {
      if (c == '^') c = ' ';
    }
    for (char& c : text) {
      if (c == '$') c = '#';
    }
    richText->removeAllElements();
    richText->setAlignment(0, 1);
    // The width is fixed to the label's and the height left at 0; the real height is known only
    // after formatText, which must therefore run before the size is read.
    richText->initWithString(text, static_cast<int>(label->getFontSize()), cocos2d::CCSize(label->getSize().width, 0));
    richText->formatText();
    const cocos2d::CCSize& size = richText->getContentSize();
    const cocos2d::CCPoint at = label->getPosition();
    // Treats the label's position as the centre of the text: a label at (300, 200) and a text of
    // 400 x 100 give (100, 150).
    richText->setPosition(cocos2d::CCPoint(at.x - size.width / 2, at.y - size.height / 2));
    label->setVisible(false);
    richText->setVisible(true);
  } else {
    if (label) {
      label->setVisible(true);
      label->setText(text);
    } else {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s pLabel NULL", "CRecipientBankruptCare::showUI");
    }
    // A rich text left from an earlier notice would otherwise overlap the plain label.
    if (rich) rich->setVisible(false);
  }
  // Made visible last, so the early returns above do not reveal a half-filled panel.
  m_pPanelRoot->setVisible(true);
}

void CRecipientBankruptCare::hidePanel() {
  if (m_pPanelRoot) m_pPanelRoot->setVisible(false);
}

// Closing declines the offer: the command data is reset without any action or statistic.
void CRecipientBankruptCare::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  hidePanel();
  BankruptCareStore()->resetCmdData();
}

void CRecipientBankruptCare::onTouchBtnOK(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  hidePanel();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, show UI", "CRecipientBankruptCare::onTouchBtnOK");
  CBankruptCareInfoManager* care = BankruptCareStore();
  // A copy, so the offer stays the same while the calls below run, even if they change the store.
  const BankruptCareInfo info = care->getData();
  ILMFakeUrlHandler* commands = NDisplay::DisplayServices::fakeUrlHandler;
  switch (info.m_eType) {
    case kTypeReward: {
      NLogic::CBehaviorMission* mission = nullptr;
      if (fetchLogicBehavior(&mission)) mission->reqMissionGetRewardCgi(info.m_nTaskID);
      report(kWrenGet);
      break;
    }
    case kTypeGo:
      if (commands) commands->go(info.m_strFakeUrl, 1);
      report(kWrenGo);
      break;
    case kTypeTaodou: {
      const int32_t scene = care->getSceneId();
      // Scene id 0 means no room was found; the offer then ends with a log entry, and the command
      // data is still reset.
      if (scene != 0) {
        if (commands) commands->go(std::string("llcustom@") + FAKE_URL_OP_INTOROOM + "~" + std::to_string(scene), 1);
        report(kWrenTaodou);
      } else {
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s: not found taodou sceneID", "CRecipientBankruptCare::onTouchBtnOK");
      }
      break;
    }
    default: break;
  }
  care->resetCmdData();
}

// When the statistics behaviour cannot be fetched the report is dropped silently; the popup does
// not depend on it.
void CRecipientBankruptCare::report(int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kWrenBankruptCare, nAction);
}
