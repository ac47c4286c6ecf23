// The names under which components and event handlers find each other: each shared constant holds
// exactly the text its producer registers and its consumers look up, and no two share one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/Base/LMComponentIds.h"

namespace {

TEST(ComponentIds, EachConstantHoldsItsOwnExactName) {
  struct Case {
    const std::string& constant;
    const char* value;
  };
  const Case kCases[] = {
      {LM_ID_DOWNLOAD, "lm_download"},
      {LM_ID_GAME_LOGIC, "lm_GameLogic"},
      {LM_ID_UI_IN_GAME, "lm_uiinGame"},
      {LM_ID_MAIN_UI, "lm_mainUI"},
      {LM_ID_FAKE_URL, "lm_FakeUrl"},
      {LM_ID_TITLE_BAR_CONTROLLER, "lm_TitleBarController"},
      {LM_ID_RESIZABLE_MANAGER, "lm_ResizableManger"},  // the registered spelling
      {LM_ID_MUSIC_CONTROLLER, "lm_MusicController"},
      {LM_ID_DIALOG_MANAGER, "lm_DialogManager"},
      {LM_ID_MATCH_REMIND_CONTROLLER, "lm_MatchRemindController"},
      {LM_ID_HEAD_DOWNLOAD, "lm_HeadDownload"},
  };
  std::set<std::string> seen;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.constant, c.value);
    EXPECT_TRUE(seen.insert(c.constant).second);
  }
}

}  // namespace
