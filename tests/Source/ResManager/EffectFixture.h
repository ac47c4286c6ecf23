// The effects' test bench: a running scene with a table root read by the real layout reader
// (three hand anchors and three played-cards panels), timeline documents written at test
// time, a fresh animation manager over that root, and the LM_EV_ANIM_COMPLETED events heard.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Display/Logic/ResizeManager.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/ResManager/AnimationParam.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

namespace effecttest {

struct Completed {
  int id;
  int seat;
  std::string type;
  bool operator==(const Completed& o) const { return id == o.id && seat == o.seat && type == o.type; }
};

inline std::ostream& operator<<(std::ostream& out, const Completed& c) {
  return out << "{" << c.id << ", " << c.seat << ", " << c.type << "}";
}

// Hears LM_EV_ANIM_COMPLETED; an optional hook runs inside the delivery.
class CompletedEvents : public IEventHandler {
public:
  CompletedEvents() { subscribeEvent(LM_EV_ANIM_COMPLETED, this, &CompletedEvents::onCompleted); }
  int onCompleted(int, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (!base) return 0;
    heard.push_back({base->nParam1, base->nParam2, base->strParam1});
    if (hook) hook(base->nParam1);
    return 0;
  }
  std::vector<Completed> heard;
  std::function<void(int)> hook;
};

class EffectFixture : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_body_1").size(800, 600).anchor(0, 0);
    root.child("Layout", "Img_SelftHand_CCB_Node").size(200, 100).pos(300, 40).anchor(0, 0);
    root.child("Layout", "Img_RightHand_CCB_Node").size(100, 200).pos(680, 200).anchor(0, 0);
    root.child("Layout", "Img_LeftHand_CCB_Node").size(100, 200).pos(20, 200).anchor(0, 0);
    // The played cards sit one level deeper, as on the table.
    auto& give = root.child("Layout", "Panel_give").size(800, 600).anchor(0, 0);
    give.child("Layout", "Panel_selfGive_card").size(300, 120).pos(250, 180).anchor(0, 0);
    give.child("Layout", "Panel_rightGive_card").size(200, 100).pos(520, 330).anchor(0, 0);
    give.child("Layout", "Panel_leftGive_card").size(200, 100).pos(80, 330).anchor(0, 0);
    m_dir.write("ui/table.json", layout.json());
    m_root = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/table.json");
    ASSERT_NE(m_root, nullptr);
    m_group->addWidget(m_root);
    m_manager = new LMAnimationManager();
    m_manager->setRootWidget(m_root);
  }
  void TearDown() override {
    m_manager->stopAll();
    m_manager->release();
    UIFixture::TearDown();
  }
  // A timeline document with one timeline of its own name, under image/CCB/<folder>/.
  void document(const std::string& name, float seconds, const std::string& folder = "CCBEffect",
                const std::string& callbacks = "[]") {
    const std::string text = "{\"root\":{\"class\":\"CCNode\",\"name\":\"" + name +
                             "\",\"children\":[{\"class\":\"CCLayerColor\",\"size\":[40,40]}]},"
                             "\"sequences\":[{\"name\":\"" +
                             name + "\",\"id\":0,\"duration\":" + std::to_string(seconds) +
                             ",\"autoPlay\":false,\"callbacks\":" + callbacks + "}]}";
    m_dir.write("image/CCB/" + folder + "/" + name + ".ccbi", text);
  }
  // Every effect document at a short length.
  void allDocuments(float seconds = 0.2f) {
    for (const char* name : {"zhadanfei1", "zhadanfei2", "zhadan", "wangzhachu", "wangzha", "liandui", "liandui2",
                             "shunzi", "shunzi2", "feijifeiguo", "mingpai_middle", "mingpai_R", "mingpai_L"})
      document(name, seconds);
  }
  cocos2d::ui::Widget* widget(const char* name) { return m_root->getOffspringByName(name); }
  // The effect sprite with the tag on the widget, or null.
  CCSpriteCCB* sprite(cocos2d::ui::Widget* parent, int tag) {
    return parent ? dynamic_cast<CCSpriteCCB*>(parent->getNodeByTag(tag)) : nullptr;
  }
  int play(const char* type, int seat) {
    return m_manager->playCardTypeAnimation(type, 0, new LMAnimationCCBCardTypeInfo(static_cast<int8_t>(seat)));
  }
  cocos2d::CCPoint clientMiddle() {
    const cocos2d::CCSize& size = NDisplay::CResizeManager::getInstance()->getClientSize();
    return cocos2d::CCPoint(size.width / 2, size.height / 2);
  }

  cocos2d::ui::Widget* m_root = nullptr;
  LMAnimationManager* m_manager = nullptr;
  CompletedEvents m_completed;
};

}  // namespace effecttest
