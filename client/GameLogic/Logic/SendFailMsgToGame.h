// How the SDK event handler tells the game logic that the server refused a sit-down or a ready
// request: an other message 40171 through the message channel, as the server's would come.
#pragma once

#include <cstdint>

namespace NLogic {

// The other message of a refused sit-down or ready.
constexpr int32_t kFailMsgId = 40171;
// Kinds: a sit-down refused with a text, a ready refused.
constexpr int kFailSitDown = 5;
constexpr int kFailReady = 6;
// The sit-down refusal's body: a zero word, the text length, a 128-byte text field, the 16-bit
// value 2 and two zero bytes.
constexpr int kFailSitDownBodyLen = 140;
constexpr int kFailTextRoom = 128;

// Kind 5 with a non-empty text and kind 6 reach the channel's other-message entry; anything
// else, or no game service or channel, sends nothing.
void SendFailMsgToGame(int nKind, const char* pszText);

}  // namespace NLogic
