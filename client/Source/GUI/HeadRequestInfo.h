// One head-picture request of a head view: the player's account number and picture address, the
// view that wants the picture and the default picture it is handed back with. The head view makes
// it and releases it; the download manager keeps a reference while the request is listed or its
// response is pending.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/base/CCObject.h"

// What the download manager needs of a head view: the picture load from a cached file.
class IHeadPictureView {
public:
  // Shows the picture of the file, scaled to the view (the default picture when it cannot).
  virtual void loadTexture(const char* szFile, const char* szDefaultPic) = 0;

protected:
  ~IHeadPictureView() = default;
};

class HeadRequestInfo : public cocos2d::CCObject {
public:
  uint32_t m_dwUin = 0;  // 0: none
  std::string m_strUrl;  // empty until the address is known
  // The head view (an engine object that is an IHeadPictureView); not owned.
  cocos2d::CCObject* m_pHeaderView = nullptr;
  std::string m_strDefaultPic;
};
