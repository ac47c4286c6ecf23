// What the silent download tests share: a result target that records every result it is given,
// and tasks built the way callers build them.
#pragma once

#include <string>
#include <vector>

#include "ResMgr/SilentDownloadMgr.h"

namespace silentkit {

class ResultRecorder : public cocos2d::CCObject {
public:
  void onResult(const SilentDownloadResult& result) { results.push_back(result); }
  std::vector<SilentDownloadResult> results;
};

// A task answered to the recorder (none when it is null).
inline SilentDownloadTask MakeTask(const std::string& url, const std::string& savePath, int priority,
                                   ResultRecorder* recorder, const std::string& md5 = "") {
  SilentDownloadTask task;
  task.priority = priority;
  task.url = url;
  task.savePath = savePath;
  task.fileName = url.substr(url.rfind('/') + 1);
  task.expectedMd5 = md5;
  if (recorder) task.setResultCallback(recorder, silentdownload_selector(ResultRecorder::onResult));
  return task;
}

}  // namespace silentkit
