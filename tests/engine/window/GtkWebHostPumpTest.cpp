// The window's per-frame GTK pump: GLib's default context runs only while a web page is open or
// the operations library is in use (the director records it); otherwise the frame leaves the
// work of GLib's default context alone.
#include <glib.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/director/CCDirector.h"
#include "engine/core/window/GtkWebHost.h"

namespace enginetest {
namespace {

gboolean CountRun(gpointer runs) {
  ++*static_cast<int*>(runs);
  return G_SOURCE_REMOVE;
}

TEST(GtkWebHostPumpTest, GLibRunsOnlyWhileAPageIsOpenOrTheOperationsLibraryIsInUse) {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // Whatever earlier tests left in the default context.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  struct Case {
    const char* name;
    bool page;
    bool operations;
    bool runs;
  };
  const Case cases[] = {
      {"neither", false, false, false},
      {"the operations library", false, true, true},
      {"a page", true, false, true},
      {"the page closed again", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    director->setDrawCassia(c.operations);
    std::unique_ptr<lm::IWebHost> page = c.page ? cocos2d::MakeGtkWebHostFactory(nullptr)(nullptr, false) : nullptr;
    int runs = 0;
    const guint source = g_idle_add(&CountRun, &runs);
    for (int frame = 0; frame < 3; ++frame) cocos2d::PumpGtkWebHosts();
    EXPECT_EQ(runs, c.runs ? 1 : 0);
    if (runs == 0) g_source_remove(source);
  }
  director->setDrawCassia(false);
}

}  // namespace
}  // namespace enginetest
