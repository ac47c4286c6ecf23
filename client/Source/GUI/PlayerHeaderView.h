// A player's head picture on an image widget of a panel: the default picture at once, the
// cached picture when there is one, and a fresh download when the cached one is missing or a
// day old; drawn through a mask that shapes it, with an optional head frame around it. In an
// anonymous match an opponent keeps the default picture.
#pragma once

#include <cstdint>
#include <string>

#include "Source/GUI/HeadRequestInfo.h"
#include "engine/ui/ImageView.h"

namespace cocos2d {
class CCMaskedSprite;
}

// Not an event handler: it hears no event, and the handler's init() would clash with the
// widget's bool init().
class LMPlayerHeaderView : public cocos2d::ui::ImageView, public IHeadPictureView {
public:
  static constexpr int kViewTag = 0x12345123;
  static constexpr int kPictureTag = 0x12345124;
  static constexpr int kFrameTag = 0x12345125;
  static constexpr const char* kDefaultPicture = "image/defaultHeader.png";
  static constexpr const char* kDefaultFrame = "image/Icon/HeadFrame/32010000.png";
  // A cached picture younger than this is not fetched again.
  static constexpr int kFreshSeconds = 86400;

  static LMPlayerHeaderView* create();
  // The head view on the widget (replacing an earlier one, else the widget's children); null
  // for a null widget.
  static LMPlayerHeaderView* createWithUrl(cocos2d::ui::ImageView* widget, uint32_t uin, const std::string& url,
                                           const std::string& maskFile, int borderWidth);
  // The address comes from the player's rank information.
  static LMPlayerHeaderView* createWithUin(cocos2d::ui::ImageView* widget, uint32_t uin, int borderWidth,
                                           const std::string& maskFile);
  // The URL with the picture size as its last path segment (a numeric last segment below
  // 1000 is replaced).
  static std::string appendHeadSize(const std::string& url, int size);
  // Host names of the messengers' picture services: a URL holding the first asks for size
  // 96, one holding the second for 100. Empty (the default): neither matches.
  static void setSizeHostMarkers(const std::string& mobileMarker, const std::string& desktopMarker);

  ~LMPlayerHeaderView() override;
  bool init() override;

  // True when the cached picture is fresh or a download was asked for; false without a
  // usable address.
  bool initWithPicData(uint32_t uin, const std::string& url, const std::string& maskFile);
  using cocos2d::ui::ImageView::loadTexture;
  // Shows the picture file through the masked sprite, scaled to the parent widget.
  void loadTexture(const char* file, const char* maskFile) override;
  void loadTexture(const char* file, const char* maskFile, int, int) { loadTexture(file, maskFile); }
  void updateAndShowHeadFrame(int frameId, bool showDefault);
  void cancelHeadRequest();
  HeadRequestInfo* getPendingRequest() const { return m_pRequest; }

  void onExit() override;
  std::string getDescription() const override { return "LMPlayerHeaderView"; }

protected:
  cocos2d::ui::Widget* createCloneInstance() override;

private:
  LMPlayerHeaderView() = default;
  // The size the picture and frame fill: the parent widget's, else the view's own.
  cocos2d::CCSize fillSize() const;

  HeadRequestInfo* m_pRequest = nullptr;  // owned reference
};
