// Result codes of the packet head streams, the CS packet and the server connections beneath
// them (0 is success).
#pragma once

namespace NOVA {

enum ECSResult : int {
  CS_OK = 0,
  CS_ENCODE_NULL = 123010010,        // write stream: no buffer, or a byte write of nothing
  CS_ENCODE_OVERRUN = 123010011,     // write stream: past its size
  CS_DECODE_NULL = 123020010,        // read stream: no input; extension past the input
  CS_DECODE_OVERRUN = 123020011,     // read stream: head past the input
  CS_CREATE_MSG_FAILED = 123030010,  // no message could be made for a received body
  CS_PACKET_OVERRUN = 123030011,     // packet length outside what a head and 32 KiB allow
  CS_NULL_MSG = 123030012,           // encoding without a message
  CS_CRYPT_OVERRUN = 123030013,      // the enciphered body does not fit, or enciphering failed
  CS_INCOMPLETE = 123030014,         // fewer bytes than the packet length: wait for more
  CS_DECRYPT_FAILED = 123030019,
  CS_UNCOMPRESS_FAILED = 123030020,
};

// Codes of a server connection and of its TCP connector.
enum ESocketResult : int {
  SVR_CONNECT_NOT_ATTACHED = 123040010,  // sending on a connection that is not connected
  SVR_CONNECT_NO_CONNECTOR = 123040011,
  SVR_CONNECT_NULL_ARGUMENT = 123040012,    // null bytes or a packet without message
  TCP_CONNECTOR_NULL_ARGUMENT = 123050010,  // empty host, port 0 or nothing to send
  TCP_CONNECTOR_NO_SOCKET = 123050011,      // no socket, or not connected
  TCP_CONNECTOR_SOCKET_FAILED = 123050012,  // the socket could not be made
  TCP_CONNECTOR_CONNECT_TIMEOUT = 123050013,
};

// Text of a packet or socket code; "Unknow Error!" for any other.
const char* getCSPacketErrorString(int code);

}  // namespace NOVA
