/*
 * Holds the steps shared by the match table's panels, as free functions without state of their
 * own. Effects are identified by their tag on a holder widget, so attaching and removing must
 * agree on both. The join check turns a refusal into a shop event or a dialog, and returns the
 * result so that the caller can stop. Leaving sends the request, changes the scene and resets the
 * UI flags, in that order.
 */
#include "Display/InGameMain/MatchTableSteps.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/EconomicSys/WealthCheckManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/Recipient.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/SceneManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace matchtable {
namespace {

constexpr const char* kEffectFolder = "image/CCB/CCBEffect/";
constexpr const char* kEffectFallbackFolder = "image/CCB/main_ccb/";
constexpr unsigned kStrBeanTooMany = 219;
constexpr unsigned kStrBeanTooManyLine2 = 220;
constexpr int kShopKindMatch = 3;
// The bean line is built in a buffer of 128 bytes.
constexpr size_t kBeanLineBuffer = 128;
constexpr const char* kMatchWidgetLayout = "image/UI/playing_pc/InGame_Widget_Challenge.json";
constexpr const char* kMatchWidgetPanel = "Panel_Widget_Challenge";

}  // namespace

void RemoveEffect(cocos2d::ui::Widget* pHolder, int nTag) {
  if (!pHolder) return;
  while (pHolder->getNodeByTag(nTag)) pHolder->removeNodeByTag(nTag);
}

CCSpriteCCB* AttachEffect(cocos2d::ui::Widget* pHolder, const char* szName, int nTag, bool bKeepVisible, bool bLoop) {
  if (!pHolder) return nullptr;
  // Makes attaching repeatable: the holder ends up with a single node of this tag, even if the
  // same effect is started again.
  RemoveEffect(pHolder, nTag);
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((std::string(kEffectFolder) + szName + ".ccbi").c_str());
  // The second folder is tried when no sprite was made and also when the sprite came without its
  // CCB node.
  if (!sprite || !sprite->getCCBNode())
    sprite = CCSpriteCCB::createByCcbi((std::string(kEffectFallbackFolder) + szName + ".ccbi").c_str());
  if (!sprite) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[AttachEffect]: %s does not load", szName);
    return nullptr;
  }
  // The holder carries the sprite from here on, so callers may ignore the returned pointer and
  // later remove the effect by tag.
  pHolder->addNode(sprite, 0, nTag);
  sprite->setPosition(cocos2d::CCPoint(0, 0));
  sprite->runAnimation(szName, bKeepVisible, bLoop, true);
  return sprite;
}

cocos2d::ui::LMTipsDialog* ShowMatchDialog(IProvider* pProvider, const std::string& text) {
  cocos2d::ui::LMTipsDialog* dialog =
      tablewidgets::CreateTableTipsDialog(pProvider ? pProvider->getBody(5) : nullptr, 0, kTipsLayout);
  // The dialog needs body 5 of the provider; without one the caller gets null and no text is
  // shown.
  if (!dialog) return nullptr;
  dialog->setTipsText(text, false);
  dialog->show();
  return dialog;
}

int CheckCanJoinMatch(IProvider* pProvider, cocos2d::CCObject* pTarget, cocos2d::ui::SEL_DialogCallback onOk,
                      const char* szCaller) {
  std::string message;
  bool bFlag = false;
  LMWealthCheckManager* check = LMWealthCheckManager::getInstance();
  // A missing check manager counts as a pass, so joining is not blocked by it.
  const int result = check ? check->checkCanStartGame(message, bFlag) : 0;
  if (result == 0) return 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s canStartGame result=%d,", szCaller, result);
  // The shop event takes its parameter from the stack, so param must live until SendLocal returns.
  // nParam1 carries the shop kind, 3 for a match.
  if (result == kCheckTooPoor) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = kShopKindMatch;
    param.bParam1 = false;
    tablewidgets::SendLocal(LM_EV_UTE_SHOW_SHOP_ROUND, &param);
  } else if (result == kCheckTooRich) {
    cocos2d::ui::LMTipsDialog* dialog =
        tablewidgets::CreateTableTipsDialog(pProvider ? pProvider->getBody(5) : nullptr, 0, kTipsLayout);
    // The refusal is returned even when the dialog cannot be made, so the caller still does not
    // join.
    if (!dialog) return result;
    LMDataManager* store = LMDataManager::GetInstancePtr();
    const LMOuterGameData* outer = store->getOuterGameData();
    // The table's text is a format from outside: only the checked formatter fills it.
    std::string line = StringUtil::formatText(outer->getStringByID(kStrBeanTooMany),
                                              {static_cast<long long>(store->GetPlayerDataByViewChair(0)->m_n64Bean)});
    // A line of 127 bytes passes untouched; one of 128 or more is cut to the 127 limit, leaving
    // room for a closing zero in a 128-byte buffer.
    if (line.size() >= kBeanLineBuffer) StringUtil::cutUtf8StringWithSuffix(line, kBeanLineBuffer - 1, "");
    dialog->setTipsTextEx(line, outer->getStringByID(kStrBeanTooManyLine2), false);
    // Only the OK button gets a callback; the other is given null, so pTarget hears nothing of a
    // refusal.
    dialog->setButtonCallbacks(pTarget, onOk, nullptr);
    dialog->show();
  }
  return result;
}

void LeaveToLobby(bool bSendLeaveRequest, bool bResetUiData) {
  // The request goes out before the scene is replaced, while the table is still the current scene.
  if (bSendLeaveRequest) tablewidgets::SendLocal(LM_EV_UI_PINGO_LEAVE_ROOM_REQ);
  if (LMSceneManager* scenes = LMSceneManager::GetInstancePtr())
    scenes->replaceScene(LMSceneManager::kOuterMainScene, LM_TRANSITION_DEFAULT, 1.0f);
  // Comes last and runs even when there is no scene manager to do the replacing.
  if (bResetUiData) LMDataManager::GetInstancePtr()->getInGameUserData()->m_stUIData.Reset();
}

cocos2d::ui::Widget* MatchWidgetPanel(CRecipient* pRecipient, IProvider* pProvider) {
  cocos2d::ui::Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* body = root ? root->getOffspringByName("Panel_body_1") : nullptr;
  if (!body) return nullptr;
  cocos2d::ui::Widget* panel = body->getOffspringByName(kMatchWidgetPanel);
  // A panel already under the body is reused, so repeated calls do not add a second one and its
  // running timelines are kept.
  if (!panel) {
    // A new panel brings its own timelines; those of an earlier one go.
    cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile("InGame_Widget_Challenge.json");
    CWidgetCache* cache = CWidgetCache::getInstance();
    panel = cache ? cache->createWidgetFromJsonFile(kMatchWidgetLayout) : nullptr;
    if (!panel) return nullptr;
    body->addChild(panel);
  }
  // Runs for a reused panel as well as a new one. pRecipient must not be null once the body
  // exists, as it is used without a check.
  pRecipient->addFullScreenWidget(panel);
  return panel;
}

}  // namespace matchtable
}  // namespace NDisplay
