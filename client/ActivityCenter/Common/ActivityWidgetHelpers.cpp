// The activity centre's shared widget, text, event and report helpers.
#include "ActivityCenter/Common/ActivityWidgetHelpers.h"

#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/Common/ActivityCommon.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"

namespace {

// Fixed texts, kept in GBK.
constexpr char kAwTextRemain[] = "\xCA\xA3\xD3\xE0";   // 剩余
constexpr char kAwTextDays[] = "\xCC\xEC";             // 天
constexpr char kAwTextHours[] = "\xD0\xA1\xCA\xB1";    // 小时
constexpr char kAwTextMinutes[] = "\xB7\xD6\xD6\xD3";  // 分钟

}  // namespace

void activityShowWidget(cocos2d::ui::Widget* widget, bool show) {
  if (widget != nullptr) widget->setVisible(show);
}

// Month and day are not padded: 5 March 2024 reads "2024.3.5".
std::string activityDateText(const DateTime& t) {
  return std::to_string(t.m_nYear) + "." + std::to_string(t.m_nMonth) + "." + std::to_string(t.m_nDay);
}

// 1500 minutes split into 1 day, 1 hour and 0 minutes. Parts that are zero are still written, so
// the text has the same shape for each length of time.
std::string activityRemainText(int64_t minutes) {
  const int64_t days = minutes / 1440;
  const int64_t hours = (minutes % 1440) / 60;
  const int64_t rest = (minutes % 1440) % 60;
  return gbkToUtf8Cached(kAwTextRemain) + ":" + std::to_string(days) + gbkToUtf8Cached(kAwTextDays) +
         std::to_string(hours) + gbkToUtf8Cached(kAwTextHours) + std::to_string(rest) + gbkToUtf8Cached(kAwTextMinutes);
}

// The parameter object lives on this function's stack and the event carries its address, so a
// subscriber that needs the text or the kind later must copy them.
void activitySendEvent(int nEventID, const std::string& text, int nKind) {
  ActivityEventPara para;
  para.m_nIntValue = nKind;
  para.m_strValue = text;
  ActivityCenterEventManager::getInstance()->sendEvent(nEventID, &para);
}

void activityReport(int nSubtype, const std::vector<uint32_t>& values) {
  // Without a host the report is dropped silently, so callers needn't check for one.
  if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr())
    host->oWrenReportSnsMore(33, nSubtype, values);
}

// Touch handler for a button whose integer user data holds an activity's configuration id; whoever
// attaches it must set that id first. Only the end of a touch counts, so one tap sends one event
// and one report.
void activityTouchRule(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* button = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  if (button == nullptr) return;
  const int32_t id = static_cast<int32_t>(button->getUserDataInt());
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(id);
  // An id without a configuration record ends here, with neither the rule text sent nor a report
  // made.
  if (record == nullptr) return;
  activitySendEvent(AC_EV_NOTIFICATION_OUT, record->rule(), 3);
  activityReport(2000000, {static_cast<uint32_t>(id)});
}
