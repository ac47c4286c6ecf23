// Full-picture announcements of the lobby. The recipient asks the picture-notice behaviour for
// its configuration when the lobby is entered, downloads the pictures the behaviour names into
// the program's picture folder and hands each saved file back; every notice the behaviour then
// releases opens a window of its own, queued with the popup panels. The window shows the
// picture with a close button; clicking the picture runs the notice's in-app command.
#pragma once

#include <cstdint>
#include <string>

#include "Display/Logic/Recipient.h"
#include "Display/Logic/Resizable.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"

namespace LMFramework {
class LMEventParam;
}

class LMPictureNoticeUI : public cocos2d::ui::TouchGroup, public NDisplay::CResizable, public LMPopupPanelBase {
public:
  static constexpr const char* kLayout = "image/UI/RenWu_pc/PictureNotice_pc.json";
  static constexpr const char* kPicture = "ImageView_Content";
  static constexpr const char* kBtnClose = "Btn_guanbi_PictureNotice";
  static constexpr int kBody = 3;
  static constexpr int kModalLevel = 3;
  static constexpr int kPriority = -1;
  // Client statistics: the module, the window shown, the picture clicked.
  static constexpr int kWrenPictureNotice = 27030;
  static constexpr int kWrenPictureNoticeShow = 27031;
  static constexpr int kWrenPictureNoticeGoToFakeUrl = 27032;

  // A new autoreleased window, or null when its touch layer does not start.
  static LMPictureNoticeUI* create();
  LMPictureNoticeUI();
  // Takes an open layout down.
  ~LMPictureNoticeUI() override;

  const char* getName() const override { return "class LMPictureNoticeUI"; }
  const char* getDialogName() const override { return "class LMPictureNoticeUI"; }

  void setNoticeData(const std::string& strPicturePath, const std::string& strFakeLink, int32_t nNoticeID);

  // Loads the layout into the current scene's third body layer, in front, with its close button.
  void showPanel();
  // The window's turn: the layout, the picture with its click, the show report.
  void onPopup();
  // Hides and takes the layout down.
  void hideLayout();

  // The popup queue's operations.
  void onInit() override { showPanel(); }
  void onShow() override { onPopup(); }
  void onHide() override { hideLayout(); }
  void removeUI() override { hideLayout(); }

  cocos2d::ui::Widget* getRoot() const { return m_pRoot; }
  const std::string& getPicturePath() const { return m_strPicturePath; }
  const std::string& getFakeLink() const { return m_fakeLink; }
  int32_t getNoticeID() const { return m_nNoticeID; }

private:
  void bindClose();
  void report(int nSubType) const;
  void onPictureTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pRoot = nullptr;
  std::string m_strPicturePath;
  std::string m_fakeLink;
  int32_t m_nNoticeID = 0;
};

class CRecipientPictureNotice : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kPictureFolder = "PictureDownload";

  const char* getName() const override { return "class CRecipientPictureNotice"; }
  // The base's entry, then the configuration check.
  void onEnter() override;
  // Waiting downloads let go of the recipient: one that ends later calls nothing.
  void onExit() override;
  void registerEvents() override;

  int OnDownloadTexture(int nEventID, LMFramework::LMEventParam* pParam);
  int OnShowPictureNotice(int nEventID, LMFramework::LMEventParam* pParam);
  void onTextureDownloaded(const std::string& strSavePath);

  // The save path of a picture address: the picture folder beside the program (made when
  // missing), "/" and the address's last segment (empty when it has no "/" or ends with one).
  static std::string computePath(const std::string& url);
};
