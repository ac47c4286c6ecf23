// Widget look-up by name in the shipped table layout ("InGame_Playing.json", read by the real
// reader from the generated resources): the table's panels find their widgets this way, and a
// name the layout lacks walks the whole tree before the panel logs it and skips the step.
#include <benchmark/benchmark.h>

#include "Display/Functional/FunctionalHelpers.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/GUIReader.h"

namespace {

cocos2d::ui::Widget* TableLayout() {
  cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
  cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
  cocos2d::ui::Widget* root =
      cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("image/UI/playing_pc/InGame_Playing.json");
  if (root) root->retain();
  return root;
}

void Lookup(benchmark::State& state, const char* name) {
  cocos2d::ui::Widget* root = TableLayout();
  if (!root) {
    state.SkipWithError("the shipped table layout does not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(NDisplay::FindNamedWidget(root, name));
  root->release();
}

// A name the table lacks: the whole tree is walked.
void BM_TableLayoutMissedName(benchmark::State& state) { Lookup(state, "Img_Button_Missing"); }
BENCHMARK(BM_TableLayoutMissedName);

// For comparison, the play panel's deepest look-up that succeeds.
void BM_TableLayoutFoundDeepName(benchmark::State& state) { Lookup(state, "Label_Tips_playing"); }
BENCHMARK(BM_TableLayoutFoundDeepName);

}  // namespace
