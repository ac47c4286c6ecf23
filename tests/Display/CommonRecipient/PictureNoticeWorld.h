// The picture notices' world: the popup world's lobby scene holding the picture-notice
// recipient (with the common tips), the real picture-notice behaviour among the logic's units,
// a fixed time zone (UTC+8) and server clock, and the behaviour's configuration reply as the
// configuration unit raises it, built from notice records. Pictures are served from the
// program's picture folder or by a loopback peer the test starts.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Before the popup world, which names the mouse buttons.
#include "engine/core/input/CCTouch.h"
#include "framework/Frame/GameServiceFacade.h"
//
#include "Display/CommonRecipient/PopupWorld.h"
#include "Display/CommonRecipient/RecipientPictureNotice.h"
#include "Data/Sub/ServersTime.h"
#include "Download/EngineChanges/HttpKit.h"
#include "GameLogic/Logic/BehaviorPictureNotice.h"
#include "Source/GUI/PopupPanelManager.h"
#include "engine/ui/ImageView.h"
#include "engine-changes/MiniDownloader.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "support/KelpTableWriter.h"
#include "support/ScopedTimeZone.h"

namespace picturetest {

struct NoticeRow {
  int32_t id;
  std::string texture;
  std::string link;
  std::string begin = "2026-03-01 00:00:00";
  std::string end = "2026-04-01 00:00:00";
};

class PictureNoticeFixture : public popuptest::PopupFixture {
protected:
  void SetUp() override {
    PopupFixture::SetUp();
    // The logic again, with the picture-notice behaviour beside the popup world's units.
    auto units = toolkittest::ToolkitUnits::moreUnits;
    m_logic.reset();
    toolkittest::ToolkitUnits::moreUnits = [units](toolkittest::ToolkitUnits& manager) {
      if (units) units(manager);
      manager.addUnit(new NLogic::CBehaviorPictureNotice(), NLogic::CBehaviorPictureNotice::kUnitName);
    };
    m_logic = std::make_unique<toolkittest::ScopedLogic>();
    // The lobby scene with the notices' recipient.
    m_scenes->unregisterScene(LMSceneManager::kOuterMainScene);
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      popuptest::PopupScene* scene = popuptest::PopupScene::create();
      m_notices = new CRecipientPictureNotice();
      m_tips = new NDisplay::CRecipientCommonTips();
      for (NDisplay::CRecipient* recipient : std::initializer_list<NDisplay::CRecipient*>{m_notices, m_tips}) {
        recipient->init(scene);
        scene->addRecipient(recipient);
      }
      return scene;
    });
    m_scenes->registerScene(LMSceneManager::kGameScene, [] { return popuptest::PopupScene::create(); });
    LMServersTime::getInstance()->setServersTime(
        static_cast<int>(lmtest::EpochSecondsInZone(8 * 3600, 2026, 3, 10, 12)));
    m_png = httpkit::PngBytes(m_program, 4, 3);
  }
  void TearDown() override {
    MiniDownloader::destroyInstance();
    cocos2d::extension::CCHttpClient::destroyInstance();
    LMFramework::LMUIEventCenter::SetPictureDownloadAddress("");
    PopupFixture::TearDown();
  }

  // The configuration reply of the notices, raised as the configuration unit raises it.
  static void ReplyNotices(const std::vector<NoticeRow>& rows) {
    lmtest::KelpTableWriter table(NLogic::CBehaviorPictureNotice::kRecordSize, static_cast<int>(rows.size()));
    for (const NoticeRow& row : rows)
      table.addRecord(lmtest::RecordBytes()
                          .i32(1)
                          .i32(row.id)
                          .chars(row.begin, 21)
                          .chars(row.end, 21)
                          .chars(row.texture, 64)
                          .chars(row.link, 256));
    const std::string bytes = table.build();
    auto reply = std::make_unique<CustomizeConfigMsgPara::CRspGroupCustomizedConfig>();
    reply->iRet = 0;
    reply->iRspGroupID = NLogic::CBehaviorPictureNotice::kGroupId;
    auto& entry = reply->astRspGroupConfigInfo[reply->nRspGroupConfigNum++];
    entry.iRet = 0;
    entry.iID = 7;
    entry.iCfgLen = static_cast<int32_t>(bytes.size());
    std::memcpy(entry.szCfg, bytes.data(), bytes.size());
    LMFramework::LMEventParamBase param;
    param.pParam = reply.get();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP, &param);
  }

  // The window the popup queue shows now, and the windows waiting.
  static LMPictureNoticeUI* Showing() {
    return dynamic_cast<LMPictureNoticeUI*>(LMPopupPanelManager::getInstance()->getShowingPanel());
  }
  static size_t Waiting() { return LMPopupPanelManager::getInstance()->getQueue().size(); }
  static cocos2d::ui::ImageView* Picture(LMPictureNoticeUI* window) {
    return window ? dynamic_cast<cocos2d::ui::ImageView*>(FindIn(window->getRoot(), LMPictureNoticeUI::kPicture))
                  : nullptr;
  }
  static cocos2d::ui::Widget* Close(LMPictureNoticeUI* window) {
    return window ? FindIn(window->getRoot(), LMPictureNoticeUI::kBtnClose) : nullptr;
  }
  // The save path of a picture in the program's picture folder.
  std::string Saved(const std::string& name) { return m_program.file("PictureDownload/" + name); }

  lmtest::ScopedTimeZone m_zone{"CST-8"};
  CRecipientPictureNotice* m_notices = nullptr;
  std::string m_png;
};

}  // namespace picturetest
