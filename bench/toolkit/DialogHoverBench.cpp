// A dialog's own hover walk: a pointer move over a 300-widget dialog (20 panels of 14 buttons
// each, the panels and the root), from the window's mouse entry through the touch dispatcher to
// the hover enter and leave of the buttons the pointer crosses.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "Source/GUI/DialogBase.h"
#include "Source/GUI/DialogManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Button.h"

using namespace cocos2d;

namespace {

class BenchDialog : public ui::LMDialogBase {
public:
  explicit BenchDialog(CCObject* owner) : LMDialogBase(owner) {}
  void initBackground() override {
    ui::Layout* root = ui::Layout::create();
    root->setSize(CCSize(800, 600));
    for (int p = 0; p < 20; ++p) {
      ui::Layout* panel = ui::Layout::create();
      panel->setSize(CCSize(200, 30));
      panel->setPosition(CCPoint((p % 4) * 200.f, (p / 4) * 30.f));
      for (int b = 0; b < 14; ++b) {
        ui::Button* button = ui::Button::create();
        button->ignoreContentAdaptWithSize(false);
        button->setSize(CCSize(14, 30));
        button->setAnchorPoint(CCPointZero);
        button->setPosition(CCPoint(b * 14.f, 0));
        panel->addChild(button);
      }
      root->addChild(panel);
    }
    addChild(root);
    setRootWidget(root);
  }
  LMDialogBase* getDialogObject() override { return this; }
};

void BM_DialogHoverPerPointerMove(benchmark::State& state) {
  ui::TouchGroup* group = benchscene::startScene();
  CCDirector* director = CCDirector::sharedDirector();
  ui::Layout* owner = ui::Layout::create();
  owner->setSize(CCSize(800, 600));
  group->addWidget(owner);
  auto* dialog = new BenchDialog(owner);
  dialog->init();
  dialog->show();
  director->mainLoop(1.f / 60);
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  // Window y runs down; the rows lie at the bottom of the 600-high window.
  float x = 0;
  for (auto _ : state) {
    x = x >= 790 ? 0 : x + 7;  // a new button every other move
    view->handleMouseMove(x, 600 - 45);
  }
  state.counters["widgets"] = 1 + 1 + 20 + 20 * 14;
  dialog->hide(true);
  director->mainLoop(1.f / 60);
  dialog->release();
  LMDialogManager::getInstance()->update(0);
  benchscene::stopScene();
}
BENCHMARK(BM_DialogHoverPerPointerMove);

}  // namespace
