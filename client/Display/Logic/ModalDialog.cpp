// Modal dialogs' reports to the dialog tracker.
#include "Display/Logic/ModalDialog.h"

#include "Display/Logic/DisplayServices.h"

namespace NDisplay {

// Defines the shared service pointers, null until they are set, and passes a dialog's showing,
// hiding and destruction on to the modal-dialog listener. The listener is read at each report, and
// without one the report is dropped.
IModalDialogListener* DisplayServices::modalDialogListener = nullptr;
IDialogManager* DisplayServices::dialogManager = nullptr;
IEffectSprites* DisplayServices::effectSprites = nullptr;
ICurrentScene* DisplayServices::currentScene = nullptr;
ILoadingAnimation* DisplayServices::loadingAnimation = nullptr;
ILMFakeUrlHandler* DisplayServices::fakeUrlHandler = nullptr;
ICardPanels* DisplayServices::cardPanels = nullptr;
IGuidePanels* DisplayServices::guidePanels = nullptr;
IBagPanel* DisplayServices::bagPanel = nullptr;

}  // namespace NDisplay

CModalDialog::~CModalDialog() {
  // The derived part is already gone, so the listener can use the pointer as an identity but gets
  // base versions of virtual calls.
  if (NDisplay::IModalDialogListener* listener = NDisplay::DisplayServices::modalDialogListener)
    listener->onDialogDestroyed(this);
}

void CModalDialog::notifyShow(int nLevel, const char* szName) {
  // Only a null name falls back to the virtual getDialogName(); an empty one is passed on as it
  // is.
  if (NDisplay::IModalDialogListener* listener = NDisplay::DisplayServices::modalDialogListener)
    listener->onWindowShow(this, nLevel, szName ? szName : getDialogName());
}

void CModalDialog::notifyHide(int nLevel, const char* szName) {
  if (NDisplay::IModalDialogListener* listener = NDisplay::DisplayServices::modalDialogListener)
    listener->onWindowHide(this, nLevel, szName ? szName : getDialogName());
}
