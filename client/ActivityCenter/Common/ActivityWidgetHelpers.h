// Small helpers the activity centre's screens share: finding and showing widgets, the date and
// remaining-time texts, the centre's events and reports, and the rule button's touch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "framework/DateTime.h"

// The named child of a widget, cast to the asked class; null when the parent or the child is
// missing or the child is of another class.
template <class T>
T* activityFindChild(cocos2d::ui::Widget* parent, const char* name) {
  return parent != nullptr ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// Shows or hides the widget; nothing for null.
void activityShowWidget(cocos2d::ui::Widget* widget, bool show);

// The date as year.month.day, without leading zeros.
std::string activityDateText(const DateTime& t);

// The remaining time of a count of minutes: 剩余:<days>天<hours>小时<minutes>分钟 (UTF-8).
std::string activityRemainText(int64_t minutes);

// Sends the centre's event with an ActivityEventPara holding the kind and the text.
void activitySendEvent(int nEventID, const std::string& text, int nKind);

// Reports the values under the centre's report type 33 and the subtype, when a host is set.
void activityReport(int nSubtype, const std::vector<uint32_t>& values);

// The touch of an activity's rule button (the button's user data is the activity id): on a
// click, shows the activity's rule and reports the click.
void activityTouchRule(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
