// File copy, save and zip packing.
#include "sdk/Transaction/Command/FileOperationCommand.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>
#include <memory>

#include "platform/DirAdapter.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Log/LMLog.h"

namespace NOVA {
namespace {

const char* const kFileOperationCommandTag = "NOVA::FILE_OPERATION_COMMAND_LOG";
const char* const kZipTag = "NOVA::\"CFileOperationCommand\"";

// Opens a new entry with the default deflate level, no password, no comment, zero dates.
int OpenEntry(zipFile zip, const std::string& name) {
  zip_fileinfo info;
  std::memset(&info, 0, sizeof(info));
  return zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             Z_DEFAULT_COMPRESSION);
}

// Reads a whole file; false when it does not open or reads short.
bool ReadWhole(const std::string& path, std::string& out) {
  LMFileDataStream file;
  if (!file.Open(path.c_str(), LMFileDataStream::kRead)) return false;
  const uint32_t size = file.GetSize();
  out.assign(size, '\0');
  const uint32_t got = size ? file.Read(&out[0], size) : 0;
  out.resize(got);
  return got == size;
}

}  // namespace

bool CFileOperationCommand::CopyFile(const std::string& source, const std::string& target) {
  LMFileDataStream file;
  if (!file.Open(source.c_str(), LMFileDataStream::kRead)) {
    NOVA_LOG(LOG_EVENT, kFileOperationCommandTag, "%s file can NOT OPEN.", source.c_str());
    return false;
  }
  const uint32_t size = file.GetSize();
  std::unique_ptr<char[]> data(new char[size ? size : 1]);
  const uint32_t got = size ? file.Read(data.get(), size) : 0;
  file.Close();
  if (got < size) {
    NOVA_LOG(LOG_EVENT, kFileOperationCommandTag, "%s file READ ERROR file size is: %d.", source.c_str(),
             static_cast<int>(got));
    return false;
  }
  return SaveFile(data.get(), size, target);
}

bool CFileOperationCommand::SaveFile(const void* data, int64_t length, const std::string& target) {
  if (!data || length < 0 || target.empty() || length > 0xFFFFFFFFll) {
    NOVA_LOG(LOG_EVENT, kFileOperationCommandTag, "Save File param invalide.dataLen=%d,targetFile=%s",
             static_cast<int>(length), target.c_str());
    return false;
  }
  LMFileDataStream file;
  if (!file.Open(target.c_str(), LMFileDataStream::kRead | LMFileDataStream::kWrite | LMFileDataStream::kCreate)) {
    NOVA_LOG(LOG_DEBUG, kFileOperationCommandTag, "The path %s is can NOT open!", target.c_str());
    return false;
  }
  const uint32_t want = static_cast<uint32_t>(length);
  const uint32_t written = want ? file.Write(data, want) : 0;
  // A partial write is a failure too: the caller must not take a truncated file for the data.
  if (written == 0 || written != want || !file.Flush()) {
    NOVA_LOG(LOG_DEBUG, kFileOperationCommandTag, "The path %s is can NOT write!", target.c_str());
    return false;
  }
  return true;
}

bool CFileOperationCommand::PackageZip(const std::string& archivePath, const std::string& entryName, const void* data,
                                       uint32_t length) {
  zipFile zip = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
  if (!zip) {
    NOVA_LOG(LOG_EVENT, kZipTag, "PackageZip zipOpen error.");
    return false;
  }
  int ret = OpenEntry(zip, entryName);
  if (ret != ZIP_OK) {
    NOVA_LOG(LOG_EVENT, kZipTag, "PackageZip zipOpenNewFileInZip ret: %d.", ret);
    zipClose(zip, nullptr);
    return false;
  }
  ret = zipWriteInFileInZip(zip, length ? data : "", length);
  if (ret != ZIP_OK) {
    NOVA_LOG(LOG_EVENT, kZipTag, "PackageZip zipWriteInFileInZip ret: %d.", ret);
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    return false;
  }
  ret = zipCloseFileInZip(zip);
  if (ret != ZIP_OK) {
    NOVA_LOG(LOG_EVENT, kZipTag, "PackageZip zipCloseFileInZip ret: %d.", ret);
    zipClose(zip, nullptr);
    return false;
  }
  ret = zipClose(zip, nullptr);
  if (ret != ZIP_OK) {
    NOVA_LOG(LOG_EVENT, kZipTag, "PackageZip zipClose ret: %d.", ret);
    return false;
  }
  return true;
}

std::string CFileOperationCommand::PackageFileAsGz(const std::string& directory, const std::string& fileName) {
  auto dir = LMAdapterFactory::GetInstance()->CreateDirAdapter();
  if (!dir || !dir->IsPathExist(directory)) return std::string();
  const std::string path = directory + dir->GetPathSeparator() + fileName;
  std::string bytes;
  if (!ReadWhole(path, bytes)) return std::string();
  const std::string archive = path + ".gz";
  if (!PackageZip(archive, fileName, bytes.data(), static_cast<uint32_t>(bytes.size()))) return std::string();
  return archive;
}

std::string CFileOperationCommand::PackageFiles(const std::string& baseDir, const std::string& archivePath,
                                                const std::vector<std::string>& files, bool namesArePaths) {
  zipFile zip = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
  if (!zip) {
    NOVA_LOG(LOG_EVENT, kFileOperationCommandTag, "PackageZip zipOpen error.");
    return std::string();
  }
  for (const std::string& name : files) {
    const std::string source = namesArePaths ? name : baseDir + name;
    std::string bytes;
    if (!ReadWhole(source, bytes) || bytes.empty()) continue;
    int ret = OpenEntry(zip, name);
    if (ret != ZIP_OK) {
      NOVA_LOG(LOG_EVENT, kFileOperationCommandTag, "[Err]zipOpenNewFileInZip ret:%d. zip(%s), file(%s)", ret,
               archivePath.c_str(), name.c_str());
      break;
    }
    ret = zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    if (ret != ZIP_OK) {
      NOVA_LOG(LOG_EVENT, kFileOperationCommandTag, "[Err]zipWriteInFileInZip ret: %d.zip(%s), file(%s)(%d Byte)", ret,
               archivePath.c_str(), name.c_str(), static_cast<int>(bytes.size()));
      zipCloseFileInZip(zip);
      break;
    }
    ret = zipCloseFileInZip(zip);
    if (ret != ZIP_OK) {
      NOVA_LOG(LOG_EVENT, kFileOperationCommandTag, "[Err]zipCloseFileInZip ret: %d.zip(%s), file(%s)", ret,
               archivePath.c_str(), name.c_str());
      break;
    }
  }
  const int ret = zipClose(zip, nullptr);
  if (ret != ZIP_OK) {
    NOVA_LOG(LOG_EVENT, kFileOperationCommandTag, "[Err] zipClose ret: %d.zip(%s)", ret, archivePath.c_str());
    return std::string();
  }
  return archivePath;
}

}  // namespace NOVA
