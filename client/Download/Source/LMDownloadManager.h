// The download component: downloads of resource packages on five channels, unpacked into a
// folder on request, with callbacks for the unpacked package, progress and the end of a task.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

// One request of the download component.
struct LMDownloadRequest {
  std::string strBaseUrl;
  std::string strFileName;
  std::string strLocalFolder;
  int nChannel = 1;  // 1 to 5
  bool bUnpack = false;
  std::string strTargetName;  // empty: the file name
};

class LMDownloadManager : public lm_common::Component_impl<lm_common::IComponent, LMDownloadManager> {
public:
  using UnpackedCallback = std::function<void(const std::string& folder, const std::string& packageName)>;
  using ProgressCallback = std::function<void(const std::string& name, int value)>;
  using FinishedCallback = std::function<void(const std::string& name)>;

  // Prepares the download library, the record of downloads and the work queue; when the
  // library cannot be started every later Download returns false.
  virtual void Initialize() = 0;
  // Replaces the three callbacks.
  virtual void setCallbacks(UnpackedCallback unpacked, ProgressCallback progress, FinishedCallback finished) = 0;
  // Queues or starts the download; false when not initialised (nothing is queued then).
  virtual bool Download(const LMDownloadRequest& request) = 0;
};
