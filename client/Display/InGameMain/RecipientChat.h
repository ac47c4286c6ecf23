// The chat area of the table's bottom bar: the quick-phrase and emoji pickers, whose picks go to
// the chat unit (or, while the table's chat channel is closed, come straight back as a local
// chat), and the history of the table's chats with the room welcome, the round result, bean
// notices and the warning against chatting too fast. It offers no typed text; typed chats of
// other players are still shown, as plain text.
#pragma once

#include <cstdint>
#include <string>

#include "Display/InGameMain/TableChatConfig.h"
#include "Display/Logic/Recipient.h"
#include "Source/GUI/Penetration.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class CustomGridView;
class CustomListView;
class Label;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientChat : public cocos2d::CCObject,
                       public CRecipient,
                       public ILMPenetrationCallback,
                       public ITableChatSink {
public:
  static constexpr float kCoolDownSeconds = 6.0f;
  static constexpr int kStringBeanNotice = 232;
  static constexpr int kStringMatchWelcome = 379;
  static constexpr int kStringRoomWelcome = 380;
  // Formatted texts of the string table are kept within this many bytes (with the end mark).
  static constexpr size_t kWelcomeBuffer = 260;
  static constexpr size_t kBeanBuffer = 512;
  static constexpr int kBeanReasonRelief = 14;
  static constexpr int kEmojisPerRow = 5;
  static constexpr const char* kTooFastText = "您的发言过快啦！";

  CRecipientChat() = default;
  ~CRecipientChat() override;

  const char* getName() const override { return "class NDisplay::CRecipientChat"; }
  void onEnter() override;
  void onExit() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipient::onEvent;
  void registerEvents() override;
  void onPenetration(cocos2d::CCTouch* pTouch) override;

  virtual int onChatMsgNotify(int nEventID, LMFramework::LMEventParam* pParam);
  virtual int onResultSaved(int nEventID, LMFramework::LMEventParam* pParam);
  virtual int onAvatarChange(int nEventID, LMFramework::LMEventParam* pParam);

  // A pick: echoed locally while the channel is closed, else asked of the chat unit unless a
  // chat went out less than 6 s ago (then the warning line).
  void sendEmoji(int nEmojiID);
  void sendVoice(int nPhraseID);
  void setChatChannelOpen(bool bOpen);
  void showRoomWelcome();
  // History entries of a typed text, a phrase and an emoji of the player.
  void onTextChat(int8_t cViewChair, const std::string& strText) override;
  void InsertUserChatMsgByID(int32_t nPlayerID, int nPhraseID) override;
  void InsertUserEmojiMsgByID(int32_t nPlayerID, int nEmojiID) override;
  // The line as rich-text markup, appended to the history, which shows its end.
  void addHistoryLine(const std::string& strMarkup);
  void onChangeBeanNotify(LMFramework::LMEventParam* pParam);
  void onMatchIntroduction(LMFramework::LMEventParam* pParam);

  bool isLocalChat() const { return m_bLocalChat; }
  bool isCoolingDown() const { return m_bCoolDown; }
  bool isVoicePanelShown() const { return m_bVoicePanelShown; }
  bool isEmojiPanelShown() const { return m_bEmojiPanelShown; }
  cocos2d::ui::CustomListView* getHistoryList() const { return m_pHistoryList; }
  cocos2d::ui::CustomListView* getVoiceList() const { return m_pVoiceList; }
  cocos2d::ui::CustomGridView* getEmojiGrid() const { return m_pEmojiGrid; }

  // Markup pieces of the history (escaped text in a coloured font element).
  static std::string piece(const std::string& strText, const char* szColour, const char* szOutline);
  static std::string systemLine(const std::string& strText);

private:
  void initWidgets();
  void fillVoiceList();
  void fillEmojiGrid();
  void bindButton(cocos2d::ui::Widget* pWidget, cocos2d::ui::SEL_TouchEvent selector);
  void openVoicePanel();
  void openEmojiPanel();
  void closeVoicePanel();
  void closeEmojiPanel();
  void setButtonEnabled(cocos2d::ui::Widget* pButton, bool bEnabled);
  void showLines(bool bGrey);
  void startCoolDown();
  void onCoolDownEnd(float dt);
  void writePlayerLine(int8_t cViewChair, const std::string& strText);
  std::string speakerName(int8_t cViewChair) const;
  void echoLocally(int nType, int nID);
  void sendPick(int nChatType, int nEventID, int nID);

  void onVoiceButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onEmojiButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onSendButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onFold(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onUnfold(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onVoiceListEvent(cocos2d::CCObject* pSender, cocos2d::ui::ListViewEventType nType);
  void onEmojiGridEvent(cocos2d::CCObject* pSender, int nType);

  cocos2d::ui::Widget* m_pPanelTalk = nullptr;
  // The layout file the bottom bar holding the pickers was loaded from: its timelines are kept
  // under that name (the phrase picker's pop-up among them).
  std::string m_strPickerLayout;
  cocos2d::ui::Widget* m_pPanelChat = nullptr;
  cocos2d::ui::Widget* m_pPanelVoice = nullptr;
  cocos2d::ui::Widget* m_pPanelEmoji = nullptr;
  cocos2d::ui::CustomListView* m_pVoiceList = nullptr;
  cocos2d::ui::Widget* m_pVoiceItemTemplate = nullptr;
  cocos2d::ui::ScrollView* m_pEmojiScrollTemplate = nullptr;
  cocos2d::ui::CustomGridView* m_pEmojiGrid = nullptr;  // retained from creation to exit
  cocos2d::ui::Widget* m_pEmojiItemTemplate = nullptr;
  cocos2d::ui::CustomListView* m_pHistoryList = nullptr;
  cocos2d::ui::Widget* m_pPanelHistoryTemplate = nullptr;
  cocos2d::ui::Widget* m_pSendMsgBtn = nullptr;
  cocos2d::ui::Widget* m_pEmojiBtn = nullptr;
  cocos2d::ui::Widget* m_pVoiceBtn = nullptr;
  cocos2d::ui::Widget* m_pForbiddenLabel = nullptr;
  bool m_bVoicePanelShown = false;
  bool m_bEmojiPanelShown = false;
  bool m_bLocalChat = true;
  bool m_bCoolDown = false;
};

}  // namespace NDisplay
