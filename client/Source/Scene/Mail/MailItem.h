// One row of the mail list: the sender's head picture or the system picture, the title, a
// line made from the attachments, the mail's age, the read mark of system mails, and the
// buttons that receive the attachments or open the mail's detail.
#pragma once

#include <cstdint>
#include <string>

#include "Data/Sub/MailData.h"
#include "Source/GUI/UIController.h"
#include "engine/ui/Widget.h"

class CRecipientMail;

class LMMailItem : public LMUIController {
public:
  static constexpr const char* kHead = "Img_head_mail";
  static constexpr const char* kHeadFrame = "ImageView_kuang_friend";
  static constexpr const char* kUnreadMark = "Img_head_mail_sys_uncheck";
  static constexpr const char* kReadMark = "Img_head_mail_sys_checked";
  static constexpr const char* kTitle = "Label_name_mail";
  static constexpr const char* kContent = "Label_content_mail";
  static constexpr const char* kTime = "Label_time_mail";
  static constexpr const char* kGetButton = "Button_lingqu";
  static constexpr const char* kCheckButton = "Button_check";
  static constexpr const char* kBeanIcon = "Img_marlodou_mail";
  static constexpr const char* kHeadPending = "image/playerbg80.png";
  // The picture of mails not sent by a friend, inside the program's resource tree.
  static constexpr const char* kSystemPicture = "image/xitxiaoxi.png";
  static constexpr int kTitleChars = 10;

  LMMailItem(cocos2d::ui::Widget* pRowWidget, CRecipientMail* pRecipient, int nMailType, int nIndex);
  ~LMMailItem() override;

  bool isValid() override { return m_pRootWidget != nullptr; }
  bool stopAllSchedules() override { return true; }

  // Fills the row from the store.
  void refresh();
  static bool isFriendMail(int nMsgType) { return nMsgType >= 0 && nMsgType <= 999; }
  // "send you" and each configured attachment as name, "x" and count, joined by ",".
  static std::string getContentText(int nMsgId);
  // The age of a mail sent at that time (server seconds) as the row shows it.
  static std::string getRelativeTimeText(int64_t nDate);
  void showDetail();

  const MailResponseMessage& getMail() const { return m_mail; }
  int getMailType() const { return m_nMailType; }
  int getIndex() const { return m_nIndex; }

private:
  void onGetClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onCheckClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onItemClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  CRecipientMail* m_pRecipient;
  int m_nMailType;
  int m_nIndex;
  MailResponseMessage m_mail;
};
