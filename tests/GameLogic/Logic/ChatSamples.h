// Samples shared by the table chat tests over the kit and over the loopback game server: every
// kind of chat press with what the game server must get for it, and a chat notice of the table
// with the tap that hears it at the chat panels and the check of what they hear.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"

namespace chatsamples {

// The own uin of the presses, and the header of its text chats: the uin little-endian, 1, 0x11,
// five zeros.
constexpr uint32_t kOwnUin = 0x0A0B0C0D;
inline std::string TextHeader() { return std::string("\x0D\x0C\x0B\x0A\x01\x11\0\0\0\0\0", 11); }

// A chat as the game server gets it: its type, id and data.
struct SentChat {
  int type;
  int id;
  std::string data;
};

// Presses every kind of chat as the chat panel sends it (press: window event id, parameter): a
// text, the longest text, a text too long by one byte (refused), a text event without
// parameter, a phrase, an emoji, and both without parameter. Returns what must be sent, in order.
inline std::vector<SentChat> PressEveryKind(const std::function<void(int, LMFramework::LMEventParam*)>& press) {
  LMFramework::LMEventParamBase text;
  text.strParam1 = "good game";
  press(LM_EV_UIE_BTN_PRESS_TEXT_MSG, &text);
  text.strParam1.assign(1012, 'x');
  press(LM_EV_UIE_BTN_PRESS_TEXT_MSG, &text);
  text.strParam1.assign(1013, 'y');  // its chat data would pass 1023 bytes: refused, not cut
  press(LM_EV_UIE_BTN_PRESS_TEXT_MSG, &text);
  press(LM_EV_UIE_BTN_PRESS_TEXT_MSG, nullptr);
  LMFramework::LMEventParamBase pick;
  pick.nParam1 = 23;
  press(LM_EV_UIE_BTN_PRESS_VOICE_MSG, &pick);
  pick.nParam1 = 11;
  press(LM_EV_UIE_BTN_PRESS_EMOJI_MSG, &pick);
  press(LM_EV_UIE_BTN_PRESS_VOICE_MSG, nullptr);
  press(LM_EV_UIE_BTN_PRESS_EMOJI_MSG, nullptr);
  const std::string header = TextHeader();
  return {{1, 0, header + "good game"},
          {1, 0, header + std::string(1012, 'x')},
          {1, 0, header},
          {3, 23, ""},
          {7, 11, ""},
          {3, 0, ""},
          {7, 0, ""}};
}

// A text chat notice of the table: 13 bytes of data from sender 777 at 10002, extra "ex".
inline std::unique_ptr<GameSvr::CNotifyTableMsgsParaRZ> Notice() {
  auto notice = std::make_unique<GameSvr::CNotifyTableMsgsParaRZ>();
  notice->nValue1 = 4;
  notice->nValue2 = -7;
  notice->dwSenderUin = 777;
  notice->dwTargetUin = 10002;
  notice->nChatType = 1;
  notice->nChatID = 3;
  const std::string data("\x01\x02\x03\x04\x01\x11\0\0\0\0\0hi", 13);
  notice->set_szText(data.data(), data.size());
  notice->set_szExtra("ex", 2);
  return notice;
}

// What the chat panels must hear of Notice(): every field, the data copied by its length.
inline void ExpectNoticeHeard(const NLogic::LMEventParamUIChatMsgParamRsp& heard) {
  EXPECT_EQ(heard.shHead1, 4);
  EXPECT_EQ(heard.shHead2, -7);
  EXPECT_EQ(heard.iSpeakerPlayerID, 777);
  EXPECT_EQ(heard.iTargetValue, 10002);
  EXPECT_EQ(heard.shChatType, 1);
  EXPECT_EQ(heard.shChatID, 3);
  ASSERT_EQ(heard.shDataLen, 13);
  EXPECT_EQ(std::string(heard.acData, 13), std::string("\x01\x02\x03\x04\x01\x11\0\0\0\0\0hi", 13));
  EXPECT_EQ(heard.acData[13], 0) << "nothing past the length";
  ASSERT_EQ(heard.shExtLen, 2);
  EXPECT_EQ(std::string(heard.acExt, 2), "ex");
}

// The chat notices the panels hear, with every field.
class NoticeTap : public IEventHandler {
public:
  NoticeTap() { subscribeEvent(LM_EV_CHAT_UI_SVR_NOTIFY_UI, this, &NoticeTap::on); }
  std::vector<NLogic::LMEventParamUIChatMsgParamRsp> heard;

private:
  void on(int, LMFramework::LMEventParam* param) {
    auto* notice = dynamic_cast<NLogic::LMEventParamUIChatMsgParamRsp*>(param);
    ASSERT_NE(notice, nullptr);
    heard.push_back(*notice);
  }
};

}  // namespace chatsamples
