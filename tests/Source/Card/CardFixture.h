// The cards' test bench: a running 800 x 600 scene, the generated card sheet copied into a
// fresh resource root, a table layout with one "LMCardPanel" read by the real layout reader,
// the selection, deal and fold events and the click-sound requests heard, and engine time
// stepped in small steps.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Data/Source/CardSet.h"
#include "Source/Card/CardDispatchController.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

namespace cardtest {

// The generated card layout, sheet and picture, copied under the same names into a resource root.
inline void copyCardSheet(const std::string& root) {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(LM_RESOURCE_DIR) / "image/UI/playing_pc";
  const fs::path to = fs::path(root) / "image/UI/playing_pc";
  fs::create_directories(to);
  for (const char* name : {"CardWidgetEx_1.json", "CardWidgetEx_1.plist", "CardWidgetEx_1.png"})
    fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
}

// Sound requests sent to the music controller by name, as "operation path".
class MusicControllerProbe : public LMFramework::LMEventHandler {
public:
  MusicControllerProbe() {
    setName("lm_MusicController");
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    auto* music = dynamic_cast<LMMusicParam*>(pParam);
    if (nType != LM_EV_TP_CLIENT_INNER || nEventID != LM_EV_UI_MUSIC_CONTROL || !music) return false;
    heard.push_back(std::to_string(music->m_enmOperation) + " " + music->m_strResPath);
    return true;
  }
  std::vector<std::string> heard;
};

struct HeardEvent {
  int id;
  int nParam1;
  bool bParam1;
  double at;  // engine time
};

// The selection, other-seat deal and fold events on the local bus.
class CardEvents : public IEventHandler {
public:
  CardEvents() {
    for (int id :
         {LM_EV_UI_USER_SELECT_CARD_CHANGE, LM_EV_UI_LOCAL_NO_SHUFFLE_DEAL_ONE, LM_EV_UI_LOCAL_NO_SHUFFLE_FOLD})
      subscribeEvent(id, this, &CardEvents::onEvent);
  }
  int onEvent(int id, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    heard.push_back(
        {id, base ? base->nParam1 : -1, base && base->bParam1, cocos2d::CCDirector::sharedDirector()->getEngineTime()});
    return 0;
  }
  std::vector<HeardEvent> of(int id) const {
    std::vector<HeardEvent> out;
    for (const HeardEvent& e : heard)
      if (e.id == id) out.push_back(e);
    return out;
  }
  std::vector<HeardEvent> heard;
};

// Records the completion pair's calls: timeline name and whether a node was given.
class Completion : public cocos2d::CCObject {
public:
  void onDone(cocos2d::extension::ActionObject* timeline, cocos2d::CCNode* node, bool nodeDone) {
    names.push_back(timeline ? timeline->getName() : "(null)");
    nodes.push_back(node);
    doneFlags.push_back(nodeDone);
    times.push_back(cocos2d::CCDirector::sharedDirector()->getEngineTime());
  }
  cocos2d::extension::SEL_ActionObjectEvent callback() { return actionobjecteventselector(Completion::onDone); }
  std::vector<std::string> names;
  std::vector<cocos2d::CCNode*> nodes;
  std::vector<bool> doneFlags;
  std::vector<double> times;
};

// The panel's custom properties.
struct PanelSpec {
  int templateType = 1;
  bool lordLogo = false;
  double deltaWidth = 30;
  double deltaHeight = 40;
  int align = 0;
  double width = 600;
  double height = 200;
};

class CardFixture : public enginetest::UIFixture {
protected:
  static constexpr float kPanelX = 100;
  static constexpr float kPanelY = 50;

  void SetUp() override {
    UIFixture::SetUp();
    copySheet();
    cocos2d::ui::LMCardWidget::resetLoadedSheet();
  }
  void TearDown() override {
    LMCardDispatchController::getInstance()->stopDispatch();
    if (m_root) m_root->removeFromParent();
    m_root = nullptr;
    step();
    UIFixture::TearDown();
    cocos2d::ui::LMCardWidget::resetLoadedSheet();
  }

  void copySheet() { copyCardSheet(m_dir.path()); }

  // Reads a table layout with one card panel "Panel_hand" at (100, 50) and puts it on stage.
  cocos2d::ui::LMCardPanel* loadPanel(const PanelSpec& spec = PanelSpec()) {
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_root").size(800, 600).anchor(0, 0);
    const std::string custom = "{\"CardTemplateType\":" + std::to_string(spec.templateType) +
                               ",\"SetCardLordLogo\":" + (spec.lordLogo ? "true" : "false") +
                               ",\"DeltaWidth\":" + std::to_string(spec.deltaWidth) +
                               ",\"DeltaHeight\":" + std::to_string(spec.deltaHeight) +
                               ",\"CardAlignType\":" + std::to_string(spec.align) + "}";
    root.child("LMCardPanel", "Panel_hand")
        .size(spec.width, spec.height)
        .pos(kPanelX, kPanelY)
        .anchor(0, 0)
        .custom(custom);
    m_dir.write("ui/table.json", layout.json());
    m_root = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/table.json");
    EXPECT_NE(m_root, nullptr);
    if (!m_root) return nullptr;
    m_group->addWidget(m_root);
    step();
    return dynamic_cast<cocos2d::ui::LMCardPanel*>(m_root->getOffspringByName("Panel_hand"));
  }

  // A hand of n different cards, in shape-major order (shape 1: 1..13, shape 2: 1..13 ...).
  static CardSet hand(int n) {
    CardSet set;
    for (int i = 0; i < n; ++i) set.AddCard(static_cast<uint8_t>(i / 13 + 1), static_cast<uint8_t>(i % 13 + 1));
    return set;
  }

  // Where a point of the panel's space is in the window.
  static cocos2d::CCPoint world(float x, float y) { return cocos2d::CCPoint(kPanelX + x, kPanelY + y); }
  // The middle of the visible strip of card i (d wide, its left part) in the window.
  static cocos2d::CCPoint stripOf(cocos2d::ui::LMCardWidget* card, float d) {
    const float left = card->getPositionX() - card->getContentSize().width / 2;
    return world(left + d / 2, card->getPositionY());
  }
  void clickAt(const cocos2d::CCPoint& p, int button = cocos2d::kCCMouseButtonLeft) { click(p.x, p.y, button); }

  // Steps engine time by `seconds` in steps of `dt` (the last step shorter).
  void advance(double seconds, double dt = 0.01) {
    const double end = director()->getEngineTime() + seconds;
    while (director()->getEngineTime() + 1e-9 < end) {
      const double left = end - director()->getEngineTime();
      director()->mainLoop(static_cast<float>(left < dt ? left : dt));
    }
  }
  double now() { return director()->getEngineTime(); }

  cocos2d::ui::Widget* m_root = nullptr;
  LMFramework::LMEventManager m_windowEvents;  // before the probe that registers with it
  MusicControllerProbe m_music;
  CardEvents m_events;
};

}  // namespace cardtest
