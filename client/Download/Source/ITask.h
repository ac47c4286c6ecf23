// What the download-library wrapper reports of one download task to whoever asked for it:
// on the main thread, in this order of slots.
#pragma once

class ITask {
public:
  virtual ~ITask() = default;
  virtual void OnTaskFinish(int taskId, int speed) = 0;
  virtual void OnTaskProgress(int taskId, int percent, int speed) = 0;
  // taskId -1 with code 101: the save folder could not be made, before any task existed.
  virtual void OnTaskFail(int taskId, int code) = 0;
};
