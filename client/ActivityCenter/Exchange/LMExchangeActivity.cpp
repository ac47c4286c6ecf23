// The exchange activity's module: the offers, the holdings, the period and the exchange.
#include "ActivityCenter/Exchange/LMExchangeActivity.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <deque>

#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/Common/ActivityCommon.h"
#include "ActivityCenter/Common/ActivityWidgetHelpers.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/DateTime.h"
#include "framework/StringUtil.h"
#include "platform/JsonRead.h"
#include "sdk/JsonObject.h"
#include "sdk/Log/LMLog.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::ImageView;
using cocos2d::ui::Label;
using cocos2d::ui::Layout;
using cocos2d::ui::ListView;
using cocos2d::ui::Widget;

namespace {

// Shows one activity's exchange offers as pooled rows under a text and holdings area.
// refreshUIWithData picks the activity, requests its offers from the host and sizes the layout;
// the answer is copied into m_stExchangeInfo, from which rebuildOffers redraws the holdings, the
// rows and the red flag. A touched row button looks its offer up in m_mapExchangeItem and either
// requests the exchange or sends the offer's link. The exchange result returns over the event bus,
// is merged into the stored answer and leads to another rebuild.
constexpr char kExTag[] = "GAME";
// These texts are GBK bytes and go through gbkToUtf8Cached before a label or an event gets them.
constexpr char kExTextFetching[] =
    "\xD5\xFD\xD4\xDA\xC0\xAD\xC8\xA1\xBB\xEE\xB6\xAF\xD0\xC5\xCF\xA2...";  // 正在拉取活动信息...
constexpr char kExTextFailed[] =
    "\xB6\xD2\xBB\xBB\xCA\xA7\xB0\xDC\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3\xD6\xD8\xCA\xD4\xA3\xA1";  // 兑换失败，请稍后重试！
constexpr char kExTextDailyCount[] =
    "\xBD\xF1\xC8\xD5\xBF\xC9\xB6\xD2\xBB\xBB\xB4\xCE\xCA\xFD\xA3\xBA";              // 今日可兑换次数：
constexpr char kExTextCount[] = "\xBF\xC9\xB6\xD2\xBB\xBB\xB4\xCE\xCA\xFD\xA3\xBA";  // 可兑换次数：
const cocos2d::ccColor3B kExGrey{128, 128, 128};
const cocos2d::ccColor4B kExOutline{80, 108, 207, 255};

// A missing parent or label is skipped quietly, so callers can pass the result of one look-up
// straight into the next without a null check.
void ExSetText(Widget* parent, const char* name, const std::string& text) {
  if (auto* label = activityFindChild<Label>(parent, name)) label->setText(text);
}

}  // namespace

// Appends to pIds without clearing it. The text [{"ExchangeID":7},{"a":1},5] adds 7 and returns
// true, since unfit elements are skipped; false means that the text is not a JSON array.
bool ParseExchangeIdList(const std::string& strText, std::vector<int>* pIds) {
  rapidjson::Document doc;
  lm::ReadJson(&doc, strText.data(), strText.size());
  if (doc.HasParseError() || !doc.IsArray()) return false;
  for (const rapidjson::Value& element : doc.GetArray()) {
    int32_t id = 0;
    if (element.IsObject() && NOVA::JsonInt(element, "ExchangeID", &id)) pIds->push_back(id);
  }
  return true;
}

LMExchangeActivity* LMExchangeActivity::create(float width) {
  auto* module = new LMExchangeActivity();
  if (!module->init(width)) {
    // Dropping the creation reference runs the destructor, which also takes the constructor's
    // subscription off the bus.
    module->release();
    return nullptr;
  }
  module->autorelease();
  return module;
}

LMExchangeActivity::LMExchangeActivity() : m_stExchangeInfo(std::make_unique<FetchAnswer>()) {
  // With a count of 0, an exchange result that arrives before any offers finds nothing to update
  // in the loops over the stored answer.
  m_stExchangeInfo->nActivityItemExchangeNum = 0;
  ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_EXCHANGE_RESULT, this,
                                                           &LMExchangeActivity::onActExchangeRsp);
}

LMExchangeActivity::~LMExchangeActivity() {
  // GetInstancePtr is asked instead of getInstance, because the latter would make a new bus if the
  // old one were already gone.
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  // Gives back the reference taken in init. The root is still a child at this point and goes with
  // the other children below.
  if (m_pRoot != nullptr) m_pRoot->release();
  LM_LOG(NOVA::LOG_DEBUG, kExTag, "LMExchangeActivity release missionNode\n");
  removeAllChildrenWithCleanup(true);
  m_mapExchangeItem.clear();
  m_vecRowPool.clear();
}

// The counts come with the answer and bound the loops over an offer's item arrays, so they are
// held to 0 to 4: 6 becomes 4 and -1 becomes 0.
int LMExchangeActivity::sourceCount(const Offer& offer) { return std::clamp<int>(offer.nSrcItemInfoNum, 0, 4); }
int LMExchangeActivity::destinationCount(const Offer& offer) { return std::clamp<int>(offer.nDstItemInfoNum, 0, 4); }

bool LMExchangeActivity::init(float width) {
  LM_LOG(NOVA::LOG_DEBUG, kExTag, "%s limitWidth = %f", "LMExchangeActivity::init", static_cast<double>(width));
  if (!LMActivityModuleBase::init(width)) return false;
  setAnchorPoint(CCPoint(0.f, 0.f));
  ignoreContentAdaptWithSize(false);
  if (m_pRoot == nullptr) {
    ActivityCenterManager* manager = ActivityCenterManager::getInstance();
    const std::string layout =
        (manager != nullptr ? manager->m_strLayoutDir : std::string()) + "ActivityCenter_Exchange.json";
    // When the layout or its panel is missing, m_pRoot stays null and init still succeeds;
    // refreshUIWithData then returns before any layout work.
    Widget* file = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(layout.c_str());
    m_pRoot = activityFindChild<Layout>(file, "Panel_exchange");
    if (m_pRoot != nullptr) {
      // The panel is taken out of the loaded tree, and removal drops the parent's reference. The
      // retain before it keeps the panel alive and is held until the destructor.
      m_pRoot->retain();
      m_pRoot->removeFromParent();
      addChild(m_pRoot);
      m_pFormatHolder = activityFindChild<Widget>(m_pRoot, "Img_exchange_format_holder");
      m_pRowTemplate = activityFindChild<Layout>(m_pRoot, "Panel_exchange_template");
      m_pTopContent = activityFindChild<Layout>(m_pRoot, "Panel_top_content");
      activityShowWidget(m_pRowTemplate, false);
      if (m_pFormatHolder != nullptr) {
        m_pFormatHolder->setVisible(false);
        m_pFormatHolder->removeAllChildren();
      }
      // The designed sizes are kept because showTopContent resizes the area on each rebuild.
      // Growth is measured from these values and so does not add up from one rebuild to the next.
      if (Widget* des = activityFindChild<Widget>(m_pTopContent, "Label_des")) m_sizeDes = des->getSize();
      if (m_pTopContent != nullptr) m_sizeTopContent = m_pTopContent->getSize();
      if (Widget* detail = activityFindChild<Widget>(m_pRoot, "Btn_detail"))
        m_fDetailFromTop = m_pRoot->getSize().height - detail->getPositionY();
    }
  }
  return true;
}

// Can be called again for the same activity: the offers on display then stay until the new answer
// replaces them, while a change of activity clears them first.
void LMExchangeActivity::refreshUIWithData(int nActivityID) {
  if (nActivityID != m_nActivityID) {
    *m_stExchangeInfo = FetchAnswer();
    m_stExchangeInfo->nActivityItemExchangeNum = 0;
    // The rows and holdings of the activity shown before go with its offers: until this one's
    // answer they would show, and exchange, offers of another activity.
    freeRows();
    hideHoldings();
  }
  // Must be set before the request goes out, because showTopContent, refreshRemainTime and
  // updateRedFlag find their record through it when the answer arrives.
  m_nActivityID = nActivityID;
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  if (record == nullptr || m_pRoot == nullptr) return;  // the main UI shows only stored activities
  if (Widget* detail = activityFindChild<Widget>(m_pRoot, "Btn_detail")) {
    detail->setVisible(false);
    if (!record->rule().empty()) {
      detail->setVisible(true);
      detail->setTouchEnabled(true);
      detail->addTouchEventListener(this, toucheventselector(LMExchangeActivity::onTouchDetail));
    }
  }
  std::vector<int> ids;
  // An empty list text is no error: nothing is requested and the layout is sized for 0 rows. Text
  // that is not a JSON array ends the refresh before the request and the layout.
  if (!record->exchangelist().empty() && !ParseExchangeIdList(record->exchangelist(), &ids)) {
    LM_LOG(NOVA::LOG_EVENT, kExTag, "ExchangeActivity no exchangeid list!\n");
    return;
  }
  if (!ids.empty()) {
    if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr()) host->ReqFetchActExchangeInfo(ids);
  }
  layoutForOffers(static_cast<int>(ids.size()));
}

// Sizes the root for n rows below the top area, with y counted from the bottom. For 3 rows of 100
// and a top area of 150, the top area sits at 300, the root becomes 458 high, and a rule button 40
// below the top goes to 418. The caller passes the number of requested ids, since the offers
// themselves are not here yet. m_pRoot must not be null.
void LMExchangeActivity::layoutForOffers(int n) {
  float h = m_pRowTemplate != nullptr ? n * m_pRowTemplate->getSize().height : 0.f;
  if (m_pTopContent != nullptr) {
    m_pTopContent->setPositionY(h);
    h += m_pTopContent->getSize().height;
  }
  m_pRoot->setSize(CCSize(m_pRoot->getSize().width, h + 8.f));
  // The rule button keeps its distance from the root's top, which moves with the rows.
  if (Widget* detail = activityFindChild<Widget>(m_pRoot, "Btn_detail"))
    detail->setPositionY(h + 8.f - m_fDetailFromTop);
  m_pRoot->setPositionY(0.f);
  setSize(m_pRoot->getSize());
  // The fetching text is shown only while no offers are stored; on a refresh of the same activity
  // the description stays in place.
  if (m_stExchangeInfo->nActivityItemExchangeNum <= 0) {
    ExSetText(m_pTopContent, "Label_des", gbkToUtf8Cached(kExTextFetching));
    refreshRemainTime();
  }
}

// pParam must point at a FetchAnswer or be null, which is handled as a timeout.
void LMExchangeActivity::handleExchangeInfo(void* pParam) {
  onFetchActExchangeInfoRsp(static_cast<const FetchAnswer*>(pParam));
}

// Starts from an empty answer, so that a timeout or an error result leaves no offers behind. The
// rebuild runs in these cases too and replaces the fetching text with the description. The answer
// is copied, so the caller's object is not needed afterwards.
bool LMExchangeActivity::onFetchActExchangeInfoRsp(const FetchAnswer* pAnswer) {
  *m_stExchangeInfo = FetchAnswer();
  m_stExchangeInfo->nActivityItemExchangeNum = 0;
  if (pAnswer == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kExTag, "onFetchActExchangeInfoRsp, time out");
  } else if (pAnswer->nResultID != 0) {
    LM_LOG(NOVA::LOG_EVENT, kExTag, "onFetchActExchangeInfoRsp, nResultID:%d", pAnswer->nResultID);
  } else {
    *m_stExchangeInfo = *pAnswer;
    // Later loops index the offer array up to this count without checking again, so it is limited
    // to the array's size here.
    m_stExchangeInfo->nActivityItemExchangeNum = static_cast<int16_t>(std::clamp<int>(
        pAnswer->nActivityItemExchangeNum, 0, static_cast<int>(std::size(m_stExchangeInfo->astActivityItemExchange))));
  }
  rebuildOffers();
  return true;
}

// Redraws everything from m_stExchangeInfo; code that changes the stored offers calls this
// afterwards to bring the rows, the map and the red flag in line.
void LMExchangeActivity::rebuildOffers() {
  const int count = m_stExchangeInfo->nActivityItemExchangeNum;
  // Keyed by item id, so an item that several offers cost gets one icon, and the icons stand in id
  // order. If the offers disagree on the holding, the last one read wins.
  std::map<int32_t, int32_t> holdings;
  for (int i = 0; i < count; ++i) {
    const Offer& offer = m_stExchangeInfo->astActivityItemExchange[i];
    for (int n = 0; n < sourceCount(offer); ++n)
      holdings[offer.astSrcItemInfo[n].iItemID] = offer.PlayerSrcItemCount[n];
  }
  showTopContent(holdings);
  // Must come before the loop, as it also empties m_mapExchangeItem, which the loop fills again.
  freeRows();
  float y = 0.f;
  // Rows stack upwards from 0, so the last offer is placed first. With three rows of 100, offer 2
  // is at 0, offer 1 at 100 and offer 0 on top at 200.
  for (int i = count - 1; i >= 0; --i) {
    const Offer& offer = m_stExchangeInfo->astActivityItemExchange[i];
    m_mapExchangeItem[offer.iExchangeID] = offer;
    Widget* row = takeRow();
    if (row == nullptr) break;
    row->setUserDataInt(static_cast<unsigned int>(offer.iExchangeID));
    fillRow(offer, row);
    row->setPositionY(y);
    y += row->getSize().height;
  }
  // Reads m_mapExchangeItem and therefore has to follow the loop.
  updateRedFlag();
}

// Rows are hidden and marked free with tag 0 but stay in the pool and under the root for takeRow.
// With the map emptied, a late touch on one of their buttons finds no offer and does nothing.
void LMExchangeActivity::freeRows() {
  for (Widget* row : m_vecRowPool) {
    row->setVisible(false);
    row->setTag(0);
    row->setUserDataInt(0);
    row->setPositionY(0.f);
  }
  m_mapExchangeItem.clear();
}

// Returns the hidden icons so that showTopContent can use them again; refreshUIWithData calls it
// just for the hiding. The list is empty when the holder is missing.
std::deque<Widget*> LMExchangeActivity::hideHoldings() {
  std::deque<Widget*> icons;
  Widget* holder = activityFindChild<Widget>(m_pTopContent, "Img_good_holder");
  if (holder == nullptr || holder->getChildren() == nullptr) return icons;
  for (cocos2d::CCObject* child : holder->getChildren()->data()) {
    if (auto* icon = dynamic_cast<Widget*>(child)) {
      icon->setVisible(false);
      icons.push_back(icon);
    }
  }
  return icons;
}

// Hands out the first pooled row with tag 0 and clones the template when none is free, so the pool
// grows to the largest number of offers shown. Null comes back only when a clone is needed and
// there is no template.
Widget* LMExchangeActivity::takeRow() {
  Widget* taken = nullptr;
  for (Widget* row : m_vecRowPool) {
    if (row->getTag() == 0) {
      row->setTag(1);
      taken = row;
      break;
    }
  }
  if (taken == nullptr) {
    if (m_pRowTemplate == nullptr) return nullptr;
    // A fresh clone keeps the template's tag, which is not 0: it is in use at once.
    taken = m_pRowTemplate->clone();
    if (taken->getTag() == 0) taken->setTag(1);
    // The pool holds a plain pointer; the root's reference to its child keeps the row alive.
    m_vecRowPool.push_back(taken);
    m_pRoot->addChild(taken);
    taken->setPositionY(0.f);
  }
  taken->setVisible(true);
  return taken;
}

void LMExchangeActivity::showGiftPicture(ImageView* pImage, const ActivityGiftInfo& gift) {
  ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr();
  if (pImage == nullptr || host == nullptr) return;
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  const std::string fallback =
      (manager != nullptr ? manager->m_strImageDir : std::string()) + "activity_default_gift_icon.png";
  pImage->loadTexture(host->getValidFilePath(gift.strIcon, fallback).c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
  // Once more by the icon's own name: a picture that is not here yet is fetched on demand.
  pImage->loadTexture(gift.strIcon.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
}

void LMExchangeActivity::showTopContent(const std::map<int32_t, int32_t>& holdings) {
  if (m_pTopContent == nullptr) return;
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nActivityID);
  if (auto* des = activityFindChild<Label>(m_pTopContent, "Label_des")) {
    // Height 0 leaves the label free to grow with the wrapped text while the width stays fixed. It
    // has to be set before the height is measured below.
    des->setTextAreaSize(CCSize(m_sizeDes.width, 0.f));
    des->setText(record != nullptr ? record->description() : std::string());
    // A designed height of 40 and a text of 100 make the area 60 taller; a shorter text gives 0,
    // so the area never shrinks below its design.
    const float grow = std::max(0.f, des->getSize().height - m_sizeDes.height);
    m_pTopContent->setSize(CCSize(m_sizeTopContent.width, m_sizeTopContent.height + grow));
  }
  Widget* itemTemplate =
      activityFindChild<Widget>(activityFindChild<Widget>(m_pTopContent, "Label_cur_have_num"), "Img_item_par");
  activityShowWidget(itemTemplate, false);
  Widget* holder = activityFindChild<Widget>(m_pTopContent, "Img_good_holder");
  std::deque<Widget*> freeIcons = hideHoldings();
  float x = 0.f;
  for (const auto& [itemId, count] : holdings) {
    if (holder == nullptr) break;
    Widget* icon = nullptr;
    // Old icons are used up before new ones are cloned. With 5 icons and 3 holdings, the remaining
    // 2 stay hidden from hideHoldings.
    if (!freeIcons.empty()) {
      icon = freeIcons.front();
      freeIcons.pop_front();
    } else if (itemTemplate != nullptr) {
      icon = itemTemplate->clone();
      holder->addChild(icon);
    }
    if (icon == nullptr) break;
    // Needed for both sources: a reused icon was hidden by hideHoldings, and a clone comes from
    // the hidden template.
    icon->setVisible(true);
    ActivityGiftInfo gift;
    if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr())
      host->getGiftInfoByID(static_cast<uint32_t>(itemId), gift);
    auto* picture = activityFindChild<ImageView>(icon, "Img_good_item");
    if (gift.nItemID > 0) showGiftPicture(picture, gift);
    auto* number = activityFindChild<Label>(icon, "Label_num");
    if (number != nullptr) number->setText(StringUtil::intToString(count));
    icon->setPosition(CCPoint(x, 0.f));
    // An icon 40 wide with a number 20 wide puts the next icon 75 further right, so longer counts
    // do not run into it.
    x += icon->getSize().width + (number != nullptr ? number->getSize().width : 0.f) + 15.f;
  }
  if (record != nullptr && record->hideactivitytime() == 0 && !record->beginvalidtime().empty() &&
      !record->endvalidtime().empty()) {
    refreshRemainTime();
    // Each rebuild comes through here. Scheduling a selector that is already scheduled only
    // updates its interval in cocos2d-x, so the ticks do not pile up.
    if (DateTime::now() < ActivityParseTime(record->endvalidtime()))
      schedule(schedule_selector(LMExchangeActivity::refreshRemainTime), kTimeTickSeconds);
  }
}

// Runs both from the timer and by direct call, and looks the record up anew each time, so it
// follows a change of activity. The passed time is not used.
void LMExchangeActivity::refreshRemainTime(float /*dt*/) {
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nActivityID);
  if (record == nullptr) return;
  const DateTime begin = ActivityParseTime(record->beginvalidtime());
  const DateTime end = ActivityParseTime(record->endvalidtime());
  const DateTime now = DateTime::now();
  std::string text = activityDateText(begin) + "-" + activityDateText(end);
  // The begin counts as inside the period and the end does not. Outside it the label shows just
  // the two dates.
  if (!(now < begin) && now < end) {
    const int64_t endMs = end.toMilliseconds();
    const int64_t nowMs = now.toMilliseconds();
    // Whole minutes, rounded down: 90000 ms gives 1, and the last 59 seconds show 0.
    const int64_t minutes = std::max<int64_t>(0, (endMs - nowMs) / 60000);
    LM_LOG(NOVA::LOG_EVENT, kExTag,
           "refreshRemainTime,endhour=%d,minute=%d,second=%d,endMs=%lld,nowMs=%lld,remain=%lld\n", end.m_nHour,
           end.m_nMinute, end.m_nSecond, static_cast<long long>(endMs), static_cast<long long>(nowMs),
           static_cast<long long>(minutes));
    text += "   " + activityRemainText(minutes);
  }
  ExSetText(m_pTopContent, "Label_time", text);
}

// Sets up a row for any offer, whether it is a fresh clone or was used before, so the texts,
// entries, buttons and colours are all set again here.
void LMExchangeActivity::fillRow(const Offer& offer, Widget* pRow) {
  // The description is read by its length, not up to a terminator, so the length is held to the
  // field's size.
  const int descLen = std::clamp<int>(offer.nExchangeDescLen, 0, static_cast<int>(sizeof offer.szExchangeDesc));
  std::string desc;
  StringUtil::gbkToUtf8Chars(desc, offer.szExchangeDesc, descLen);
  ExSetText(pRow, "Label_des_left", desc);
  Widget* right = activityFindChild<Widget>(pRow, "Panel_des_right");
  for (const char* name : {"Label_normal", "Label_red", "Label_prfix"}) {
    if (auto* label = activityFindChild<Label>(right, name)) {
      label->setText("");
      label->enableOutline(kExOutline, 1);
    }
  }
  // The entries are clones of the row model's entry: a reused row's list was emptied before.
  auto* list = activityFindChild<ListView>(pRow, "ListView_exchange");
  Widget* entryTemplate =
      m_pRowTemplate != nullptr ? m_pRowTemplate->getOffspringByName("Panel_exchange_item") : nullptr;
  activityShowWidget(entryTemplate, false);
  if (list != nullptr) {
    list->setVisible(true);
    list->removeAllItems();
  }
  auto* action = activityFindChild<Widget>(pRow, "Btn_action");
  auto* exchange = activityFindChild<Widget>(pRow, "Btn_exchange");
  // Both buttons carry the offer's id for onTouchExchangeButton and start hidden; the state chosen
  // further down shows at most one of them.
  for (Widget* button : {action, exchange}) {
    if (button == nullptr) continue;
    button->addTouchEventListener(this, toucheventselector(LMExchangeActivity::onTouchExchangeButton));
    button->setUserDataInt(static_cast<unsigned int>(offer.iExchangeID));
    button->setVisible(false);
  }
  // Tag 0 tells onTouchExchangeButton to send the offer's link; a button with any other tag
  // requests the exchange.
  if (action != nullptr) action->setTag(0);
  activityShowWidget(activityFindChild<Widget>(pRow, "Img_notstart"), false);
  const std::string counter = gbkToUtf8Cached(offer.nLimitType == 1 ? kExTextDailyCount : kExTextCount) +
                              formatShortNumber(offer.nCurExchangeNum, true) + "/" +
                              formatShortNumber(offer.nMaxExchangeNum, true);
  ExSetText(right, "Label_normal", counter);

  const int sources = sourceCount(offer);
  const int destinations = destinationCount(offer);
  std::vector<Widget*> entries;
  if (list != nullptr && entryTemplate != nullptr) {
    // At least four entries are made, hidden until fillEntry shows them. Two sources and one
    // destination use entries 0, 1 and 2, and the fourth stays hidden.
    for (int i = 0; i < std::max(4, sources + destinations); ++i) {
      Widget* entry = entryTemplate->clone();
      entry->setVisible(false);
      entry->setPosition(CCPoint(0.f, 0.f));
      list->pushBackCustomItem(entry);
      entries.push_back(entry);
    }
  }
  // Starts true, so an offer without sources counts as affordable, as it does in updateRedFlag.
  bool enough = true;
  for (int n = 0; n < sources; ++n) {
    if (offer.PlayerSrcItemCount[n] < offer.astSrcItemInfo[n].iItemCount) enough = false;
    // The entries can be missing when the list or its template is, but the holdings must still be
    // compared for the button's state.
    if (static_cast<size_t>(n) < entries.size())
      fillEntry(entries[static_cast<size_t>(n)], offer.astSrcItemInfo[n], offer.PlayerSrcItemCount[n], true,
                n == sources - 1);
  }
  const int64_t now = DateTime::nowSeconds();
  const bool inWindow = offer.llStartTime <= now && now <= offer.llEndTime;
  const bool used = offer.nCurExchangeNum >= offer.nMaxExchangeNum;
  bool disable = false;
  // Outside the period, before or after it, only the not-started picture shows. Without a link the
  // exchange button shows, grey when items are short or the count is used up. With a link, too few
  // items bring up the action button instead. For example, with a link, a cost of 10 and 1 of 3
  // exchanges used, holding 4 shows the action button and holding 10 an enabled exchange button;
  // at 3 of 3 the exchange button is grey.
  if (!inWindow) {
    activityShowWidget(activityFindChild<Widget>(pRow, "Img_notstart"), true);
  } else if (offer.nFakeUrlLen < 1) {
    activityShowWidget(exchange, true);
    disable = !enough || used;
  } else if (enough || used) {
    activityShowWidget(exchange, true);
    disable = used;
  } else {
    activityShowWidget(action, true);
  }
  if (exchange != nullptr) {
    // White is set explicitly because a reused row may still be grey from its previous offer.
    const cocos2d::ccColor3B colour = disable ? kExGrey : cocos2d::ccWHITE;
    if (Widget* caption = activityFindChild<Widget>(exchange, "Img_exchange")) caption->setColor(colour);
    exchange->setColor(colour);
    exchange->setTouchEnabled(!disable);
  }
  for (int k = 0; k < destinations; ++k) {
    // Destinations follow directly after the sources, so with two sources the first destination is
    // entry 2.
    const size_t at = static_cast<size_t>(sources + k);
    if (at < entries.size()) fillEntry(entries[at], offer.astDstItemInfo[k], 0, false, k == destinations - 1);
  }
}

// Fills one cell of the row's formula. A source shows holding against need, with a short holding
// in red; a destination shows its amount and the gift's name, and its nHolding is not read.
void LMExchangeActivity::fillEntry(Widget* pEntry, const ItemExchangeMsgPara::TSrcItemInfo& item, int32_t nHolding,
                                   bool bSource, bool bLast) {
  pEntry->setVisible(true);
  pEntry->setScale(1.f);
  activityShowWidget(activityFindChild<Widget>(pEntry, "Img_yellow"), bSource);
  activityShowWidget(activityFindChild<Widget>(pEntry, "Img_green"), !bSource);
  activityShowWidget(activityFindChild<Widget>(pEntry, "Img_item_num"), !bSource);
  // Two sources and two destinations read A + B = C + D: the last source carries the equals sign
  // and the last destination nothing.
  ExSetText(pEntry, "Label_symble", bSource ? (bLast ? "=" : "+") : (bLast ? "" : "+"));
  Widget* numNeed = activityFindChild<Widget>(pEntry, "Panel_num_need");
  Widget* center = activityFindChild<Widget>(numNeed, "Panel_center");
  // The clone brings the template's texts along, so all of them are blanked before the case below
  // writes those it needs.
  ExSetText(pEntry, "Label_exchange_need", "");
  activityShowWidget(activityFindChild<Widget>(pEntry, "Label_exchange_need"), true);
  ExSetText(pEntry, "Label_num", "");
  ExSetText(center, "Label_red", "");
  ExSetText(center, "Label_normal", "");
  if (!bSource) {
    ExSetText(pEntry, "Label_num", "x" + std::to_string(item.iItemCount));
    ActivityGiftInfo gift;
    if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr())
      host->getGiftInfoByID(static_cast<uint32_t>(item.iItemID), gift);
    ExSetText(pEntry, "Label_exchange_need", gift.strName);
  } else if (nHolding < item.iItemCount) {
    auto* red = activityFindChild<Label>(center, "Label_red");
    auto* normal = activityFindChild<Label>(center, "Label_normal");
    if (red != nullptr) red->setText(formatShortNumber(nHolding, true));
    if (normal != nullptr) normal->setText("/" + formatShortNumber(item.iItemCount, true));
    if (center != nullptr && red != nullptr && normal != nullptr)
      center->setSize(CCSize(red->getSize().width + normal->getSize().width, 30.f));
  } else {
    ExSetText(pEntry, "Label_exchange_need",
              formatShortNumber(nHolding, true) + "/" + formatShortNumber(item.iItemCount, true));
  }
  if (auto* holder = activityFindChild<ImageView>(pEntry, "Img_holder")) {
    holder->setTouchEnabled(true);
    // onTouchExchangeItem reads the item id back from here.
    holder->setUserDataInt(static_cast<unsigned int>(item.iItemID));
    ActivityGiftInfo gift;
    if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr())
      host->getGiftInfoByID(static_cast<uint32_t>(item.iItemID), gift);
    if (gift.nItemID >= 0) {
      showGiftPicture(holder, gift);
      holder->addTouchEventListener(this, toucheventselector(LMExchangeActivity::onTouchExchangeItem));
    }
  }
}

void LMExchangeActivity::onTouchExchangeButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* button = dynamic_cast<Widget*>(pSender);
  if (button == nullptr) return;
  const int32_t id = static_cast<int32_t>(button->getUserDataInt());
  auto it = m_mapExchangeItem.find(id);
  // An id without an entry belongs to a row whose offers were cleared or replaced since; the touch
  // is dropped.
  if (it == m_mapExchangeItem.end()) return;
  if (button->getTag() != 0) {
    // The outcome is not known here; it arrives later as AC_EV_EXCHANGE_RESULT in
    // onActExchangeRsp, and the stored offers stay unchanged until then.
    if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr()) host->ReqActItemExchange(id);
    return;
  }
  // The link is copied by its length, held to the field's size, so no terminator is needed.
  const int len = std::clamp<int>(it->second.nFakeUrlLen, 0, static_cast<int>(sizeof it->second.szFakeUrl));
  activitySendEvent(AC_EV_NOTIFICATION_OUT, std::string(it->second.szFakeUrl, static_cast<size_t>(len)), 2);
}

void LMExchangeActivity::onTouchDetail(cocos2d::CCObject* /*pSender*/, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nActivityID);
  activitySendEvent(AC_EV_NOTIFICATION_OUT, record != nullptr ? record->rule() : std::string(), 3);
}

void LMExchangeActivity::onTouchExchangeItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  // Other touch phases, clicks included, have no effect on an item picture.
  if (type != cocos2d::ui::TOUCH_EVENT_HOVER_IN && type != cocos2d::ui::TOUCH_EVENT_HOVER_OUT) return;
  auto* widget = dynamic_cast<Widget*>(pSender);
  // The id was stored as unsigned; cast back, a stored -1 is negative again and is refused
  // together with 0.
  if (widget == nullptr || static_cast<int32_t>(widget->getUserDataInt()) <= 0) return;
  ActivityEventPara para;
  para.m_nIntValue = 4;
  para.m_nIntValue2 = widget->getUserDataInt();
  para.m_bValue = type == cocos2d::ui::TOUCH_EVENT_HOVER_IN;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_ITEM_HOVER, &para);
}

// Merges the server's answer to an exchange into the stored offers. A null or failed answer leaves
// them untouched and only sends the failure text.
bool LMExchangeActivity::onActExchangeRsp(void* pParam) {
  const auto* answer = static_cast<const ExchangeAnswer*>(pParam);
  if (answer == nullptr || answer->nResultID != 0) {
    if (answer == nullptr)
      LM_LOG(NOVA::LOG_EVENT, kExTag, "onActExchangeRsp, time out");
    else
      LM_LOG(NOVA::LOG_EVENT, kExTag, "onActExchangeRsp, nResultID:%d", answer->nResultID);
    activitySendEvent(AC_EV_NOTIFICATION_OUT, gbkToUtf8Cached(kExTextFailed), 0);
    return true;
  }
  const Offer& done = answer->stActivityItemExchange;
  ActivityRewardList rewards;
  rewards.nCount = destinationCount(done);
  for (int k = 0; k < rewards.nCount && k < ActivityRewardList::kMaxRewards; ++k) {
    rewards.arrRewards[k].nItemID = done.astDstItemInfo[k].iItemID;
    rewards.arrRewards[k].nCount = done.astDstItemInfo[k].iItemCount;
  }
  ActivityEventPara para;
  // The reward list lives on this stack frame and is passed as an address. That holds because
  // sendEvent runs its handlers before it returns; a receiver has to copy what it wants to keep.
  para.m_pData = reinterpret_cast<uintptr_t>(&rewards);
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_SHOW_REWARD, &para);
  const int count = m_stExchangeInfo->nActivityItemExchangeNum;
  for (int i = 0; i < count; ++i) {
    if (m_stExchangeInfo->astActivityItemExchange[i].iExchangeID == done.iExchangeID) {
      // The server's copy brings the new exchange count and holdings. An unknown id replaces
      // nothing, but its holdings are still passed on below.
      m_stExchangeInfo->astActivityItemExchange[i] = done;
      break;
    }
  }
  // Other offers may cost the same items and still hold the old counts. If item 5 drops from 25 to
  // 15 through one offer, the others that need it are set to 15 as well, or they would look
  // affordable when they no longer are.
  for (int n = 0; n < sourceCount(done); ++n) {
    for (int i = 0; i < count; ++i) {
      Offer& offer = m_stExchangeInfo->astActivityItemExchange[i];
      for (int m = 0; m < sourceCount(offer); ++m)
        if (offer.astSrcItemInfo[m].iItemID == done.astSrcItemInfo[n].iItemID)
          offer.PlayerSrcItemCount[m] = done.PlayerSrcItemCount[n];
    }
  }
  rebuildOffers();
  return true;
}

// The flag is 2 when at least one offer is within its period, not used up and covered by the
// holdings, otherwise 1, also when no offers are stored. The tests match those of fillRow, so a
// change to one belongs in the other too.
void LMExchangeActivity::updateRedFlag() {
  ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nActivityID);
  if (record == nullptr) return;
  const int64_t now = DateTime::nowSeconds();
  bool can = false;
  for (const auto& [id, offer] : m_mapExchangeItem) {
    if (offer.llStartTime > now || now > offer.llEndTime || offer.nCurExchangeNum >= offer.nMaxExchangeNum) continue;
    bool all = true;
    for (int n = 0; n < sourceCount(offer); ++n)
      if (offer.PlayerSrcItemCount[n] < offer.astSrcItemInfo[n].iItemCount) all = false;
    if (all) can = true;
  }
  const int flag = can ? 2 : 1;
  // The record belongs to the shared store, so the flag outlasts this module. The event goes out
  // only on a change, which keeps repeated rebuilds from sending it again.
  if (record->redflag() != flag) {
    record->set_redflag(flag);
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_RED_FLAG_CHANGED, nullptr);
  }
}
