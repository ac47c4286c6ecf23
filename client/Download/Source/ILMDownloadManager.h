// The download component as its owner sees it: resource packages requested by priority,
// optionally unpacked, with callbacks for the unpacked package, progress and a finished
// download; and resources of the download record book asked for by name.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

// One request of the download component.
struct DownloadRequest {
  std::string strBaseUrl;  // URL prefix; the file name is appended
  std::string strFileName;
  // Below the program folder: where the file is saved, or with bUnpack where it is unpacked
  // (empty: the program folder itself).
  std::string strFolder;
  int nPriority = 5;  // slot = priority - 1, limited to 0..4
  bool bUnpack = false;
  std::string strSaveName;  // empty: the file name
};

// An object waiting for a resource of the download record book.
class ResourceRequester {
public:
  virtual ~ResourceRequester() = default;
  virtual void OnResourceReady(const char* name, const char* location) = 0;
  virtual void OnResourceProgress(const char* name, int percent) = 0;  // not called yet
  virtual void OnResourceFailed(const char* name, int code) = 0;
};

class ILMDownloadManager : public lm_common::IComponent {
public:
  using UnpackedCallback = std::function<void(const std::string& path, const std::string& name)>;
  using ProgressCallback = std::function<void(const std::string& name, int percent)>;
  using DownloadedCallback = std::function<void(const std::string& name)>;

  // Loads the record book, starts the work queue and the download library; when the library
  // cannot be started every later Download returns false.
  virtual void Initialize() = 0;
  // Replaces the three callbacks; all three are installed before the first Download.
  virtual void SetCallbacks(UnpackedCallback unpacked, ProgressCallback progress, DownloadedCallback downloaded) = 0;
  // Starts the download or queues it behind the one running in its slot; false when the
  // library is not ready (nothing is queued then).
  virtual bool Download(DownloadRequest request) = 0;
  // Answers the requester from the record book at once, or downloads the resource first.
  virtual void ObtainResource(const char* name, ResourceRequester* requester) = 0;
};
