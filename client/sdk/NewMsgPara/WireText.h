// The text fields of the generated codecs' fast forms: a NUL-terminated text and its byte
// count (the text and its NUL) in one pass that copies as it looks for the end, instead of a
// scan for the NUL and then a copy.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nrxwire {

// Copies the text held in a field of `cap` bytes, with its NUL, to d: the bytes written
// (length + 1). The field's last byte counts as NUL and is set to NUL, so a text that fills
// the field is cut before it. Where the bytes exceed `room`, 0 and nothing written; no byte
// past the ones reported is ever written.
uint32_t PutText(char* d, char* field, uint32_t cap, size_t room);

// Copies `bytes` bytes (1 or more) of input s to d when they are one text and its NUL: the
// last byte NUL and none before it. False otherwise, with some of them perhaps copied.
bool TakeText(char* d, const char* s, uint32_t bytes);

}  // namespace nrxwire
