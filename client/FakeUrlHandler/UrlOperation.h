// The base of the in-app URL command operations: one stateless object per operation name, run
// with the command's numbers, its parameter text and the caller's execute flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Event/LMEventHandler.h"

// Results of execute, passed on unchanged by the command component.
enum UrlOperationResult {
  kUrlOpDone = 0,         // done, would be done (flag clear) or deferred until the lobby is back
  kUrlOpNothingDone = 1,  // unknown command, parameters missing or out of range, no target
  kUrlOpRefusedAtTable = 2,
  kUrlOpPrecondition = 4,   // a level gate, no tickets
  kUrlOpTooFewNumbers = 5,  // a command to the operations library lacks numbers
};

// Registered with the window/server event manager at once under the empty name, so each
// operation has a handle of its own to send window events with.
class UrlOperation : public LMFramework::LMEventHandler {
public:
  UrlOperation() : LMFramework::LMEventHandler(true) {}
  ~UrlOperation() override = default;

  // With bExecute clear an operation only makes its checks and returns what it would return.
  virtual int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute);
};
