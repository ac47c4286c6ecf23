// The resource cipher of downloaded resource files. A file stored enciphered ends with a
// 12-byte trailer: two zero bytes, "RZFile", then ccHash2 of its name (ccFileName of its path),
// 32-bit little-endian. The cipher is symmetric and keyed by the file's name alone, so a file
// reads back wherever it was moved; it keeps resources from being read as they are, it is no
// protection against a reader who has the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cocos2d {

// The name a path's file is keyed by: the part after the last "/" or "\\", in lower case.
std::string ccFileName(const char* path);
// 32-bit hash of a name (FNV-1a).
uint32_t ccHash2(const char* name);
// Enciphers (or deciphers: the same operation) `length` bytes in place, keyed by the file name
// of `path`.
void ccEncrypt(unsigned char* data, unsigned long length, const char* path);

const size_t kCCResourceTrailerSize = 12;
// Whether the content ends with the trailer for the file at `path`.
bool ccHasResourceTrailer(const unsigned char* data, unsigned long length, const char* path);
// Appends the trailer for `path` at data[length] (the buffer must have room for it).
void ccWriteResourceTrailer(unsigned char* data, unsigned long length, const char* path);

}  // namespace cocos2d
