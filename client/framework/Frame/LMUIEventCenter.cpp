// The UI event centre.
#include "framework/Frame/LMUIEventCenter.h"

#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Frame/FrameNeighbours.h"
#include "framework/Base/LMComponentIds.h"

namespace LMFramework {

namespace {
std::string& PictureDownloadAddress() {
  static std::string s_address;
  return s_address;
}

LMEventHandle HandlerByName(const std::string& name) {
  LMEventManager* manager = LMEventManager::GetInstancePtr();
  return manager ? manager->GetHandlerByName(name) : LMEventHandle::None();
}
}  // namespace

LMUIEventCenter::LMUIEventCenter(IFrameNeighbours* pNeighbours) : LMEventHandler(true), m_pNeighbours(pNeighbours) {
  setName(LM_ID_MAIN_UI);
  reRegister();
}

// The handler's destructor unregisters it from the still existing event manager.
LMUIEventCenter::~LMUIEventCenter() = default;

const std::string& LMUIEventCenter::GetPictureDownloadAddress() { return PictureDownloadAddress(); }

void LMUIEventCenter::SetPictureDownloadAddress(const std::string& address) { PictureDownloadAddress() = address; }

bool LMUIEventCenter::EventProc(int nType, int nEventID, LMEventParam* pParam, LMEventHandle sender) {
  if (nType == LM_EV_TP_CLIENT_INNER && nEventID == LM_EV_LOCAL_UI_RESIZE) {
    sendEvent(nType, nEventID, pParam, HandlerByName(LM_ID_RESIZABLE_MANAGER));
    return true;
  }
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_UI_RESET_MINIDOWNLOAD_ADDRESS) {
    // Only the general parameter carries the address; anything else leaves it as it is.
    if (auto* base = dynamic_cast<LMEventParamBase*>(pParam)) PictureDownloadAddress() = base->strParam1;
    return true;
  }
  // The title bar sees every other event, whoever handles it.
  sendEvent(nType, nEventID, pParam, HandlerByName(LM_ID_TITLE_BAR_CONTROLLER));
  bool handled = false;
  if (m_pNeighbours) {
    handled = m_pNeighbours->offerToBackScene(nType, nEventID, pParam, sender);
    if (!handled) handled = m_pNeighbours->offerToRunningScene(nType, nEventID, pParam, sender);
  }
  return handled || LMEventHandler::EventProc(nType, nEventID, pParam, sender);
}

}  // namespace LMFramework
