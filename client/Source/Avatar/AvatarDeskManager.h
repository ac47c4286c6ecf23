// The figures of the table's three seats by view chair (0 the local player, 1 right, 2 left):
// seats and removes them, plays game events on them and shows their card counts. Chairs
// outside 0 to 2, or empty, make every operation do nothing.
#pragma once

#include <string>

#include "engine/core/base/CCObject.h"

class LMAvatarAtDesk;

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

class LMAvatarDeskManager : public cocos2d::CCObject {
public:
  static constexpr int kChairs = 3;
  // The display preset of each chair's seat.
  static constexpr int kSeatPresets[kChairs] = {7, 9, 8};
  // The tag of a chair's pending sit-down appearance on its seat widget: the chair's number on.
  static constexpr int kAppearanceTag = 0x5e47a000;

  static LMAvatarDeskManager* getInstancePtr();
  ~LMAvatarDeskManager() override;

  void onEnter(int chair, int avatarId, cocos2d::ui::Widget* widget);
  void onExit();
  // Sits down (seated when needed, shown with the sit-down action a frame later) or stands up.
  void avatarDeskEvent(int chair, int avatarId, cocos2d::ui::Widget* widget, bool sitDown, bool checkAlreadySit);
  // Seats the player when needed, then plays the event.
  void avatarDeskEvent(int chair, int avatarId, cocos2d::ui::Widget* widget, int type, bool checkAlreadySit);
  void avatarPlayEvent(int chair, int type, bool last);
  void continuePlayLastAction(int chair);
  std::string getAvatarActionName(int chair);
  LMAvatarAtDesk* getAvatarDeskItem(int chair);
  // True when the chair's desk avatar is of that avatar id.
  bool IsRightAvatarAlreadyInPostion(int chair, int avatarId);
  int getAvatarLeftCardNum(int chair);
  void leaveTable(int chair);
  void setVisible(int chair, bool visible);
  void updateAvatarCardCount(int chair, int count);
  void updateAvatarLeftCardCound(int chair, int count);

  // The sit-down appearance, run on the seat's widget a frame after the sit-down.
  void showSeat(cocos2d::CCNode* widget, int chair);

private:
  LMAvatarDeskManager();
  void dropChair(int chair);
  // Stops the chair's sit-down appearances still waiting on the widget.
  static void cancelAppearance(cocos2d::CCNode* widget, int chair);

  LMAvatarAtDesk* m_avatars[kChairs] = {};  // owned (one reference each)
};
