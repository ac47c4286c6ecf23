// Compression of the bodies the HTTP-to-CS bridge carries over the game-server connection:
// ICompresser is what the bridge calls, CCompresser the client's implementation (type 1 zlib,
// type 2 an optional second compressor plugged in by its owner).
#pragma once

#include <cstdint>

namespace NOVA {

class ICompresser {
public:
  virtual ~ICompresser() = default;
  // Sizes are byte counts; *destSize holds the capacity on entry and the bytes written on
  // success. Results are zlib codes (0 success) or -1 for a type nobody handles.
  virtual int Compress(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize, int type) = 0;
  virtual int CompressBuffer(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize) = 0;
  virtual int Uncompress(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize, int type) = 0;
  virtual int UncompressBuffer(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize) = 0;
  virtual int QueryByType(int32_t value1, int32_t value2, int type) = 0;
};

class CCompresser : public ICompresser {
public:
  static constexpr int kTypeZlib = 1;
  static constexpr int kTypeSecond = 2;

  CCompresser() = default;
  // Forgets the second compressor; its owner deletes it.
  ~CCompresser() override;

  // Type 1: zlib at level 9; type 2: the second compressor's CompressBuffer (-1 without one).
  int Compress(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize, int type) override;
  int CompressBuffer(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize) override;
  // Type 1: zlib; type 2: the second compressor's UncompressBuffer (-1 without one).
  int Uncompress(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize, int type) override;
  int UncompressBuffer(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize) override;
  // Type 2 asks the second compressor (with type 2); everything else answers 0.
  int QueryByType(int32_t value1, int32_t value2, int type) override;

  // Not owned; null unplugs it.
  void SetSecondCompresser(ICompresser* second) { m_pSecond = second; }

private:
  ICompresser* m_pSecond = nullptr;
};

}  // namespace NOVA
