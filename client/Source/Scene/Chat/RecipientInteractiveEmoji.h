// The table's interactive emoji: every emoji thrown between seated players, by the local player
// at once and by the others as the chat server reports them, flies as its own throw. The
// recipient keeps every throw it started until the table scene ends.
#pragma once

#include <cstdint>
#include <vector>

#include "Display/Logic/Recipient.h"

class CInteractiveEmojiFly;

namespace NDisplay {

class CRecipientInteractiveEmoji : public CRecipient {
public:
  // The chat message kind of an interactive emoji.
  static constexpr int kEmojiChatKind = 8;
  static constexpr int kBody = 1;

  CRecipientInteractiveEmoji() = default;
  ~CRecipientInteractiveEmoji() override;

  const char* getName() const override { return "class NDisplay::CRecipientInteractiveEmoji"; }
  void registerEvents() override;
  void onExit() override;

  int onSvrChatNotify(int nEventID, LMFramework::LMEventParam* pParam);
  int onLocalChatNotify(int nEventID, LMFramework::LMEventParam* pParam);
  void throwEmoji(int8_t cFrom, int8_t cTo, int nEmojiID);

  const std::vector<CInteractiveEmojiFly*>& getFlies() const { return m_flies; }

private:
  void releaseFlies();

  std::vector<CInteractiveEmojiFly*> m_flies;  // retained, in creation order
};

}  // namespace NDisplay
