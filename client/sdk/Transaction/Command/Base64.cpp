// The SDK's bounded Base64 coder.
#include "sdk/Transaction/Command/Base64.h"

namespace NOVA {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

void Base64Encode(const unsigned char* data, int dataLen, char* out, int* outLen) {
  if (outLen == nullptr) return;
  const int capacity = *outLen;
  *outLen = 0;
  if (out == nullptr || capacity <= 0) return;
  // Nothing to code still gives a terminated, empty text.
  out[0] = '\0';
  if (data == nullptr || dataLen <= 0) return;

  const int limit = capacity - 1;
  int written = 0;
  auto put = [&](char c) {
    if (written < limit) out[written++] = c;
  };
  for (int i = 0; i < dataLen && written < limit; i += 3) {
    const int left = dataLen - i;
    const unsigned b0 = data[i];
    const unsigned b1 = left > 1 ? data[i + 1] : 0;
    const unsigned b2 = left > 2 ? data[i + 2] : 0;
    const unsigned group = (b0 << 16) | (b1 << 8) | b2;
    put(kAlphabet[(group >> 18) & 0x3F]);
    put(kAlphabet[(group >> 12) & 0x3F]);
    put(left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=');
    put(left > 2 ? kAlphabet[group & 0x3F] : '=');
  }
  out[written] = '\0';
  *outLen = written;
}

void Base64Decode(const char* text, int textLen, unsigned char* out, int* outLen) {
  if (outLen == nullptr) return;
  const int capacity = *outLen;
  *outLen = 0;
  if (text == nullptr || textLen <= 0 || out == nullptr || capacity <= 0) return;

  const int limit = capacity - 1;
  int written = 0;
  unsigned group = 0;
  int count = 0;
  auto put = [&](unsigned byte) {
    if (written < limit) out[written++] = static_cast<unsigned char>(byte);
  };
  for (int i = 0; i < textLen && written < limit; ++i) {
    const int v = DecodeChar(text[i]);
    if (v < 0) break;  // "=", a blank or anything else ends the text
    group = (group << 6) | static_cast<unsigned>(v);
    if (++count == 4) {
      put((group >> 16) & 0xFF);
      put((group >> 8) & 0xFF);
      put(group & 0xFF);
      group = 0;
      count = 0;
    }
  }
  if (count == 2) {
    put((group >> 4) & 0xFF);
  } else if (count == 3) {
    put((group >> 10) & 0xFF);
    put((group >> 2) & 0xFF);
  }
  *outLen = written;
}

}  // namespace NOVA
