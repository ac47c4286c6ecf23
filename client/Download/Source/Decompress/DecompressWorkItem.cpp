// The unpack job: the unpacking on the worker thread, its report on the ticking thread.
#include "Download/Source/Decompress/DecompressWorkItem.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "Download/Source/Decompress/C7zipFolderCompress.h"
#include "Download/Source/Decompress/IDecompressCallback.h"
#include "framework/PathFunctions.h"
#include "sdk/Log/LMLog.h"

namespace Kiln {
namespace {

// The kernel's id of the calling thread, as the job's console lines show it.
int DecompressThreadId() { return static_cast<int>(syscall(SYS_gettid)); }

}  // namespace

DecompressWorkItem::DecompressWorkItem(std::u16string archivePath, std::u16string targetFolder,
                                       IDecompressCallback* callback, int unpackId)
    : m_archivePath(std::move(archivePath)),
      m_targetFolder(std::move(targetFolder)),
      m_pCallback(callback),
      m_nUnpackId(unpackId) {}

// Converts both paths once, so the job stores and works with UTF-16 whichever constructor was
// used.
DecompressWorkItem::DecompressWorkItem(const std::string& archivePath, const std::string& targetFolder,
                                       IDecompressCallback* callback, int unpackId)
    : DecompressWorkItem(PathToUtf16(archivePath), PathToUtf16(targetFolder), callback, unpackId) {}

// Each job has a compressor of its own, so jobs share no limits or counters. No observer is set,
// which means no entry can be skipped or redirected and the default size limits apply. The result
// is kept in the member for WorkDone as well as returned.
int DecompressWorkItem::DoWork(int) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DoWork]: [[7z]] paths: filename=%s savepath=%s", PathToUtf8(m_archivePath).c_str(),
         PathToUtf8(m_targetFolder).c_str());
  C7zipFolderCompress compressor;
  m_bWorkResult = compressor.DeCompressFileToFolder(m_archivePath, m_targetFolder) ? 1 : 0;
  if (m_bWorkResult == 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "DoWork GetCurrentThreadId:%d WideChar nError:%d,", DecompressThreadId(), 0);
  }
  return m_bWorkResult;
}

// The failure call carries no unpack id, so a receiver with several jobs has to tell them apart by
// the archive's path.
void DecompressWorkItem::WorkAbort() {
  m_bWorkResult = 0;
  if (m_pCallback) m_pCallback->onDecompressFail(104, PathToUtf8(m_archivePath));
}

// Reports whatever DoWork stored, so it must run after it; before that the result is still 0,
// which reads as a failure. A failed unpacking also arrives here, as result 0, and not through
// onDecompressFail.
void DecompressWorkItem::WorkDone() {
  if (!m_pCallback) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "WorkDone GetCurrentThreadId:%d m_bWorkResult:%d", DecompressThreadId(),
         m_bWorkResult);
  m_pCallback->OnDecompressFinish(m_bWorkResult, m_nUnpackId);
}

}  // namespace Kiln
