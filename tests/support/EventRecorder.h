// A recorder of local events for the screen tests: it subscribes to the ids a test names and
// keeps one line per event heard, written by the line format the screen's fixture gives it.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/Event/EventHandler.h"

namespace screentest {

class EventRecorder : public IEventHandler {
public:
  using Format = std::string (*)(int nEventID, LMFramework::LMEventParam* pParam);
  explicit EventRecorder(Format format) : m_format(format) {}

  void record(std::initializer_list<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &EventRecorder::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    heard.push_back(m_format(nEventID, pParam));
    return 0;
  }
  // The lines heard since the last take.
  std::vector<std::string> take() { return std::exchange(heard, {}); }

  std::vector<std::string> heard;

private:
  Format m_format;
};

}  // namespace screentest
