// The text fields of the generated codecs' fast packs: a NUL-terminated text and its byte
// count (the text and its NUL) in one pass that copies as it looks for the end, instead of a
// scan for the NUL and then a copy. (Reading, the library's scan and copy of the input are as
// fast: nothing was stored there just before.)
#pragma once

#include <cstddef>
#include <cstdint>

namespace nrxwire {

// Copies the text held in a field of `cap` bytes, with its NUL, to d: the bytes written
// (length + 1). The field's last byte counts as NUL and is set to NUL, so a text that fills
// the field is cut before it. Where the bytes exceed `room`, 0 and nothing written; no byte
// past the ones reported is ever written.
uint32_t PutText(char* d, char* field, uint32_t cap, size_t room);

// PutText a byte at a time: the form taken where SSE2 is missing and for the shortest fields.
uint32_t PutTextPlain(char* d, char* field, uint32_t cap, size_t room);

}  // namespace nrxwire
