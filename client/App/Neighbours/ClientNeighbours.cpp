// The running client's neighbours of the application object.
#include "App/Neighbours/ClientNeighbours.h"

#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "bindings/RichTextBindings.h"
#include "framework/Event/Param/LMMusicParam.h"

void CClientNeighbours::checkKeyFiles() {
  if (CWidgetCache* cache = CWidgetCache::getInstance()) cache->loadKeyFiles();
}

std::unique_ptr<LMFramework::LMEventParam> CClientNeighbours::makeMusicParam(int command, const std::string& path) {
  auto param = std::make_unique<LMMusicParam>();
  param->m_enmOperation = command;
  param->setMusicPath(path);
  return param;
}

void CClientNeighbours::ensureResizeManager() { NDisplay::CResizeManager::getInstance(); }

void CClientNeighbours::openWidgetBindings(lua_State* state) {
  if (state) lmbindings::OpenWidgetBindings(state);
}
