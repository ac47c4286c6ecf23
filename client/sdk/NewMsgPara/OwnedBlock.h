// The four-word buffer record shared by the write cursor and the dump text buffer.
#pragma once

#include <cstdint>

struct OwnedBlock {
  char* buffer = nullptr;
  uint32_t used = 0;
  uint32_t capacity = 0;
  bool owns = false;  // the buffer came from new[] and is freed by release()

  OwnedBlock() = default;
  OwnedBlock(char* buf, uint32_t cap) : buffer(buf), capacity(cap) {}
  OwnedBlock(const OwnedBlock&) = delete;
  OwnedBlock& operator=(const OwnedBlock&) = delete;
  ~OwnedBlock() { release(); }

  // Frees an owned buffer, then forgets the buffer and the flag. Inline: every buffer-form
  // pack of the codecs ends with it.
  void release() {
    if (owns) delete[] buffer;
    buffer = nullptr;
    owns = false;
  }
};
