// The lobby's wait for the table's resource package: opened instead of a room entry while the
// package is still downloading, it shows the package's progress as a bar and a percentage and
// closes itself when the package is complete; a click closes it too.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientOuterWaitingDownload : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/main/";
  static constexpr const char* kLayout = "WaitForDownload_1.json";
  static constexpr const char* kPanel = "Pnl_WaitDownload";
  static constexpr const char* kBar = "Ldb_Progress";
  static constexpr const char* kLabel = "Lbl_Progress";
  static constexpr const char* kAnimation = "Panel_Loading";
  static constexpr int kBody = 2;
  static constexpr int kPackage = 2;
  static constexpr int kStatisticCommon = 10000;
  static constexpr int kStatisticShown = 10011;
  static constexpr int kStatisticClosed = 10012;

  // The package watched: "vexel_0" + the client's version number + "_Pack_02.7z".
  static std::string WatchedPackage();

  const char* getName() const override { return "class NDisplay::CRecipientOuterWaitingDownload"; }
  void onEnter() override;
  void onExit() override;
  // Progress and ready of the watched package and the open request are consumed (false); the
  // other packages' events and everything else pass on (true).
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void show();
  void hide();
  void setProgress(int nPercent);

  cocos2d::ui::Widget* getPanel() const { return m_pPanel; }

private:
  void createPanel();
  void closePanel();
  void onTouchPanel(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  bool onResourceProgress(LMFramework::LMEventParam* pParam);
  bool onResourceReady(LMFramework::LMEventParam* pParam);

  cocos2d::ui::Widget* m_pPanel = nullptr;
};

}  // namespace NDisplay
