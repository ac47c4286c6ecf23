// The real lobby scene over the lobby world, for the end-to-end tests of the lobby's panels: the
// client logged in against the loopback peers, the client's UI started over it (support/
// ClientUiStart.h: engine, contexts, key files, the table's package recorded as downloaded) and
// the scene manager with the lobby on the shipped layouts, and the UI's event centre passing what
// the logic tells the UI on to the running scene (so the lobby is fitted to the window as it
// asks on its entry); frames of the program and of the engine together, and clicks through the
// engine's view. Its directory answers the player-information query as the personal-information
// service does: the login's query gets the avatar list and the newbie-guide flag, the two
// confirmations the login scene waits for besides the login's own. The pictures the client
// downloads rather than ships (the item icons, the goods' pictures) come from the world's picture
// server at the picture address, as the local servers hand them out.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "PictureServer.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/Scene/Main/LobbyScene.h"
#include "SceneNeighbours.h"
#include "Source/Scene/SceneManager.h"
#include "engine-changes/WidgetTextureDownloads.h"
#include "engine/core/platform/CCFileUtils.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "peers/PlayerInfoAnswers.h"
#include "support/ClientUiStart.h"
#include "support/KelpTableWriter.h"
#include "support/LobbyWorld.h"
#include "support/ViewInput.h"

namespace lobbytest {

class LobbyOverWorld : public LobbyWorld {
protected:
  // The one avatar the player holds and wears, at the directory and in the avatar table (the
  // store keeps no avatar the table lacks); the guide is finished (the lobby starts no newbie
  // guide).
  static constexpr peers::HeldAvatar kHeldAvatar{peers::kDefaultAvatar, 3, 2};
  static constexpr uint16_t kPlayerInfoQuery = 16033;

  LobbyOverWorld() {
    lmtest::KelpTableWriter avatars(36, 1);
    avatars.addRecord(lmtest::RecordBytes().i32(0).i32(kHeldAvatar.id));
    dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, avatars.build());
    LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR);
    const peers::BitflagRecords records = {{peers::kAvatarListBit, peers::AvatarListRecord(kUin, {kHeldAvatar})},
                                           {peers::kNewbieGuideBit, peers::NewbieGuideRecord(true)}};
    directory.SetReplyMaker(kPlayerInfoQuery, [records](const peers::PeerPacket& request) {
      return peers::BitflagAnswer(request, records);
    });
  }

  // After LogIn: the engine and the UI contexts, the lobby scene registered (not shown yet), the
  // UI's event centre in place of the world's recorder of "lm_mainUI".
  void StartScreen() {
    ASSERT_NO_FATAL_FAILURE(m_ui.Start(dir, 960, 640, m_windowed));
    // Only the frames a test reads are drawn; the others run undrawn.
    if (m_ui.window) m_ui.window->drawOnDemand(true);
    LMOuterMainScene::resetOnceDuties();
    m_manager = std::make_unique<LMSceneManager>();
    m_manager->registerScene(LMOuterMainScene::kSceneName, &LMOuterMainScene::create);
    m_eventCentre = std::make_unique<LMFramework::LMUIEventCenter>(&m_neighbours);
    ASSERT_GT(m_pictures.PictureCount(), 0u) << "no served pictures in " << LM_SERVED_PICTURE_DIR;
    // A download lands under the resource root: the world's own folder, with the shipped
    // resources searched after it, so that no download reaches the program's shared resources
    // (where it would stand in for the next run's download and hide a picture no longer served).
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    files->setDefaultResRootPath(dir.file("downloads"));
    files->addSearchPath(LM_RESOURCE_DIR);
    LMFramework::LMUIEventCenter::SetPictureDownloadAddress(m_pictures.TextureAddress());
    InstallWidgetTextureDownloads();
  }
  // After LogIn: the screen started and the lobby shown, ten frames on.
  void OpenLobby() {
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    m_engine.runEmptyScene();
    m_manager->replaceScene(LMOuterMainScene::kSceneName);
    Tick(10);
    ASSERT_NE(Lobby(), nullptr);
    ASSERT_TRUE(LobbyFitted());
  }
  void TearDown() override {
    m_eventCentre.reset();
    m_engine.director()->replaceScene(cocos2d::CCScene::create());
    m_engine.step(2);
    m_manager.reset();
    LMOuterMainScene::resetOnceDuties();
    ShutdownWidgetTextureDownloads();
    LMFramework::LMUIEventCenter::SetPictureDownloadAddress("");
    m_pictures.Stop();
    m_ui.Stop();
    LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR);
    // The world deletes the data stores with the selection it was given.
    LobbyWorld::TearDown();
  }

  // A frame of the program and of the engine together.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      m_engine.step();
    }
  }
  // Program and engine frames until done; false when it never comes.
  bool TickUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) Tick();
    return done();
  }
  // Whether the lobby's root has the client size the resize manager worked out for the window,
  // as after the lobby's request on its entry.
  ::testing::AssertionResult LobbyFitted() {
    LMOuterMainScene* lobby = Lobby();
    cocos2d::ui::Widget* root = lobby ? lobby->getRootWidget() : nullptr;
    if (root == nullptr) return ::testing::AssertionFailure() << "no lobby";
    const cocos2d::CCSize& client = NDisplay::CResizeManager::getInstance()->getClientSize();
    if (client.width <= 0 || root->getSize().width != client.width || root->getSize().height != client.height)
      return ::testing::AssertionFailure()
             << "the lobby is " << root->getSize().width << " x " << root->getSize().height << ", the client "
             << client.width << " x " << client.height;
    return ::testing::AssertionSuccess();
  }
  LMOuterMainScene* Lobby() { return dynamic_cast<LMOuterMainScene*>(m_engine.director()->getRunningScene()); }
  cocos2d::ui::Widget* Control(const char* holder, const char* name) {
    LMOuterMainScene* lobby = Lobby();
    cocos2d::ui::Widget* root = lobby ? lobby->getRootWidget() : nullptr;
    cocos2d::ui::Widget* parent = root ? root->getOffspringByName(holder) : nullptr;
    return parent ? parent->getOffspringByName(name) : nullptr;
  }
  // A click at the widget's middle through the engine's view, then a frame.
  void Click(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    viewinput::ClickOn(widget);
    Tick();
  }

  localworld::CPictureServer m_pictures{LM_SERVED_PICTURE_DIR};
  bool m_windowed = false;  // a real window, set before SetUp
  uistart::ClientUi m_ui;
  uistart::ClientUi::Engine& m_engine = m_ui.engine;
  std::unique_ptr<LMSceneManager> m_manager;
  lobbyroad::SceneNeighbours m_neighbours;  // what the logic tells the UI goes to the running scene
  std::unique_ptr<LMFramework::LMUIEventCenter> m_eventCentre;
};

}  // namespace lobbytest
