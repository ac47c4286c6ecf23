// What the lobby's daily-reward window and its two views (the sign-in calendar and the claim's
// reward, built by the daily-reward area above the lobby) know of each other: the views'
// interfaces, the window as their owner, and the makers the daily-reward area registers. Without
// makers the window shows its layout without views.
#pragma once

class CDailyRewardData;

namespace cocos2d {
class CCObject;
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace LMFramework {
class LMEventParamGetReward;
}

namespace NDisplay {
class IProvider;
}

// The calendar as the window calls it.
class IDailyRewardCalendar {
public:
  // Shows the calendar (its appear timeline) and fills it.
  virtual void show() = 0;
  virtual void refresh() = 0;

protected:
  ~IDailyRewardCalendar() = default;
};

// The claim's reward as the window calls it: the three numbers of the sign-in answer.
class IDailyRewardGetReward {
public:
  virtual void showReward(int nDay, int nDaysNeeded, int nValue) = 0;

protected:
  ~IDailyRewardGetReward() = default;
};

// The window as its views see it.
class IRecipientOuterDailyReward {
public:
  // Hides the window; the views are let go on the next frame, so a view may call this last.
  virtual void closePanel() = 0;
  virtual IDailyRewardCalendar* getCalendar() = 0;
  virtual IDailyRewardGetReward* getGetReward() = 0;
  virtual void playPanelAnimation(const char* szLayoutFile, const char* szAnimation) = 0;
  // Sends the reward popup's request (100539) with the parameter.
  virtual void showRewardEffect(LMFramework::LMEventParamGetReward* pParam) = 0;
  // Tells the lobby that the player goes to a game from the window (100544).
  virtual void notifyQuickEnterGame() = 0;

protected:
  ~IRecipientOuterDailyReward() = default;
};

// What the window does with either view besides the interfaces above: initialise it with its
// panel (none for the reward), the provider and the owner, and hide it before the window goes.
class IDailyRewardMember {
public:
  virtual void init(cocos2d::ui::Widget* pRoot, NDisplay::IProvider* pProvider, IRecipientOuterDailyReward* pOwner) = 0;
  virtual void hide() {}

protected:
  ~IDailyRewardMember() = default;
};

// The views' makers, registered by the daily-reward area (null until then). Each returns a new
// engine object (one reference, which the window releases) made with the data, implementing
// IDailyRewardMember and its own view interface.
struct DailyRewardViewMakers {
  static cocos2d::CCObject* (*makeCalendar)(CDailyRewardData* pData);
  static cocos2d::CCObject* (*makeGetReward)(CDailyRewardData* pData);
};
