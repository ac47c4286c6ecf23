// NLogic::CBehaviorChat: chat at the card table. It sends the player's text, voice phrases and
// emoji to the game server as they are pressed, and the interactions the personal-information
// panel picks at another player through a send gate (one per configured interval); it posts
// every chat notice of the table to the chat panels, tells the main UI when table chat begins
// and ends, and says which quick phrases the current scene allows.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParamBase;
}

namespace NLogic {

class CBehaviorChat : public LMFramework::CBehavior, public IChatRequests, public IChatEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorChat";
  // Chat types.
  static constexpr int kChatText = 1;
  static constexpr int kChatPhrase = 3;
  static constexpr int kChatEmoji = 7;
  static constexpr int kChatInteraction = 8;
  // A text chat's data: the header, then the text's bytes.
  static constexpr int kTextHeaderLen = 11;
  // The transport carries at most this many bytes of chat data; a longer text is refused
  // rather than cut (possibly inside a character).
  static constexpr int kMaxChatData = 1023;
  static constexpr int kMaxTextLen = kMaxChatData - kTextHeaderLen;
  static constexpr int kTimeoutMs = 8000;

  // Text, phrase and emoji presses (window events 100262 to 100264), the table's base
  // information (game message 13) and stand-up notices (other message 40003).
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  // Sends the text of strParam1 (none without a parameter); 0 when sent, 1 when too long.
  int sendTextChat(const LMFramework::LMEventParamBase* pParam);
  // An interaction at a player, let through when the gate allows it; dropped silently else.
  void ReqSendChat(int nId, int nChatType, uint32_t uTargetUin) override;
  // True, and the time kept, when no request passed yet or the configured interval since the
  // last one that passed has run out.
  bool canSendChat();
  // A decoded chat notice of the table, posted to the chat panels as 100146.
  void onChatMsg(const LMTableChatRecord& notice);
  void OnTableChatMsg(const LMTableChatRecord& record) override { onChatMsg(record); }
  // False when the phrase's exclusion text (scene ids separated by ";") names the current scene.
  static bool isPhraseAllowedInScene(const std::string* pText);

  // The text chat's bytes: the local player's uin (little-endian), 1, 0x11, five zeros, the text.
  static std::string makeTextChatData(uint32_t uUin, const std::string& strText);

  uint64_t lastReqChatTime() const { return m_n64LastReqChatTime; }

private:
  void onStandUp(LMFramework::LMEventParam* pParam);

  // Milliseconds since 1970 of the last request that passed the gate; 0 before the first.
  uint64_t m_n64LastReqChatTime = 0;
};

}  // namespace NLogic
