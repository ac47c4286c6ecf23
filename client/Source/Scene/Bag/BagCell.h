// What the bag dialog asks of each cell controller of its grid: show after it was made (a cell
// may subscribe the events it redraws on), hide before it is released.
#pragma once

#include <cstdint>
#include <string>

#include "Source/GUI/UIController.h"
#include "engine/ui/Widget.h"

class LMBagCell : public LMUIController {
public:
  using LMUIController::LMUIController;

  virtual bool show() = 0;
  virtual bool hide() = 0;

  bool isValid() override { return m_pRootWidget != nullptr; }
  // Removes every engine schedule that targets the cell; true.
  bool stopAllSchedules() override;

  // How long a worn thing is still owned: whole days (lobby text 121), hours (98) or minutes
  // (99), each rounded up, the lobby text being the format of the number.
  static std::string formatLeftTimeText(int64_t llSeconds);
  // Shows or hides the named widget under the parent; a missing one is logged.
  static void showNamed(cocos2d::ui::Widget* pParent, const char* szName, bool bShow);
  // A text of the lobby string table (empty for an id without one).
  static std::string lobbyText(int nID);
  static constexpr int kStrHour = 98;
  static constexpr int kStrMinute = 99;
  static constexpr int kStrItemLeftTime = 121;
};
