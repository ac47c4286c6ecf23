// Zip archives read through the engine (minizip), as the resource updates unpack them. Entry
// names are checked: unzGetCurrentFileInfo64 fails with UNZ_BADZIPFILE for an entry that would
// leave the folder it is unpacked into (an absolute name, a drive, a ".." segment, a NUL inside
// the name), so a caller that writes each entry under its folder never writes outside it.
#pragma once

#include <minizip/unzip.h>

#include <string>

namespace cocos2d {

using ::unz_file_info64;
using ::unz_global_info64;
using ::unzFile;

unzFile unzOpen64(const void* path);
int unzGetGlobalInfo64(unzFile file, unz_global_info64* info);
int unzGoToFirstFile(unzFile file);
int unzGoToNextFile(unzFile file);
int unzOpenCurrentFile(unzFile file);
int unzGetCurrentFileInfo64(unzFile file, unz_file_info64* info, char* fileName, uLong fileNameBufferSize,
                            void* extraField, uLong extraFieldBufferSize, char* comment, uLong commentBufferSize);
int unzReadCurrentFile(unzFile file, voidp buffer, unsigned length);
int unzCloseCurrentFile(unzFile file);
int unzClose(unzFile file);

// Whether an entry name stays inside the folder it is unpacked into.
bool ccIsSafeArchiveEntry(const std::string& name);

}  // namespace cocos2d
