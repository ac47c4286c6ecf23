// Byte streams of the SDK: the stream interface and its stdio file implementation.
#pragma once

#include <cstdint>
#include <cstdio>

namespace NOVA {

class LMDataStream {
public:
  virtual uint32_t Read(void* buffer, uint32_t count) = 0;
  virtual uint32_t Write(const void* data, uint32_t count) = 0;
  // Seeks from the start; the offset is unsigned, so -1 is refused.
  virtual bool Seek(uint32_t offset) = 0;
  virtual uint32_t Tell() = 0;
  virtual uint32_t GetSize() = 0;
  virtual bool IsEnd() = 0;
  virtual ~LMDataStream() = default;
};

// A file opened by a mode number: bits read 1, write 2, append 4, create 8, text 16.
// Used by one thread at a time; no lock of its own.
class LMFileDataStream : public LMDataStream {
public:
  enum Mode : int {
    kRead = 1,
    kWrite = 2,
    kAppend = 4,
    kCreate = 8,
    kText = 16,
  };

  LMFileDataStream() = default;
  ~LMFileDataStream() override;
  LMFileDataStream(const LMFileDataStream&) = delete;
  LMFileDataStream& operator=(const LMFileDataStream&) = delete;

  // Opens the file; a mode number outside the known combinations opens nothing and answers
  // whether a file was already open. An open file is flushed and closed first.
  bool Open(const char* path, int mode);
  // Flushes and closes an open file.
  void Close();
  bool IsOpen() const { return m_pFile != nullptr; }

  uint32_t Read(void* buffer, uint32_t count) override;
  uint32_t Write(const void* data, uint32_t count) override;
  bool Seek(uint32_t offset) override;
  uint32_t Tell() override;
  // The size at the first call after opening; later writes do not change the cached value.
  uint32_t GetSize() override;
  bool IsEnd() override;
  // Pushes written bytes to the operating system; false without an open file.
  bool Flush();

  // The stdio mode for a mode number, or nullptr when the number opens nothing.
  static const char* FopenMode(int mode);

private:
  FILE* m_pFile = nullptr;
  uint32_t m_uSize = 0;
};

}  // namespace NOVA
