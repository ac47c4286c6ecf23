// What the login scene asks of parts built elsewhere: the login behaviour of the game logic
// (found under its unit name), and the dynamic resource manager that tells the scene when the
// game may start (registered by its owner; without one there is nothing to wait for).
#pragma once

#include "GameLogic/Control/LoginStartSeam.h"

// Who hears the resource update's progress and its end.
class IResourceUpdateReceiver {
public:
  // Status 1000 while downloading; amounts in bytes; two counters for the progress text.
  virtual void onResourceProgress(int nStatus, double dTotal, double dDownloaded, int nCounter1, int nCounter2) = 0;
  virtual void downloadAllCompletedCallback() = 0;

protected:
  ~IResourceUpdateReceiver() = default;
};

// The dynamic resource manager as the login scene uses it.
class IDynamicResourceUpdate {
public:
  // Update states: nothing to update and a silent background download let the game start.
  static constexpr int kStateNoUpdate = 1;
  static constexpr int kStateSilent = 2;
  virtual int getUpdateState() = 0;
  // One receiver at a time; null takes the registration back.
  virtual void setReceiver(IResourceUpdateReceiver* pReceiver) = 0;
  virtual IResourceUpdateReceiver* getReceiver() = 0;

protected:
  ~IDynamicResourceUpdate() = default;
};

struct LoginSceneServices {
  static IDynamicResourceUpdate* resourceUpdate;
};
