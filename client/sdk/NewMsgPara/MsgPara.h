// Base of every message class exchanged with the servers: framing of the body behind a
// 2-byte big-endian length, a dump for logs and a deep copy.
#pragma once

#include <cstdint>
#include <memory>

namespace NOVA {

class CMsgPara {
public:
  virtual ~CMsgPara() = default;
  // Packs the body behind a 2-byte prefix. On entry `length` is the buffer's size; on
  // return it and the prefix hold the bytes written (body + 2), also after a failure.
  virtual int Pack(char* buffer, int16_t& length) = 0;
  // Unpacks the body behind the 2-byte prefix; `length` counts the prefix, which is not read.
  virtual int Unpack(const char* buffer, int16_t length) = 0;
  virtual void VisualizeHook() = 0;
  // Classes with a dump render it into a scratch buffer; the base only calls the hook.
  virtual int Visualize(int /*unused*/) {
    VisualizeHook();
    return 0;
  }
  // A heap copy of the object, owned by the caller.
  virtual std::unique_ptr<CMsgPara> Clone() const = 0;

protected:
  CMsgPara() = default;
  CMsgPara(const CMsgPara&) = default;
  CMsgPara& operator=(const CMsgPara&) = default;
};

}  // namespace NOVA
