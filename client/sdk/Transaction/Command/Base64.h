// The SDK's Base64 coder (standard alphabet, "=" padding) with bounded outputs, used for the
// login texts that travel through the public-key helper.
#pragma once

namespace NOVA {

// Writes at most (capacity - 1) characters and a terminating zero; *outLen (capacity in)
// becomes the characters written, 0 when the data is missing or empty, or the output or its
// capacity is missing.
void Base64Encode(const unsigned char* data, int dataLen, char* out, int* outLen);

// Reads at most textLen characters and stops at the first "=" or the first character outside
// the alphabet. Writes at most (capacity - 1) bytes, without a terminator; a final group of two
// or three characters gives one or two bytes, a single leftover character nothing. *outLen
// (capacity in) becomes the bytes written.
void Base64Decode(const char* text, int textLen, unsigned char* out, int* outLen);

}  // namespace NOVA
