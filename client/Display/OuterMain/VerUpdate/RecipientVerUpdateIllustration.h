// What is new in this version, once per installation: on the first lobby entry of the process,
// and whenever the update-illustration table (configuration 708) has just been downloaded, the
// configured item whose version ranges hold the running version is presented unless this
// computer showed it before: its in-app command runs, or its pictures show as guide 6, whose
// finish may run a second command. An item is marked shown before it is presented.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"

struct VerUpdateIllustrationItem;

namespace NDisplay {

class CRecipientVerUpdateIllustration : public CRecipient {
public:
  static constexpr int kEventEnterLobby = 100168;        // LM_EV_LOCAL_UI_SCENE_ENTER_OUTERMAIN
  static constexpr int kEventGuideFinish = 100571;       // LM_EV_UI_GUIDE_SEQUENCE_IMAGE_FINISH_BTN_CLICK
  static constexpr int kEventConfigDownloaded = 100426;  // LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE
  static constexpr int kConfigId = 708;
  static constexpr int kGuideId = 6;
  static constexpr int kShowCommand = 1;
  static constexpr int kShowGuide = 2;
  static constexpr int kStatistic = 27010;
  static constexpr int kStatisticShown = 27011;
  static constexpr int kStatisticCommand = 27012;
  // The shown record: machine-wide, section kShownSection + id, key kShownKey.
  static constexpr const char* kShownSection = "UpdateItem_ID_";
  static constexpr const char* kShownKey = "Shown";

  const char* getName() const override { return "class NDisplay::CRecipientVerUpdateIllustration"; }
  void registerEvents() override;

  // Presents the item for the running version unless shown before; nothing without the
  // local record.
  void checkUpdateIllustration();
  // Runs an in-app command (nothing for an empty one or without the command handler).
  void excuteFakeUrl(const std::string& command);
  // Queues the item's pictures as guide 6 (nothing without pictures).
  void showCommondGuide(const VerUpdateIllustrationItem& item);

  int onEnterOuterMain(int nEventID, LMFramework::LMEventParam* pParam);
  int onGuideFinish(int nEventID, LMFramework::LMEventParam* pParam);
  int onConfigDownloaded(int nEventID, LMFramework::LMEventParam* pParam);

  // The process's first lobby entry is still to come (a fresh process, for tests).
  static void resetProcessFlag();
};

}  // namespace NDisplay
