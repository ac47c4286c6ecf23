// What the table's chat panels read of the configuration: a speaker's phrase text (the chat
// voice table, with its scenes that exclude a phrase) and an emoji's image name (the emoji
// table). Shared by the chat history and the speech bubbles.
#pragma once

#include <cstdint>
#include <string>

class LMPlayerData;

namespace LMFramework {
class LMEventParam;
}
namespace NLogic {
class LMEventParamUIChatMsgParamRsp;
}

namespace NDisplay {

// What a chat panel of the table does with each kind of chat.
class ITableChatSink {
public:
  // A typed chat of the seated player at the view chair.
  virtual void onTextChat(int8_t cViewChair, const std::string& strText) = 0;
  virtual void InsertUserChatMsgByID(int32_t nPlayerID, int nPhraseID) = 0;
  virtual void InsertUserEmojiMsgByID(int32_t nPlayerID, int nEmojiID) = 0;

protected:
  ~ITableChatSink() = default;
};

struct TableChatConfig {
  static constexpr int kEmojiTable = 1;
  static constexpr int kPhraseTable = 3;

  // True when the list is empty or the scene id (decimal) is none of its ";"-separated entries.
  static bool isChatAllowedInScene(const std::string& strSceneList, int nSceneID);
  // The text of the first phrase of that id among the avatar's phrases (or the common ones),
  // "" when none or when the current scene excludes it.
  static std::string phraseText(int nAvatarID, int nPhraseID);
  // False without the table.
  static bool hasPhraseTable();
  // The image name of the emoji's record; false when the record is missing.
  static bool emojiName(int nEmojiID, std::string* pName);
  // A name usable as one element of a file name: no folder separators, no "..", no drive.
  static bool isPlainName(const std::string& strName);
  // The table's scene.
  static int currentSceneID();

  // A chat notification by its type: 1 typed text, 3 phrase, 7 emoji; anything else is ignored.
  static void dispatchChat(LMFramework::LMEventParam* pParam, ITableChatSink* pSink);
  // The seated speaker of a typed chat worth showing, with its text; null when there is none.
  // The server names the speaker by the notification's player id; a uin inside the text that is
  // not his is not believed (logged, dropped).
  static LMPlayerData* textChatSpeaker(const NLogic::LMEventParamUIChatMsgParamRsp& chat, std::string* pText);
  // The seated speaker of a phrase with its text; null (logged as the caller) without the table,
  // the phrase (or where the scene excludes it) or the speaker.
  static LMPlayerData* phraseSpeaker(const char* szCaller, int32_t nPlayerID, int nPhraseID, std::string* pText);
};

}  // namespace NDisplay
