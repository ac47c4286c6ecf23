// The ranked-play rank row.
#include "Source/Scene/ListUIController/CompetitiveRankItem.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/PersonalInfo/PlayerInfoPanelController.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/CustomScrollView.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/UIUtils.h"
#include "Source/Scene/ListUIController/MembershipPage.h"
#include "Source/Scene/RankListSendHeartUIController.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "framework/Event/EventManager.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::Widget;

namespace {

constexpr const char* kRankItemTag = "GAME";
// The mail service's commands and kinds of a heart send.
constexpr int kMailCmdSendHeart = 2;
constexpr int kMailTypeHeart = 1;
constexpr int kRankRowStatisticModule = 10000;
constexpr int kStatisticCompetitiveRow = 10025;
constexpr int kFlyingZOrder = 10;

const char* const kMedalPictures[] = {"image/UI/main/guan_main.png", "image/UI/main/yajun_main.png",
                                      "image/UI/main/jijun_main.png"};
const char* const kDigitLabels[] = {"LabelAtlas_1734", "LabelAtlas_1734_Copy0", "LabelAtlas_1734_Copy1"};

LMDataManager* RankItemStore() { return LMDataManager::GetInstancePtr(); }

void RankItemShow(Widget* pContent, const char* szName, bool bShow) {
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pContent, szName), bShow, szName);
}

}  // namespace

uint32_t RankItemLoginUin() {
  LMDataManager* store = RankItemStore();
  LMLoginInfoData* login = store ? store->getLoginInfoData() : nullptr;
  return login ? login->m_uUin : 0;
}

CompetitiveRankItem* CompetitiveRankItem::create(Widget* pModel) {
  auto* item = new CompetitiveRankItem(pModel);
  if (!item->init()) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

CompetitiveRankItem::CompetitiveRankItem(Widget* pModel) : m_pItemModel(pModel) {
  if (m_pItemModel) m_pItemModel->retain();
}

CompetitiveRankItem::~CompetitiveRankItem() {
  m_mapSendHeartCtrl.clear();
  removeFlyingImage();
  if (m_pItemModel) m_pItemModel->release();
}

bool CompetitiveRankItem::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(CCPoint(0, 0));
  if (!m_pItemModel) return true;
  m_pContent = m_pItemModel->clone();
  if (!m_pContent) return true;
  m_pContent->setVisible(true);
  addChild(m_pContent);
  ignoreContentAdaptWithSize(false);
  const CCSize size = m_pContent->getSize();
  setSize(size);
  setContentSize(size);
  const CCPoint anchor = m_pContent->getAnchorPoint();
  m_pContent->setPosition(CCPoint(anchor.x * size.width, anchor.y * size.height));
  return true;
}

Widget* CompetitiveRankItem::contentChild(const char* szName) const {
  return NDisplay::FindNamedWidget(m_pContent, szName);
}

LMRankListSendHeartUIController* CompetitiveRankItem::getSendController(uint32_t uin) const {
  auto kept = m_mapSendHeartCtrl.find(uin);
  return kept == m_mapSendHeartCtrl.end() ? nullptr : kept->second.get();
}

void CompetitiveRankItem::wireTouchArea(cocos2d::ui::SEL_TouchEvent selector) {
  if (Widget* area = contentChild("Panel_Ranking02_touch_area")) {
    m_pContent->setTouchEnabled(false);
    area->setTouchEnabled(true);
    area->addTouchEventListener(this, selector);
  }
}

void CompetitiveRankItem::showRankMedal(int nRank) {
  if (auto* medal = dynamic_cast<cocos2d::ui::ImageView*>(contentChild("Img_gold_main"))) {
    medal->loadTexture(kMedalPictures[nRank - 1]);
    medal->setVisible(true);
  } else {
    RankItemShow(m_pContent, "Img_gold_main", true);
  }
  RankItemShow(m_pContent, "Panel_DigNumber_Ranking", false);
}

void CompetitiveRankItem::showRankDigits(int nRank) {
  Widget* panel = contentChild("Panel_DigNumber_Ranking");
  Widget* labels[3];
  bool all = panel != nullptr;
  for (int i = 0; i < 3; ++i) {
    labels[i] = contentChild(kDigitLabels[i]);
    all = all && labels[i];
  }
  if (all) {
    panel->setVisible(true);
    // 4 to 9, 10 to 98, then 99 and above (anything below 4 as well) on the widest label.
    const int shown = nRank >= 4 && nRank <= 9 ? 0 : nRank >= 10 && nRank <= 98 ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
      labels[i]->setVisible(i == shown);
      if (i != shown) continue;
      if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(labels[i]))
        atlas->setStringValue(std::to_string(nRank));
      else if (auto* label = dynamic_cast<cocos2d::ui::Label*>(labels[i]))
        label->setText(std::to_string(nRank));
    }
  }
  RankItemShow(m_pContent, "Img_gold_main", false);
}

void CompetitiveRankItem::fillHead(const CPlayerRankInfo& record) {
  auto* holder = dynamic_cast<cocos2d::ui::ImageView*>(contentChild("Img_head_main"));
  if (!holder) return;
  LMPlayerHeaderView* head = LMPlayerHeaderView::createWithUrl(holder, record.dwUin, record.strFaceUrl, kHeadMask, 0);
  if (!head) return;
  LMDataManager* store = RankItemStore();
  LMPlayerData* self = store ? store->GetPlayerDataByViewChair(0) : nullptr;
  const bool own = self && record.dwUin == self->GetPlayerUin();
  head->updateAndShowHeadFrame(own ? self->GetHeadFrameItemID() : record.aiDetail[0], true);
}

void CompetitiveRankItem::fillName(const CPlayerRankInfo& record) {
  auto* name = dynamic_cast<cocos2d::ui::Label*>(contentChild("Label_name_main"));
  if (!name) {
    RankItemShow(m_pContent, "Label_name_main", true);
    return;
  }
  std::string text = StringUtil::displayTextOrDash(record.strNickName);
  StringUtil::cutUtf8StringWithSuffix(text, static_cast<int>(kNameBytes), "");
  name->setText(text);
  name->setVisible(true);
}

void CompetitiveRankItem::fillOwnMarksAndIcons(const CPlayerRankInfo& record) {
  const bool own = record.dwUin == RankItemLoginUin();
  RankItemShow(m_pContent, "Img_xuanzhongkuang", own);
  RankItemShow(m_pContent, "Img_PaihangBotton_Ranking", !own);
  auto* cobalt = dynamic_cast<cocos2d::ui::ImageView*>(contentChild("Img_cobalt_main"));
  auto* yearly = dynamic_cast<cocos2d::ui::ImageView*>(contentChild("Img_nianhui_main"));
  if (cobalt && yearly) {
    cobalt->addTouchEventListener(this, toucheventselector(CompetitiveRankItem::onTouchCobaltImg));
    yearly->addTouchEventListener(this, toucheventselector(CompetitiveRankItem::onTouchCobaltImg));
    LMUIUtils::SetVipIcon(cobalt, yearly, record.dwVipFlags);
  }
  RankItemShow(m_pContent, "Img_Background_self_main", own && m_bShowBackground);
  RankItemShow(m_pContent, "Img_Background_other_main", !own && m_bShowBackground);
}

namespace {

// Depth first, parents before children: a widget with a child that is not a widget takes one
// number for its whole subtree.
void NumberRankItemTree(Widget* pWidget, float& fNext) {
  pWidget->setGlobalZOrderRecursively(++fNext);
  cocos2d::CCArray* children = pWidget->getChildren();
  if (!children) return;
  for (cocos2d::CCObject* child : children->data())
    if (!dynamic_cast<Widget*>(child)) return;
  for (cocos2d::CCObject* child : children->data()) NumberRankItemTree(static_cast<Widget*>(child), fNext);
}

}  // namespace

void CompetitiveRankItem::numberDrawingOrder() { NumberRankRowDrawingOrder(m_pContent); }

void NumberRankRowDrawingOrder(Widget* pRow) {
  float next = 0.f;
  if (pRow) NumberRankItemTree(pRow, next);
}

void CompetitiveRankItem::fillItem(CPlayerRankInfo* pRecord) {
  m_unUin = pRecord ? pRecord->dwUin : 0;
  wireTouchArea(toucheventselector(CompetitiveRankItem::onTouchItem));
  LM_LOG(NOVA::LOG_DEBUG, kRankItemTag, "CompetitiveRankItem::fillItem");
  if (!pRecord || !m_pContent) return;
  // The content names its player; the record itself stays with the data manager.
  m_pContent->setUserDataInt(pRecord->dwUin);
  const int rank = pRecord->nIndex;
  RankItemShow(m_pContent, "Img_weishangbang_main", false);
  if (rank < 1) {
    RankItemShow(m_pContent, "Img_weishangbang_main", true);
    RankItemShow(m_pContent, "Img_gold_main", false);
    RankItemShow(m_pContent, "Panel_DigNumber_Ranking", false);
  } else if (rank > 3) {
    showRankDigits(rank);
  } else {
    showRankMedal(rank);
  }
  fillHead(*pRecord);
  fillName(*pRecord);
  if (cocos2d::ui::RichText* league =
          LMUIUtils::GetOrCreateRichTextWithLabel(m_pContent, "Label_score_main", "RichText_leagure_main")) {
    league->setAlignment(0, 2);
    league->removeAllElements();
    const std::string markup =
        LMUIUtility::getFightLeagueAndStarsDesc(pRecord->aiDetail[2], pRecord->aiDetail[3], kLeagueColour, "16");
    league->initWithString(markup, 16, CCSize(0, 0));
  }
  updateSendHeartBtn(m_pContent, pRecord);
  fillOwnMarksAndIcons(*pRecord);
  numberDrawingOrder();
}

void CompetitiveRankItem::updateSendHeartBtn(Widget* pContent, CPlayerRankInfo* pRecord) {
  Widget* button = NDisplay::FindNamedWidget(pContent, "Btn_SendHeart_Ranking");
  Widget* sent = NDisplay::FindNamedWidget(pContent, "Panel_yisong");
  if (sent) sent->setVisible(false);
  if (!button || !pRecord) return;
  button->setVisible(false);
  button->setUserDataInt(pRecord->dwUin);
  button->addTouchEventListener(this, toucheventselector(CompetitiveRankItem::onTouchSendHeart));
  if (pRecord->dwUin == RankItemLoginUin() || !m_bShowSendButton) return;
  keepSendController(m_mapSendHeartCtrl, button, sent, LMRankListSendHeartUIController::kSendKindHeart, pRecord->dwUin);
}

void CompetitiveRankItem::keepSendController(SendControllers& controllers, Widget* pButton, Widget* pSent, int nKind,
                                             uint32_t uin) {
  controllers.erase(uin);
  auto controller = std::make_unique<LMRankListSendHeartUIController>(pButton, pSent, nullptr, nKind, uin);
  LMDataManager* store = RankItemStore();
  LMMailData* mail = store ? store->getMailData() : nullptr;
  controller->update(nKind, mail ? mail->getSendInfobyUin(nKind, uin) : 0);
  controllers[uin] = std::move(controller);
}

void CompetitiveRankItem::onTouchSendHeart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* button = dynamic_cast<Widget*>(pSender);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !button) return;
  const uint32_t uin = button->getUserDataInt();
  if (uin == 0) return;
  button->setTouchEnabled(false);
  playSendHeartAnimation(uin);
  LMEventParamUIProcessMailSystemReq request;
  request.cmd = kMailCmdSendHeart;
  request.msgtype = kMailTypeHeart;
  request.dstuin = uin;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, &request);
  LMDataManager* store = RankItemStore();
  if (LMMailData* mail = store ? store->getMailData() : nullptr)
    mail->SaveSendInfo(
        LMRankListSendHeartUIController::kSendKindHeart,
        MailMessageSendInfo{uin, static_cast<uint32_t>(LMServersTime::getInstance()->getCurServersTime())});
}

bool CompetitiveRankItem::playFlyingImage(const char* szPicture, const char* szButton, uint32_t uin,
                                          cocos2d::SEL_CallFuncNI finish) {
  if (!m_pContent) return true;
  cocos2d::ui::ImageView* image = cocos2d::ui::ImageView::create();
  image->loadTexture(szPicture);
  Widget* button = contentChild(szButton);
  CCPoint at = button ? button->convertToWorldSpaceAR(CCPoint(0, 0)) : CCPoint(0, 0);
  if (!getParent()) return false;
  cocos2d::CCNode* list = getParent()->getParent();
  cocos2d::CCNode* host = nullptr;
  if (list && (dynamic_cast<cocos2d::ui::CustomScrollView*>(list) || dynamic_cast<cocos2d::ui::CustomListView*>(list)))
    host = list->getParent();
  if (host) {
    // Above the clipped list.
    at = host->convertToNodeSpace(at);
    host->addChild(image);
  } else {
    at = getParent()->convertToNodeSpace(at);
    getParent()->addChild(image);
  }
  if (button) image->setAnchorPoint(button->getAnchorPoint());
  image->setPosition(at);
  image->setZOrder(kFlyingZOrder);
  image->setTag(kFlyingImageTag);
  removeFlyingImage();
  m_pFlyingImage = image;
  m_pFlyingImage->retain();
  image->runAction(cocos2d::CCSequence::createWithTwoActions(
      cocos2d::CCSpawn::createWithTwoActions(cocos2d::CCFadeOut::create(kFlyingSeconds),
                                             cocos2d::CCMoveBy::create(kFlyingSeconds, CCPoint(0, kFlyingRise))),
      cocos2d::CCCallFuncNI::create(this, finish, static_cast<int>(uin))));
  return true;
}

void CompetitiveRankItem::playSendHeartAnimation(uint32_t uin) {
  LM_LOG(NOVA::LOG_DEBUG, kRankItemTag, "CompetitiveRankItem::playSendHeartAnimation , %d", static_cast<int>(uin));
  if (!playFlyingImage(kHeartPicture, "Btn_SendHeart_Ranking", uin,
                       callfuncNI_selector(CompetitiveRankItem::onSendBeanAnimationFinish)))
    LM_LOG(NOVA::LOG_ERROR, kRankItemTag, "%s, not found this->getParent()",
           "CompetitiveRankItem::playSendHeartAnimation");
}

void CompetitiveRankItem::removeFlyingImage() {
  if (!m_pFlyingImage) return;
  m_pFlyingImage->removeFromParentAndCleanup(true);
  m_pFlyingImage->release();
  m_pFlyingImage = nullptr;
}

void CompetitiveRankItem::onSendBeanAnimationFinish(cocos2d::CCNode* pImage, int uin) {
  LM_LOG(NOVA::LOG_DEBUG, kRankItemTag, "CompetitiveRankItem::onSendBeanAnimationFinish , %d", uin);
  if (pImage == m_pFlyingImage)
    removeFlyingImage();
  else if (pImage)
    pImage->removeFromParentAndCleanup(true);
  if (LMRankListSendHeartUIController* controller = getSendController(static_cast<uint32_t>(uin)))
    controller->update(LMRankListSendHeartUIController::kSendKindHeart,
                       LMServersTime::getInstance()->getCurServersTime());
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_UPDATE_SEND_FRIEND_HEART_REQ, nullptr);
}

void CompetitiveRankItem::showPlayerInfo(int nStatisticAction) {
  NLogic::ListViewDataManagerBase* list = NLogic::CompetitiveScoreRankDataMgr::getInstance();
  CPlayerRankInfo entry;
  if (const CPlayerRankInfo* held = list ? list->getRankInfoByUin(m_unUin) : nullptr)
    entry = *held;
  else
    entry.dwUin = m_unUin;
  if (LMPlayerInfoPanelController* panel = LMPlayerInfoPanelController::getInstance()) panel->showRankPlayerInfo(entry);
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kRankRowStatisticModule, nStatisticAction);
}

void CompetitiveRankItem::onTouchItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  (void)pSender;
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED)
    showPlayerInfo(kStatisticCompetitiveRow);
  else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN)
    LMCursorController::getInstance()->showHandCursor();
  else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT)
    LMCursorController::getInstance()->showArrowCursor();
}

void CompetitiveRankItem::openMembershipPage() {
  ILMFakeUrlHandler* handler = NDisplay::DisplayServices::fakeUrlHandler;
  if (!handler) {
    LM_LOG(NOVA::LOG_ERROR, kRankItemTag, "LMUserInfoController::onTouchImgCobalt, error!");
    return;
  }
  const std::string command = RankListMembershipPageCommand();
  if (!command.empty()) handler->go(command, 1);
}

void CompetitiveRankItem::onTouchCobaltImg(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  (void)pSender;
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) {
    LM_LOG(NOVA::LOG_DEBUG, kRankItemTag, "CompetitiveRankItem::onTouchCobaltImg");
    openMembershipPage();
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    LMCursorController::getInstance()->showHandCursor();
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    LMCursorController::getInstance()->showArrowCursor();
  }
}

void CompetitiveRankItem::stopAllSendControllers() { m_mapSendHeartCtrl.clear(); }

void CompetitiveRankItem::onExit() {
  stopAllActions();
  LM_LOG(NOVA::LOG_DEBUG, kRankItemTag, "LMWinRoundRankListUIController::removeAllSendBeanUIController()");
  stopAllSendControllers();
  removeFlyingImage();
  Widget::onExit();
}
