// Scrambled configuration files: the body's bytes have their 4-bit halves swapped and are
// XORed with a key derived from the file's base name; a 12-byte trailer (marker "\0\0RZFile"
// and a 31-bit hash of the base name, little-endian) ends the file. Moving such a file to
// another name makes it unreadable as scrambled text, so it is then parsed as raw bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kScrambleTrailerSize = 12;

// The part of a path after its last "/" or "\"; empty when the path is empty or ends with one.
std::string configFileBaseName(const std::string& path);
// The one-byte key of a base name.
int scrambleKeyOfName(const std::string& baseName);
// The 31-bit hash of a base name that the trailer holds.
uint32_t scrambleHashOfName(const std::string& baseName);
// 12 when the last 12 bytes are a trailer made for this path's base name, else 0.
size_t checkScrambleTrailer(const unsigned char* data, size_t length, const std::string& path);
// Turns scrambled body bytes back into plain text, in place.
void descrambleConfigText(unsigned char* data, size_t length, const std::string& path);
// The scrambled file content (body and trailer) of plain text stored under `path`.
std::string scrambleConfigText(const std::string& plain, const std::string& path);
