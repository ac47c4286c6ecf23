// Results of the generated codecs and their primitives (0 is success).
#pragma once

enum NrxResult : int {
  NRX_OK = 0,
  NRX_NO_ROOM = -1,          // no room left in the output or text buffer
  NRX_SHORT_INPUT = -2,      // input ended before the field
  NRX_TEXT_TOO_LONG = -3,    // text byte count above its field
  NRX_TEXT_EMPTY = -4,       // text byte count 0
  NRX_TEXT_UNENDED = -5,     // text not NUL-terminated at its count, or an earlier NUL
  NRX_NEGATIVE_COUNT = -6,   // negative count
  NRX_COUNT_ABOVE_MAX = -7,  // count above the declared maximum
  NRX_NULL_COPY = -8,        // null source or destination of a byte copy
  NRX_OLD_VERSION = -9,      // cut version below the structure's base version
  NRX_NULL_BUFFER = -19,     // null buffer given to a wrapper
};
