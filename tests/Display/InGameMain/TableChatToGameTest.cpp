// The table's chat pickers with the table's own chat unit: an emoji and a quick phrase clicked
// by the player reach the SDK's table chat with their ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/InGameUserData.h"
#include "Display/InGameMain/TableChatFixture.h"
#include "Source/GUI/CustomGridView.h"
#include "sdk/Transaction/Fakes/CallLog.h"

namespace {

class TableChatToGameTest : public tablechat::TableChatFixture {
protected:
  std::vector<std::string> chatsSent() { return kit->sdk().log.StartingWith("SendTableChat("); }
  static std::string Pick(int type, int id) {
    return sdktest::CallText("SendTableChat", type, id, std::string(), 0, 0, -1, static_cast<uint32_t*>(nullptr), 0);
  }
};

TEST_F(TableChatToGameTest, PickedEmojiAndPhraseGoToTheGameServer) {
  ASSERT_NE(sitDown(0), nullptr);
  LMDataManager::GetInstancePtr()->getInGameUserData()->m_dwTalkSwitch = 0x44;  // phrases and emoji
  chatEvent(100148);
  ASSERT_FALSE(chat->isLocalChat());

  steps(0.4f);
  clickOn(talk("Btn_biaoqing_playing"));
  ASSERT_TRUE(chat->isEmojiPanelShown());
  ASSERT_NE(chat->getEmojiGrid(), nullptr);
  clickOn(chat->getEmojiGrid()->getItem(1));
  EXPECT_EQ(chatsSent(), (std::vector<std::string>{Pick(7, kCry)}));

  steps(6.5f);  // past the panel's cool-down
  clickOn(talk("Btn_kuaijieyu_playing"));
  ASSERT_TRUE(chat->isVoicePanelShown());
  ASSERT_NE(chat->getVoiceList(), nullptr);
  clickOn(chat->getVoiceList()->getItem(0));
  EXPECT_EQ(chatsSent(), (std::vector<std::string>{Pick(7, kCry), Pick(3, kHello)}));
}

}  // namespace
