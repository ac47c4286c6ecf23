// A recording logic unit for the unit-manager tests: notes its life and the events offered to
// it, consumes the (type, id) pairs it is told to, and on enter registers a server message id
// and subscribes local events.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Logic/Behavior.h"

namespace unittest {

using Calls = std::vector<std::string>;

class RecordingUnit : public LMFramework::CBehavior {
public:
  RecordingUnit(std::string name, Calls* calls) : m_name(std::move(name)), m_calls(calls) { ++s_alive; }
  ~RecordingUnit() override {
    --s_alive;
    note("delete");
  }

  void init() override { note("init"); }
  void onEnter() override {
    note("enter");
    CBehavior::onEnter();
  }
  void onExit() override {
    note("exit");
    CBehavior::onExit();
  }
  void update(double dt) override { note("update " + std::to_string(dt)); }
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    note("event " + std::to_string(nType) + "/" + std::to_string(nEventID));
    if (onOffered) onOffered(nType, nEventID, pParam);
    return consumes.count({nType, nEventID}) == 0;
  }
  void registerEvents() override {
    if (msgId != 0) NovaMsgManager::GetInstance()->registerMsgHandler(msgId, this);
    for (int id : localIds) subscribeEvent(id, this, &RecordingUnit::onLocal);
  }
  void onLocal(int nEventID, LMFramework::LMEventParam* pParam) {
    note("local " + std::to_string(nEventID));
    if (onLocalEvent) onLocalEvent(nEventID, pParam);
  }

  const std::string& name() const { return m_name; }

  std::set<std::pair<int, int>> consumes;
  int msgId = 0;
  std::vector<int> localIds;
  std::function<void(int, int, LMFramework::LMEventParam*)> onOffered;
  std::function<void(int, LMFramework::LMEventParam*)> onLocalEvent;
  static int s_alive;

private:
  void note(const std::string& what) {
    if (m_calls) m_calls->push_back(m_name + " " + what);
  }
  std::string m_name;
  Calls* m_calls;
};

inline int RecordingUnit::s_alive = 0;

}  // namespace unittest
