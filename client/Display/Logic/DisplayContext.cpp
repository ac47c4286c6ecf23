// The display context: the order its objects are made in.
#include "Display/Logic/DisplayContext.h"

#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"

namespace {

// The resize manager registers with the window/server event manager, which outlives the
// context; the widget cache uses nothing of the other.
const NOVA::ContextObject kObjects[] = {
    DisplaySlot<NDisplay::CResizeManager>::Entry("NDisplay::CResizeManager"),
    DisplaySlot<CWidgetCache>::Entry("CWidgetCache"),
};

}  // namespace

NOVA::CObjectGate& DisplayGate() {
  // Never deleted: late callers come at exit.
  static NOVA::CObjectGate* gate = new NOVA::CObjectGate("Display", kObjects, sizeof(kObjects) / sizeof(kObjects[0]));
  return *gate;
}

bool DisplayContextMayCreate(const std::type_info& type) { return DisplayGate().MayCreate(type); }
