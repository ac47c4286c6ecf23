// The ranked-games record panel: its widgets, the records request, opening and closing with
// the ranked pair, and the rows built from the ranked unit's reply.
#include "Display/OuterMain/RecipientOuterFightRecord.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/OuterMain/RankPanelParts.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Control/CompetitiveUnitSeams.h"
#include "Source/GUI/CustomListView.h"
#include "Source/Scene/ListUIController/CompetitiveRankItem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/DateTime.h"
#include "framework/Event/Param/LMEventParam.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// The ranked selection panel's layout, whose disappear timeline carries the marker below.
[[maybe_unused]] constexpr const char* kRecordSelectLayout = "ChooseRoom_05.json";
// This name and the next must both match in onAnimationFinish before the record panel closes with
// the selection panel.
constexpr const char* kRecordMarker = "Panel_donghuaguadian_05";
constexpr const char* kRecordSelectDisappear = "Panel_SelectRoom_xiaoshi";
// Outlines of the star change: a gain, and no gain or a loss.
const cocos2d::ccColor4B kRecordGainOutline = {148, 64, 41, 255};
const cocos2d::ccColor4B kRecordLossOutline = {72, 73, 163, 255};
// Texts are cut to what a 256-byte buffer holds, in whole characters.
constexpr size_t kRecordTextRoom = 255;

// Positions of the values within one record of six numbers. The order is that of the stored data,
// so an entry may not be moved or inserted here alone. The season is part of the record, but
// fillRecordItem puts it in no label.
enum RecordFieldIndex { kFieldSeason = 0, kFieldEndTime, kFieldScore, kFieldWinGames, kFieldPoints, kFieldStars };

// The text is cut after the arguments are filled in, so their length counts too. If a three-byte
// character would take bytes 254 to 256, it is dropped whole and 253 bytes remain.
std::string RecordText(uint32_t id, std::initializer_list<FormatArg> args) {
  std::string text =
      StringUtil::formatText(LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(id), args);
  StringUtil::cutUtf8StringWithSuffix(text, static_cast<int>(kRecordTextRoom), "");
  return text;
}

// Null when the label is missing or of another type; fillRecordItem then leaves out that one text
// and fills the rest.
cocos2d::ui::Label* RecordRowLabel(cocos2d::ui::Widget* pRow, const char* szName) {
  return dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pRow, szName));
}

}  // namespace

void CRecipientOuterFightRecord::registerEvents() {
  subscribeEvent(LM_EV_LGE_RSP_UI_FIGHT_RECORD, this, &CRecipientOuterFightRecord::onRspSvrFightRecord);
  subscribeEvent(LM_EV_UI_OPEN_FIGHT_RECORD, this, &CRecipientOuterFightRecord::onOpenFightRecordEvent);
}

// The widgets are fetched before the request, since onRspSvrFightRecord drops a reply while the
// list or the template is missing. Asking at entry lets the rows be there before the panel is
// first opened.
void CRecipientOuterFightRecord::onEnter() {
  CRecipient::onEnter();
  initWidget();
  selectflow::StopAtLastFrame(kLayoutFile, kDisappear);
  m_bPanelShown = false;
  requestFightRecord();
}

void CRecipientOuterFightRecord::initWidget() {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  m_pRootPanel = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(root, kRootName));
  if (!m_pRootPanel) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, not found Panel_Record_Fight",
           "NDisplay::CRecipientOuterFightRecord::initWidget");
    return;
  }
  // This button is searched from the provider's root, while the close button is searched within
  // the record panel.
  BindChild(this, FindNamedWidget(root, "Panel_Btns_Fight"), "Button_Record_Fight",
            toucheventselector(CRecipientOuterFightRecord::onTouchRecordFight));
  BindChild(this, m_pRootPanel, "Btn_close", toucheventselector(CRecipientOuterFightRecord::onTouchClose));
  m_pListViewRecord = dynamic_cast<cocos2d::ui::CustomListView*>(FindWidgetOrLog(m_pRootPanel, "ListView_Record"));
  // Clears what the list view holds at this point, be it from the layout or from an earlier entry.
  if (m_pListViewRecord) m_pListViewRecord->removeAllItems();
  // The offspring search from the root finds the inner template, although the root has its name.
  m_pRecordTemplate = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pRootPanel, kRootName));
  if (m_pRecordTemplate)
    m_pRecordTemplate->setVisible(false);
  else
    LogNullMember("m_pRecordTemplate");
  if (FindNamedWidget(m_pRootPanel, rankpanel::kExplanation))
    rankpanel::SetLabelText(m_pRootPanel, rankpanel::kExplanation,
                            LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kStrExplanation));
}

// Only sends the request; the rows follow later with LM_EV_LGE_RSP_UI_FIGHT_RECORD. If no logic
// unit offers this interface, nothing is sent and the list stays as it is.
void CRecipientOuterFightRecord::requestFightRecord() {
  NLogic::IFightRecordRequests* ranked = nullptr;
  if (fetchLogicBehavior(&ranked)) ranked->onReqFetchFightDuanRecord();
}

// Asks anew at each opening, so that games played since the entry are included. The rows from
// before stay on view until the reply replaces them.
void CRecipientOuterFightRecord::onOpenFightRecord() {
  requestFightRecord();
  m_bPanelShown = true;
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kAppear);
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kButtonsDisappear);
}

// Opens the panel in the same way as the button, but without counting a statistic.
int CRecipientOuterFightRecord::onOpenFightRecordEvent(int, LMFramework::LMEventParam*) {
  onOpenFightRecord();
  return 0;
}

void CRecipientOuterFightRecord::onTouchRecordFight(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  rankpanel::Statistic(rankpanel::kStatRank, kStatOpen);
  onOpenFightRecord();
}

void CRecipientOuterFightRecord::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Ignores a click once the panel counts as closed, so the disappear timeline is not started
  // twice.
  if (!m_bPanelShown || !rankpanel::RankedPanelShown()) return;
  m_bPanelShown = false;
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kDisappear);
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kButtonsAppear);
}

// Closes the panel together with the selection panel. The buttons' appear timeline is left out
// here, while onTouchClose plays it.
void CRecipientOuterFightRecord::onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) {
  if (selectflow::NameOf(pFirst) != kRecordMarker || selectflow::NameOf(pSecond) != kRecordSelectDisappear) return;
  if (!m_bPanelShown || !rankpanel::RankedPanelShown()) return;
  m_bPanelShown = false;
  selectflow::PlayTimeline(m_pProvider, kLayoutFile, kDisappear);
}

// Rebuilds the whole list from each good reply. The checks come before the list is emptied, so a
// failed reply leaves the older rows in place.
int CRecipientOuterFightRecord::onRspSvrFightRecord(int, LMFramework::LMEventParam* pParam) {
  // The ranked unit puts the reply's result into the parameter's result slot.
  if (!pParam || pParam->nResult != 0 || !m_pListViewRecord || !m_pRecordTemplate) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, not found record",
           "NDisplay::CRecipientOuterFightRecord::onRspSvrFightRecord");
    return 0;
  }
  m_pListViewRecord->removeAllItems();
  // The parameter brings only the result; the records themselves are read from the shared
  // competitive data, which must be filled before this event is sent.
  const FightDuanRecord& history = LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightDuanRecord;
  // Keeps the loop within the array: a count of -1 gives 0 rows, and a count above kMaxRecords
  // gives kMaxRecords rows.
  const int count = history.chCount < 0 ? 0 : std::min<int>(history.chCount, FightDuanRecord::kMaxRecords);
  for (int i = 0; i < count; ++i) {
    cocos2d::ui::Widget* row = m_pRecordTemplate->clone();
    if (!row) continue;
    // The clone takes over the hidden state that initWidget gave the template, so each row has to
    // be switched on.
    row->setVisible(true);
    m_pListViewRecord->pushBackCustomItem(row);
    fillRecordItem(row, history.aiRecords[i]);
    NumberRankRowDrawingOrder(row);
  }
  return 0;
}

// Taking the array by reference fixes its length at six in the type, so the highest index used,
// kFieldStars = 5, is within bounds.
void CRecipientOuterFightRecord::fillRecordItem(cocos2d::ui::Widget* pRow, const int32_t (&record)[6]) {
  if (cocos2d::ui::Label* score = RecordRowLabel(pRow, "Label_score"))
    score->setText(RecordText(kStrScore, {record[kFieldScore]}));
  const int32_t stars = record[kFieldStars];
  // Zero stars is no gain, so it gets the loss outline and the blue background.
  const bool gain = stars > 0;
  if (cocos2d::ui::Label* star = RecordRowLabel(pRow, "Label_star")) {
    star->enableOutline(gain ? kRecordGainOutline : kRecordLossOutline, 1);
    // Only a gain needs its sign added, as to_string writes the minus itself: 2 gives "+2", 0
    // gives "0" and -1 gives "-1".
    star->setText((gain ? "+" : "") + std::to_string(stars));
  }
  // Exactly one of the two backgrounds is shown; both are set because the template may have either
  // one on.
  ShowWidget(FindNamedWidget(pRow, "Img_BG_red"), gain, "Img_BG_red");
  ShowWidget(FindNamedWidget(pRow, "Img_BG_blue"), !gain, "Img_BG_blue");
  if (cocos2d::ui::Label* wins = RecordRowLabel(pRow, "Label_win_count"))
    wins->setText(RecordText(kStrWinCount, {record[kFieldWinGames], record[kFieldPoints]}));
  if (cocos2d::ui::Label* time = RecordRowLabel(pRow, "Label_time")) {
    const DateTime end = DateTime::fromSeconds(record[kFieldEndTime]);
    // A year of four digits, four pairs of digits and four separators make 16 characters, 17 with
    // the closing zero, so the buffer has room to spare.
    char text[32];
    StringUtil::format(text, sizeof text, "%04d/%02d/%02d/%02d:%02d", end.m_nYear, end.m_nMonth, end.m_nDay,
                       end.m_nHour, end.m_nMinute);
    time->setText(text);
  }
}

}  // namespace NDisplay
