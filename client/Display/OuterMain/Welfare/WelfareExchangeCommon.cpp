// Shared pieces of the welfare exchange screens.
#include "Display/OuterMain/Welfare/WelfareExchangeCommon.h"

#include <string>

#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/DateTime.h"
#include "framework/StringUtil.h"

namespace welfareexchange {

namespace {

constexpr unsigned char kGrayLevel = 128;

// Numbers the widget before its children and passes the counter by reference, so it runs on across
// branches: root 1, first child 2, that child's own child 3, second child 4.
void NumberFrom(cocos2d::ui::Widget* pWidget, float& fNext) {
  pWidget->setGlobalZOrderRecursively(++fNext);
  cocos2d::CCArray* children = pWidget->getChildren();
  if (!children) return;
  // One child that is not a widget leaves the whole level below unnumbered. The static_cast in the
  // next loop relies on this check.
  for (cocos2d::CCObject* child : children->data())
    if (!dynamic_cast<cocos2d::ui::Widget*>(child)) return;
  for (cocos2d::CCObject* child : children->data()) NumberFrom(static_cast<cocos2d::ui::Widget*>(child), fNext);
}

}  // namespace

uint64_t ServerNowSeconds() {
  const DateTime now = DateTime::fromSeconds(LMServersTime::getInstance()->calcCurServersTime());
  const int64_t seconds = now.toMilliseconds() / 1000;
  // A negative value would wrap to a huge unsigned number and lie after the end of any realistic
  // window, so it becomes 0.
  return seconds < 0 ? 0 : static_cast<uint64_t>(seconds);
}

std::string SourceIconPath(uint32_t itemId) {
  char path[260];
  // Item 33000000 gives "image/Icon/ItemExchange/src_33000000.png".
  StringUtil::format(path, sizeof path, kSourceIconFormat, std::to_string(itemId).c_str());
  return path;
}

void DrawGray(cocos2d::ui::Widget* pWidget) {
  if (pWidget) pWidget->setColor(cocos2d::ccc3(kGrayLevel, kGrayLevel, kGrayLevel));
}

void NumberDrawingOrder(cocos2d::ui::Widget* pWidget) {
  float next = 0.f;
  if (pWidget) NumberFrom(pWidget, next);
}

void ShowNamed(cocos2d::ui::Widget* pParent, const char* szName, bool bShow) {
  // Unlike CWelfareDuobaoWidget::named, a null parent here finds nothing and does not widen the
  // search.
  NDisplay::ShowWidget(pParent ? NDisplay::FindNamedWidget(pParent, szName) : nullptr, bShow, szName);
}

void SetLabelText(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

void LoadPicture(cocos2d::ui::Widget* pWidget, const std::string& path) {
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pWidget)) image->loadTexture(path.c_str());
}

}  // namespace welfareexchange
