// The program's side of on-demand widget textures.
#include "engine-changes/WidgetTextureDownloads.h"

#include "engine-changes/HttpClient.h"
#include "engine-changes/MiniDownloader.h"
#include "engine/core/base/CCLog.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextureLoading.h"
#include "framework/Frame/LMUIEventCenter.h"

using cocos2d::ui::Button;
using cocos2d::ui::ImageView;
using cocos2d::ui::Widget;

namespace {

const char kTexturePath[] = "/m/image/texture/newkrl/pcpic/";

// The widget's own arrival hook, so that a subclass's override runs.
MiniDownloader::Callback arrivalHook(Widget* widget) {
  if (dynamic_cast<ImageView*>(widget)) return static_cast<MiniDownloader::Callback>(&ImageView::onTextureDownloaded);
  if (dynamic_cast<Button*>(widget)) return static_cast<MiniDownloader::Callback>(&Button::onTextureDownloaded);
  return nullptr;
}

void requestWidgetTexture(Widget* requester, const std::string& name, const std::string& savePath) {
  MiniDownloader::Callback hook = arrivalHook(requester);
  const std::string url = TextureDownloadUrl(name);
  if (!hook || url.empty()) {
    cocos2d::CCLog("texture download not possible: %s", name.c_str());
    return;
  }
  MiniDownloader::getInstance()->requestPicture(requester, hook, url, savePath);
}

}  // namespace

std::string DefaultPictureDownloadAddress() { return std::string(LM_PICTURE_SERVER) + kTexturePath; }

std::string TextureDownloadUrl(const std::string& name) {
  const std::string& address = LMFramework::LMUIEventCenter::GetPictureDownloadAddress();
  if (address.empty()) return std::string();
  std::string url = address;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    url += c == '\\' ? '/' : c;
  }
  return url;
}

void InstallWidgetTextureDownloads() {
  if (LMFramework::LMUIEventCenter::GetPictureDownloadAddress().empty())
    LMFramework::LMUIEventCenter::SetPictureDownloadAddress(DefaultPictureDownloadAddress());
  cocos2d::ui::setTextureRequestHandler(&requestWidgetTexture);
}

void ShutdownWidgetTextureDownloads() {
  cocos2d::ui::setTextureRequestHandler(nullptr);
  // The client first, so that no answer reaches the downloader while it lets its widgets go.
  cocos2d::extension::CCHttpClient::destroyInstance();
  MiniDownloader::destroyInstance();
}
