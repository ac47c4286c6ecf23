// What the data package's scene part binds by hand beside the code generated from its
// description (LMDataSceneBindings.pkg); included by the generated source only. Each
// TOLUA_DISABLE_<name> leaves the generated function of that name out, and the function below
// takes its place: the setters of the two integer lists, which take a list of either of its
// type's names; and the refusals the generated deletes of the two managers ask (the
// description's "refused delete" lines), which refuse the program's single instance.
// Where the form is one call, the description's hand-bound line names the function it
// replaces and the generator writes the replacement.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/SceneUIData.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

// The description's names of the part's types.
using LMString = std::string;
using std::map;
using std::vector;
using VECTOR_ROOM_BTN_CFG = std::vector<ROOM_BTN_CFG>;
using VECTOR_SESSION_BTN_CFG = std::vector<SESSION_BTN_CFG>;
using VECTOR_SESSION_BTN_CFG_PTR = std::vector<SESSION_BTN_CFG*>;
using VECTOR_MODE_BTN_CFG = std::vector<MODE_BTN_CFG>;

namespace lmbindings {
namespace datascene {

inline constexpr char kSceneUIManager[] = "SceneUIDataManager";
inline constexpr char kAvatarBase[] = "LMAvatarBaseData";

// delete: an object the script made; the program's single instance stays, as the program keeps
// using it.
static const char* sceneUIRefusal(const SceneUIDataManager* object) {
  return object == DataSlot<SceneUIDataManager>::Peek()
             ? "error in function 'delete': the program's SceneUIDataManager is not the script's."
             : nullptr;
}

static const char* avatarsRefusal(const LMAvatarBaseData* object) {
  return object == DataSlot<LMAvatarBaseData>::Peek()
             ? "error in function 'delete': the program's LMAvatarBaseData is not the script's."
             : nullptr;
}

}  // namespace datascene
}  // namespace lmbindings
