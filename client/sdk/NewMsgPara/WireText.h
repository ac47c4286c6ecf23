// The text fields of the generated codecs' fast forms: on the wire a 4-byte byte count, then
// the text and its NUL. A text is found and copied in one pass, 16 or 32 bytes a step where
// there is SSE2, instead of a scan for the NUL and then a copy (two library calls, each dearer
// than the whole text when it is short).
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

// The whole field at p, its byte count first, no further than end: the end of its bytes, or
// null with nothing written where they do not fit. (A pack with room for the field's largest
// encoding passes p + 4 + cap.)
char* PutTextField(char* p, char* end, char* field, uint32_t cap);

// Reads a text field of `cap` bytes from the wire at p, no further than end: the end of its
// bytes, or null where the count is 0, above cap or past end, or the text's only NUL is not
// its last byte. After null the field may hold some of the bytes read (the checked reader,
// which reads them again, decides what it keeps); nothing past the count's bytes is written.
const char* GetText(char* field, uint32_t cap, const char* p, const char* end);

// GetText a byte at a time: the form taken where SSE2 is missing and for a short text at the
// input's end.
const char* GetTextPlain(char* field, uint32_t cap, const char* p, const char* end);

}  // namespace nrxwire
