// Result codes of the packet head streams and the CS packet (0 is success).
#pragma once

namespace NOVA {

enum ECSResult : int {
  CS_OK = 0,
  CS_ENCODE_NULL = 123010010,       // write stream: no buffer, or a byte write of nothing
  CS_ENCODE_OVERRUN = 123010011,    // write stream: past its size
  CS_DECODE_NULL = 123020010,       // read stream: no input; extension past the input
  CS_DECODE_OVERRUN = 123020011,    // read stream: head past the input
  CS_CREATE_MSG_FAILED = 123030010, // no message could be made for a received body
  CS_PACKET_OVERRUN = 123030011,    // packet length outside what a head and 32 KiB allow
  CS_NULL_MSG = 123030012,          // encoding without a message
  CS_CRYPT_OVERRUN = 123030013,     // the enciphered body does not fit, or enciphering failed
  CS_INCOMPLETE = 123030014,        // fewer bytes than the packet length: wait for more
  CS_DECRYPT_FAILED = 123030019,
  CS_UNCOMPRESS_FAILED = 123030020,
};

// Text of a packet or socket code; "Unknow Error!" for any other.
const char* getCSPacketErrorString(int code);

}  // namespace NOVA
