// The treasure-draw detail's bet panel: the count editor bounded by the five limits, the price,
// the bet request with its punishment check, the way to more currency, and the bet's result.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/OuterMain/Welfare/RecipientWelfareDuobaoDetail.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// GBK texts of the bet panel: the tip of each limit kind, the result notes.
const char* const kDuobaoBetLimitTips[] = {
    "\xc4\xfa\xd7\xee\xb6\xe0\xbf\xc9\xd2\xd4\xb2\xce\xbc\xd3",          // 您最多可以参加
    "\xb1\xbe\xc6\xda\xd7\xee\xb6\xe0\xbf\xc9\xd2\xd4\xb2\xce\xbc\xd3",  // 本期最多可以参加
    "\xbd\xf1\xc8\xd5\xd7\xee\xb6\xe0\xbf\xc9\xd2\xd4\xb2\xce\xbc\xd3",  // 今日最多可以参加
    "\xd7\xee\xb6\xe0\xbf\xc9\xd2\xd4\xb2\xce\xbc\xd3",                  // 最多可以参加
    "\xc3\xbf\xb4\xce\xd7\xee\xb6\xe0\xbf\xc9\xd2\xd4\xb2\xce\xbc\xd3",  // 每次最多可以参加
};
// The tip is joined in GBK and converted once as a whole; digits are the same bytes in GBK and
// UTF-8, so the number in the middle survives.
constexpr const char* kDuobaoBetTimes = "\xb4\xce";                      // 次
constexpr const char* kDuobaoBetErrorCode = "\xb4\xed\xce\xf3\xc2\xeb";  // 错误码
// (由于同时夺宝人次过多，本次成功投注
constexpr const char* kDuobaoBetPartialPrefix =
    "(\xd3\xc9\xd3\xda\xcd\xac\xca\xb1\xb6\xe1\xb1\xa6\xc8\xcb\xb4\xce\xb9\xfd\xb6\xe0\xa3\xac\xb1\xbe\xb4\xce\xb3\xc9"
    "\xb9\xa6\xcd\xb6\xd7\xa2";
constexpr const char* kDuobaoBetPartialSuffix = "\xd7\xa2)";  // 注)

// A missing widget and one of another type both come back as null, so callers need a single check
// for either.
template <typename T>
T* DuobaoBetFind(cocos2d::ui::Widget* parent, const char* name) {
  return dynamic_cast<T*>(FindNamedWidget(parent, name));
}

// Sets the look and the touch response together, so a greyed button never reacts. A null widget is
// ignored, which lets refreshBetPanel pass lookups on unchecked.
void DuobaoBetEnable(cocos2d::ui::Widget* widget, bool enable) {
  if (!widget) return;
  widget->setBright(enable);
  widget->setTouchEnabled(enable);
}

// Without the outer game data the text is empty, so a dialog or result shows a blank line instead
// of failing.
std::string DuobaoBetString(uint32_t id) {
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  return outer ? outer->getStringByID(id) : std::string();
}

// Reads as 0 while the logic behaviour cannot be fetched. currencyBalance then treats the player
// as having none, and the bet statistic reports 0.
int32_t DuobaoBetFukaTotal() {
  NLogic::IWelfareCardCount* cards = nullptr;
  return fetchLogicBehavior(&cards) ? cards->getFukaTotalCount() : 0;
}

}  // namespace

// ---- limits --------------------------------------------------------------------------------

int64_t CRecipientWelfareDuobaoDetail::currencyBalance() const {
  // The draw's own price item decides which balance counts. Items other than the three named
  // currencies are counted in the inventory under kAnySeq.
  LMDataManager* store = LMDataManager::GetInstancePtr();
  switch (m_stDuobaoInfo.dwItemID) {
    case kFukaItem: return DuobaoBetFukaTotal();
    case kDiamondItem: return store->GetSelfPlayer()->m_n64Diamond;
    case kBeanItem: return store->GetSelfPlayer()->m_n64Bean;
    default:
      return ItemInfoManager::getInstance()->getItemCount(static_cast<uint32_t>(m_stDuobaoInfo.dwItemID),
                                                          ItemInfoManager::kAnySeq);
  }
}

// Collects the limits that apply to this draw and returns the smallest with its kind. With balance
// 950 and price 100 (9 bets), 5 left in the period, 7 left today and 2 seats free, the result is
// kLimitSeats and 2, provided the request limit is not lower. The maximum can be zero or negative,
// and callers must expect that.
void CRecipientWelfareDuobaoDetail::calcBetLimit(int& kind, int64_t& maximum) const {
  const WelfareDuobaoInfo& info = m_stDuobaoInfo;
  std::vector<std::pair<int, int64_t>> limits;
  // A price of nothing leaves the balance no say; a negative balance affords nothing.
  const uint32_t price = static_cast<uint32_t>(info.dwItemNum);
  if (price != 0) {
    const int64_t balance = currencyBalance();
    limits.emplace_back(kLimitBalance, balance > 0 ? balance / price : 0);
  }
  // Widened before subtracting, so a bought count above the limit gives a negative remainder
  // instead of wrapping to a huge one.
  limits.emplace_back(kLimitPeriod, static_cast<int64_t>(info.dwMaxBuyNum) - info.dwMyBoughtTimes);
  // A daily limit of 0 means the draw has none, not that nothing may be bought.
  if (info.dwDailyBuyLimit != 0)
    limits.emplace_back(kLimitDaily, static_cast<int64_t>(info.dwDailyBuyLimit) - info.dwMyTodayBuyNum);
  // Timed draws have no seat limit, so their kind can never come out as kLimitSeats.
  if (info.iDuoBaoType != kKindTimed)
    limits.emplace_back(kLimitSeats, static_cast<int64_t>(info.dwStartLotteryNum) - info.dwBoughtNum);
  limits.emplace_back(kLimitRequest, kMaxBetsPerRequest);
  kind = kLimitNone;
  // Starting from INT32_MAX keeps the result within what an int can hold from above, as the bet
  // count is an int.
  maximum = INT32_MAX;
  for (const auto& limit : limits) {
    // The strict comparison lets the earlier entry win a tie. If balance and period both leave 0,
    // the kind is kLimitBalance, and refreshBetPanel then offers the way to more currency.
    if (limit.second < maximum) {
      kind = limit.first;
      maximum = limit.second;
    }
  }
}

// ---- the panel -----------------------------------------------------------------------------

void CRecipientWelfareDuobaoDetail::refreshBetPanel(int count) {
  // Raises an empty field (read as 0) or a step below 1 back to one bet. The clamp to the maximum
  // further down can still take the count to 0.
  if (count < 1) count = 1;
  cocos2d::ui::Widget* open = FindNamedWidget(m_pWgtDuobaoDetail, "Img_Duobao");
  if (!open || m_stDuobaoInfo.nDuoBaoState > CWelfareDuobaoData::kStateOpen) return;
  cocos2d::ui::Widget* betButton = FindNamedWidget(open, "CBtn_Duobao");
  auto* itemIcon = DuobaoBetFind<cocos2d::ui::ImageView>(betButton, "Img_ItemIcon");
  auto* price = DuobaoBetFind<cocos2d::ui::Label>(betButton, "Lab_FukaNum");
  if (const ItemInfo* item = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(m_stDuobaoInfo.dwItemID))) {
    // Prefers the small variant of the icon: "a.png" becomes "a_small.png", and a name without
    // ".png" just gets the suffix. If that file does not exist, the full icon is used.
    std::string icon = item->m_sIconName;
    const size_t png = icon.find(".png");
    std::string small = (png == std::string::npos ? icon : icon.substr(0, png)) + "_small.png";
    if (!cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(small)) small = icon;
    if (itemIcon) itemIcon->loadTexture(small.c_str());
  }
  BindTouch(this, betButton, toucheventselector(CRecipientWelfareDuobaoDetail::onTouchDuobao));
  cocos2d::ui::Widget* betting = FindNamedWidget(open, "Pnl_Betting");
  if (!betting) return;
  cocos2d::ui::Widget* add = FindNamedWidget(betting, "CBtn_Add");
  cocos2d::ui::Widget* sub = FindNamedWidget(betting, "CBtn_Sub");
  BindTouch(this, add, toucheventselector(CRecipientWelfareDuobaoDetail::onTouchBtnAdd));
  BindTouch(this, sub, toucheventselector(CRecipientWelfareDuobaoDetail::onTouchBtnSub));
  auto* field = DuobaoBetFind<cocos2d::ui::TextField>(betting, "TextField_BetNum");
  if (field) {
    // Only digits are taken.
    field->setInputRestricted(true);
    field->addEventListenerTextField(this, textfieldeventselector(CRecipientWelfareDuobaoDetail::onBetNumTextEvent));
    if (cocos2d::CCLabelFreeType* renderer = field->getVirtualRenderer())
      renderer->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
    field->setColor(cocos2d::ccc3(255, 255, 255));
    field->setMaxLengthEnabled(true);
    field->setMaxLength(kMaxBetDigits);
  }
  int kind = kLimitNone;
  int64_t maximum = INT32_MAX;
  calcBetLimit(kind, maximum);
  // Both buttons start enabled on every refresh, because the two checks below only switch off what
  // the current count forbids.
  DuobaoBetEnable(add, true);
  DuobaoBetEnable(sub, true);
  cocos2d::ui::Widget* tips = FindNamedWidget(open, "Img_BetTips");
  if (!tips) LogNullMember("pImgTips");
  ShowWidget(tips, false, "Img_BetTips");
  // Each of the two checks below takes one away, so the field locks only when both hit. With
  // maximum 5 and count 5 it stays 1 and the field is editable; with maximum 1 it reaches 0, as
  // there is no other number to type.
  int editable = 2;
  if (count >= maximum) {
    --editable;
    DuobaoBetEnable(add, false);
    DuobaoBetEnable(sub, true);
    auto* tipLabel = DuobaoBetFind<cocos2d::ui::Label>(tips, "Lab_Tips");
    // The kind indexes the tip table directly, so the table order must follow the kLimit values,
    // and the range check keeps kLimitNone out.
    if (tipLabel && kind >= kLimitBalance && kind < kLimitNone)
      tipLabel->setText(StringUtil::gbkToUtf8(kDuobaoBetLimitTips[kind] + std::to_string(maximum) + kDuobaoBetTimes));
    // Must follow setText, since the bubble takes its width from the new text plus 20 for the
    // margins.
    if (tips && tipLabel) tips->setSize(cocos2d::CCSize(tipLabel->getSize().width + 20.0f, tips->getSize().height));
    ShowWidget(tips, true, "Img_BetTips");
    // A typed 500 with maximum 12 becomes 12 here. This has to happen before the lower check,
    // which judges the clamped count.
    count = static_cast<int>(maximum);
  }
  // Runs after the upper check and overrides it: at a maximum of 1 or less the tip is hidden again
  // and the minus button goes off too.
  if (count <= 1) {
    ShowWidget(tips, false, "Img_BetTips");
    DuobaoBetEnable(sub, false);
    --editable;
  }
  if (field) field->setTouchEnabled(editable > 0);
  DuobaoBetEnable(betButton, true);
  ShowWidget(itemIcon, true, "Img_ItemIcon");
  ShowWidget(price, true, "Lab_FukaNum");
  cocos2d::ui::Widget* getButton = FindNamedWidget(open, "CBtn_Get");
  // Picks one of three states. Bets left, or a draw short only of seats, keep the bet button
  // active; an insufficient balance swaps it for the get button; any other used-up limit leaves
  // the bet button visible but disabled, without icon and price.
  if (maximum > 0 || kind == kLimitSeats) {
    DuobaoBetEnable(betButton, true);
    ShowWidget(getButton, false, "CBtn_Get");
    ShowWidget(betButton, true, "CBtn_Duobao");
  } else if (kind == kLimitBalance) {
    DuobaoBetEnable(betButton, false);
    ShowWidget(betButton, false, "CBtn_Duobao");
    ShowWidget(getButton, true, "CBtn_Get");
    BindTouch(this, getButton, toucheventselector(CRecipientWelfareDuobaoDetail::onTouchBtnGet));
  } else {
    ShowWidget(getButton, false, "CBtn_Get");
    ShowWidget(betButton, true, "CBtn_Duobao");
    DuobaoBetEnable(betButton, false);
    ShowWidget(itemIcon, false, "Img_ItemIcon");
    ShowWidget(price, false, "Lab_FukaNum");
  }
  // Comes after every branch that enables the button, so a refresh caused by a balance change
  // cannot reopen it while a bet awaits its reply.
  if (m_bBetPending && betButton) betButton->setTouchEnabled(false);
  if (field) field->setText(std::to_string(count));
  // The total price in 64 bits: a large price times the count does not wrap.
  const uint64_t total = static_cast<uint64_t>(count < 0 ? 0 : count) * static_cast<uint32_t>(m_stDuobaoInfo.dwItemNum);
  if (price) price->setText(std::to_string(total));
}

// Gives 0 for a missing field or empty text; refreshBetPanel turns that into 1.
int CRecipientWelfareDuobaoDetail::betFieldCount() const {
  cocos2d::ui::Widget* open = FindNamedWidget(m_pWgtDuobaoDetail, "Img_Duobao");
  auto* field = DuobaoBetFind<cocos2d::ui::TextField>(open, "TextField_BetNum");
  return field ? std::atoi(field->getStringValue().c_str()) : 0;
}

// Steps from the number now in the field and leaves all bounds to refreshBetPanel: at 12 with
// maximum 12, plus one asks for 13 and shows 12 again. A delta of 0 just reapplies the limits.
void CRecipientWelfareDuobaoDetail::stepBetCount(int delta) {
  if (m_stDuobaoInfo.nDuoBaoState != CWelfareDuobaoData::kStateOpen) return;
  cocos2d::ui::Widget* open = FindNamedWidget(m_pWgtDuobaoDetail, "Img_Duobao");
  if (!open || !DuobaoBetFind<cocos2d::ui::TextField>(open, "TextField_BetNum")) return;
  refreshBetPanel(betFieldCount() + delta);
}

void CRecipientWelfareDuobaoDetail::onTouchBtnAdd(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) stepBetCount(1);
}

void CRecipientWelfareDuobaoDetail::onTouchBtnSub(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) stepBetCount(-1);
}

void CRecipientWelfareDuobaoDetail::onBetNumTextEvent(cocos2d::CCObject*, cocos2d::ui::TextFiledEventType type) {
  // Reacts only when editing ends, so a half-typed or briefly emptied number is not corrected
  // under the player's fingers.
  if (type != cocos2d::ui::TEXTFIELD_EVENT_DETACH_WITH_IME && type != cocos2d::ui::TEXTFIELD_EVENT_INPUT_ENDED) return;
  refreshBetPanel(betFieldCount());
}

// A changed balance moves the balance limit, so the same count is checked again; this can swap the
// bet and get buttons.
void CRecipientWelfareDuobaoDetail::onSelfEconomicChange(int, LMFramework::LMEventParam*) { stepBetCount(0); }

// ---- betting -------------------------------------------------------------------------------

void CRecipientWelfareDuobaoDetail::onTouchDuobao(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  constexpr const char* kWho = "NDisplay::CRecipientWelfareDuobaoDetail::onTouchDuobao";
  // Checked before anything is read or sent, so a punished player gets the tips dialog and neither
  // a request nor a statistic goes out.
  if (LMDataManager::GetInstancePtr()->isSelfSeverelyPunished()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, player is punish level 4", kWho);
    showPunishTips();
    return;
  }
  cocos2d::ui::Widget* open = FindNamedWidget(m_pWgtDuobaoDetail, "Img_Duobao");
  if (!open || m_stDuobaoInfo.nDuoBaoState != CWelfareDuobaoData::kStateOpen) return;
  if (!DuobaoBetFind<cocos2d::ui::TextField>(open, "TextField_BetNum")) return;
  const int count = betFieldCount();
  NLogic::CBehaviorWelfareDuobao* draws = nullptr;
  // A bet that could not leave gets no reply to wait for: the button stays for another try.
  if (getBehavior(&draws) &&
      draws->reqDuobaoBet(m_stDuobaoInfo.iDuobaoID, static_cast<uint32_t>(m_stDuobaoInfo.dwCurPeriod),
                          static_cast<uint32_t>(count)) == 0) {
    // Set only when the request returned 0. onDuobaoBetRsp clears it, and until then
    // refreshBetPanel keeps the button untouchable.
    m_bBetPending = true;
    if (cocos2d::ui::Widget* button = FindNamedWidget(open, "CBtn_Duobao")) button->setTouchEnabled(false);
  }
  // The click is reported whether or not the request left; a missing state counts as 0.
  CWelfareState* state = LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getWelfareState();
  NLogic::IClientStatisticInts* stats = nullptr;
  if (fetchLogicBehavior(&stats))
    stats->oWrenClientStatistic_int_int(kStatWelfare, kStatBet, state ? state->nOpenCount : 0, DuobaoBetFukaTotal());
}

void CRecipientWelfareDuobaoDetail::showPunishTips() {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = root && dialogs ? dialogs->createTipsDialog(root, 1, kPunishTipsLayout) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips", "", "");
  dialog->setTipsText(DuobaoBetString(kStrPunished), false);
  dialog->show();
}

void CRecipientWelfareDuobaoDetail::onTouchBtnGet(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The button goes with the popup: it outlives this call until the frame ends.
  if (m_pWgtRoot) {
    m_pWgtRoot->retain();
    m_pWgtRoot->autorelease();
  }
  // Copied before releaseView, so the choice below does not depend on what the release leaves in
  // m_stDuobaoInfo.
  const int32_t itemId = m_stDuobaoInfo.dwItemID;
  releaseView();
  if (itemId == kFukaItem) {
    cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
    LMFramework::LMEventParamBase param;
    // The target panel is null when the provider or body is missing, and the event is sent all the
    // same. The parameter is a local, valid only until this block ends.
    param.pParam = body ? FindNamedWidget(body, "Pnl_MethodToGetFuka_Welfare") : nullptr;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_TO_GET_FUKA, &param);
    NLogic::IClientStatistic* stats = nullptr;
    if (fetchLogicBehavior(&stats)) stats->oWrenClientStatistic(kStatWelfare, kStatGetFuka);
    return;
  }
  const ItemInfo* item = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(itemId));
  ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler;
  if (!item || item->m_sFakeUrl.empty() || !commands) return;
  const std::string command = item->m_sFakeUrl;
  // The command is first passed with 0, and any result but 0 ends here with the welfare window
  // left open. Only after 0 is the window asked to hide and the command passed again with 1.
  if (commands->go(command, 0) != 0) return;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_REQUEST_HIDE_WELARE_MAIN, nullptr);
  commands->go(command, 1);
}

void CRecipientWelfareDuobaoDetail::onDuobaoBetRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // Cleared before the widget lookups, so a missing result panel cannot leave the flag set and
  // block the button in later refreshes.
  m_bBetPending = false;
  cocos2d::ui::Widget* result = FindNamedWidget(m_pWgtDuobaoDetail, "Pnl_DuobaoBet");
  if (!result) return;
  result->setVisible(true);
  std::string text;
  const char* picture = kBetAccepted;
  if (param->nResult != 0) {
    picture = kBetRefused;
    // "$" marks a line break until the loop below. A message "A", a refusal text "B" and result 5
    // give three lines: A, B and the error code text with 5.
    if (!param->strParam1.empty()) text = param->strParam1 + "$";
    text += DuobaoBetString(kStrBetRefused) + "$" + StringUtil::gbkToUtf8(kDuobaoBetErrorCode) +
            std::to_string(param->nResult);
  } else {
    text = DuobaoBetString(kStrBetAccepted);
    // The note appears only when the two counts differ: with nParam3 at 10 and unParam1 at 7 it
    // names 7 as the bets that went through.
    if (static_cast<uint32_t>(param->nParam3) != param->unParam1)
      text += "$" + StringUtil::gbkToUtf8(kDuobaoBetPartialPrefix + std::to_string(param->unParam1) +
                                          kDuobaoBetPartialSuffix);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_REFRESH_DUOBAO_LIST, nullptr);
  }
  std::string lines;
  // Working byte by byte splits no character, since "$" never occurs inside a multi-byte UTF-8
  // sequence.
  for (char c : text) lines.push_back(c == '$' ? '\n' : c);
  if (auto* label = DuobaoBetFind<cocos2d::ui::Label>(result, "CLab_Txt")) label->setText(lines);
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, kBetAnimation);
  if (auto* image = DuobaoBetFind<cocos2d::ui::ImageView>(result, "Img_Result")) image->loadTexture(picture);
  // Comes before the state check and refreshBetPanel, as both read m_stDuobaoInfo.
  reloadInfo();
  cocos2d::ui::Widget* open = FindNamedWidget(m_pWgtDuobaoDetail, "Img_Duobao");
  if (m_stDuobaoInfo.nDuoBaoState == CWelfareDuobaoData::kStateOpen && open) {
    // Undoes the lock from onTouchDuobao first; refreshBetPanel then has the last word and may
    // disable the button again if a limit is used up.
    if (cocos2d::ui::Widget* button = FindNamedWidget(open, "CBtn_Duobao")) button->setTouchEnabled(true);
    refreshBetPanel(betFieldCount());
  }
  // Sent after a refusal as well as an acceptance, whatever state the draw is in now.
  requestDetail(kDetailCounters);
}

}  // namespace NDisplay
