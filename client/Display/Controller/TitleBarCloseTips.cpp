// The login scene's close confirmation.
#include "Display/Controller/TitleBarCloseTips.h"

#include <array>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/DisplayServices.h"
#include "engine/core/director/CCEGLView.h"

namespace {

constexpr const char* kLayout = "image/UI/Tips_1/Tips_1.json";
constexpr int kText = 192;  // "quit the game?" in the outer-game string table

}  // namespace

// The result only tells whether the dialog was made, not what the user chose: the answer arrives
// later through the callback.
bool ShowCloseConfirmation(cocos2d::ui::Widget* pParent) {
  NDisplay::IDialogManager* dialogs = NDisplay::DisplayServices::dialogManager;
  if (!dialogs) return false;
  const std::array<std::string, 6> names = {"Btn_queding_tips", "Btn_quxiao_tips",         "Label_neir_tips",
                                            "Btn_guanbi_tips",  "Label_neir02_tips_Copy0", ""};
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // If the data store or its string table is absent, the dialog is still requested, with an empty
  // text.
  LMOuterGameData* texts = store ? store->getOuterGameData() : nullptr;
  const std::string text = texts ? texts->getStringByID(kText) : std::string();
  // The callback captures nothing, so it stays valid however long the dialog is open.
  return dialogs->showConfirmTips(pParent, 1, kLayout, names, text,
                                  [] { cocos2d::CCEGLView::sharedOpenGLView()->endApp(); });
}
