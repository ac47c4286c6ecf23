// The toolkit context: the order its objects are made in.
#include "Source/GUI/ToolkitContext.h"

#include "Source/GUI/DialogManager.h"
#include "Source/GUI/ModalDialogListener.h"
#include "Source/GUI/Penetration.h"
#include "Source/GUI/NewbieGuideController.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/ScreenMetrics.h"
#include "Source/GUI/ToolkitServices.h"

IToolkitSceneQuery* ToolkitServices::sceneQuery = nullptr;

namespace {

// The managers report dialogs to the tracker and may be told of panels going while they drain,
// so the tracker comes first and goes last.
const NOVA::ContextObject kObjects[] = {
    ToolkitSlot<ModalDialogListener>::Entry("ModalDialogListener"),
    ToolkitSlot<LMScreenMetrics>::Entry("LMScreenMetrics"),
    ToolkitSlot<LMDialogManager>::Entry("LMDialogManager"),
    ToolkitSlot<LMPopupPanelManager>::Entry("LMPopupPanelManager"),
    ToolkitSlot<LMPenetration, &LMPenetration::makeInstance>::Entry("LMPenetration"),
    ToolkitSlot<LMNewbieGuideController>::Entry("LMNewbieGuideController"),
};

}  // namespace

NOVA::CObjectGate& ToolkitGate() {
  // Never deleted: late callers come at exit.
  static NOVA::CObjectGate* gate = new NOVA::CObjectGate("Toolkit", kObjects, sizeof(kObjects) / sizeof(kObjects[0]));
  return *gate;
}

bool ToolkitContextMayCreate(const std::type_info& type) { return ToolkitGate().MayCreate(type); }
