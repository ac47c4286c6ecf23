// One unpack job of the download component: unpacks an archive into a folder on a worker thread
// of the work queue and reports the result on the ticking thread.
#pragma once

#include <string>

#include "Download/Source/Kiln/WorkQueue.h"

class IDecompressCallback;

namespace Kiln {

class DecompressWorkItem : public WorkItemBase {
public:
  // The callback is not owned; it must outlive the item's completion or abort.
  DecompressWorkItem(std::u16string archivePath, std::u16string targetFolder, IDecompressCallback* callback,
                     int unpackId);
  // The same with UTF-8 paths.
  DecompressWorkItem(const std::string& archivePath, const std::string& targetFolder, IDecompressCallback* callback,
                     int unpackId);

  // Unpacks; returns the result: 1 when every entry was written, 0 otherwise.
  int DoWork(int threadIndex) override;
  // The queue stopped first: the callback hears code 104 with the archive's path.
  void WorkAbort() override;
  // The callback hears the result under the unpack id.
  void WorkDone() override;

  int WorkResult() const { return m_bWorkResult; }

private:
  std::u16string m_archivePath;
  std::u16string m_targetFolder;
  int m_bWorkResult = 0;
  IDecompressCallback* m_pCallback = nullptr;
  int m_nUnpackId = -1;
};

}  // namespace Kiln
