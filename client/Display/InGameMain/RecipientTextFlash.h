// The large text that flashes in the middle of the table for two seconds, with its glow and two
// light effects: the super double (index 0, asked by the doubling panel) or the promotion in a
// challenge match (index 1, asked by the challenge tips).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class ImageView;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientTextFlash;

// One text of the flash: its picture (and the picture's glow) shown in the flash's two image
// views.
class CTextFlashBase {
public:
  virtual ~CTextFlashBase() = default;
  virtual void init(CRecipientTextFlash* pOwner, cocos2d::ui::ImageView* pTextRoot, cocos2d::ui::ImageView* pGlowRoot,
                    const std::string& strImageBase);
  // Shows both roots with base + ".png" in "Img_Content" and base + "_glow.png" in
  // "Img_Content_glow" below the text root.
  virtual void play();
  virtual void hide();

  const std::string& getImageBase() const { return m_strImageBase; }

private:
  CRecipientTextFlash* m_pOwner = nullptr;
  cocos2d::ui::ImageView* m_pTextRoot = nullptr;
  cocos2d::ui::ImageView* m_pGlowRoot = nullptr;
  std::string m_strImageBase;
};

class CRecipientTextFlash : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/chaojijiabei/";
  static constexpr const char* kLayoutName = "chaojijiabei.json";
  static constexpr const char* kAction = "playTextFlash";
  static constexpr int kBody = 2;
  static constexpr int kLightTag = 1000201;
  static constexpr int kSparkTag = 1000202;
  static constexpr float kShowSeconds = 2.0f;
  // The texts by index: super double, promotion.
  static constexpr int kTextCount = 2;
  static const char* const kImageBases[kTextCount];

  CRecipientTextFlash() = default;
  ~CRecipientTextFlash() override;

  const char* getName() const override { return "class NDisplay::CRecipientTextFlash"; }
  void onExit() override;
  void onExitCleanup() override;
  void registerEvents() override;

  void onPlayTextFlash(int nEventID, LMFramework::LMEventParam* pParam);
  void showTextFlash(int nIndex);
  void hideTextFlash();
  void onTextFlashEnd(float dt);

  cocos2d::ui::Layout* getRoot() const { return m_pTextFlashRoot; }
  cocos2d::ui::Layout* getCCBPanel() const { return m_pCCBPanel; }
  const std::vector<std::unique_ptr<CTextFlashBase>>& getTexts() const { return m_vecTextFlash; }

private:
  void initTextFlashWidgets();
  void releaseTextFlashWidgets();
  void removeEffects();

  cocos2d::ui::Layout* m_pTextFlashRoot = nullptr;
  cocos2d::ui::Layout* m_pCCBPanel = nullptr;
  std::vector<std::unique_ptr<CTextFlashBase>> m_vecTextFlash;
  bool m_bEndPending = false;
};

}  // namespace NDisplay
