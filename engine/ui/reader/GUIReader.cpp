// The layout reader.
#include "engine/ui/reader/GUIReader.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/base/CCLog.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/reader/ActionManager.h"
#include "platform/InputLimits.h"
#include "platform/JsonRead.h"

namespace cocos2d {
namespace extension {

using namespace ui;

namespace {
// The root is read at depth 0, so depths 0 to 64 are accepted and a widget at depth 65 is the
// first to be skipped.
const int kMaxDepth = 64;
// Each widget level takes two JSON levels (the widget and its children array), so a tree as
// deep as kMaxDepth still parses and has its excess skipped; anything deeper is refused unparsed.
const int kMaxDocumentDepth = lm::kMaxLayoutDepth;
// The bound is inclusive: sane() accepts exactly 1e6 and -1e6.
const double kMaxExtent = 1e6;

GUIReader* g_reader = nullptr;
// Null stands for the default of reading the file anew.
std::atomic<GUIReader::LayoutSource> g_layoutSource{nullptr};

// --- typed look-ups: a missing key or a value of another kind gives the default
const rapidjson::Value* member(const rapidjson::Value& o, const char* key) {
  // FindMember may be called only on an object, and callers pass values of unchecked kind, such as
  // a picture entry that may be a number or a string.
  if (!o.IsObject()) return nullptr;
  auto it = o.FindMember(key);
  return it == o.MemberEnd() ? nullptr : &it->value;
}

// The members of a widget's options, listed once: the readers ask each widget's options for
// some fifty keys, most of them missing, and walking the JSON object for every key was a good
// part of reading a layout. A key finds the first member of its name, as the object's own
// look-up does; a value that is not an object has no members.
class Members {
public:
  // Only pointers into the JSON are kept, so the value must outlive this list and must not be
  // changed while it is in use.
  explicit Members(const rapidjson::Value& o) {
    if (!o.IsObject()) return;
    m_entries.reserve(o.MemberCount());
    for (auto it = o.MemberBegin(); it != o.MemberEnd(); ++it)
      m_entries.push_back(Entry{it->name.GetString(), it->name.GetStringLength(), &it->value});
  }
  const rapidjson::Value* find(const char* key) const {
    // Lengths are compared first, which rejects most keys without touching their characters and
    // keeps a key from matching a longer name: "x" does not match "xy".
    const size_t length = std::strlen(key);
    const Entry* const end = m_entries.data() + m_entries.size();
    for (const Entry* entry = m_entries.data(); entry != end; ++entry)
      if (entry->length == length && std::memcmp(entry->name, key, length) == 0) return entry->value;
    return nullptr;
  }

private:
  // Both pointers belong to the JSON document; nothing here owns or frees them.
  struct Entry {
    const char* name;
    size_t length;
    const rapidjson::Value* value;
  };
  std::vector<Entry> m_entries;
};
// This overload lets the templates below read from a Members list as well as from a plain JSON
// value, such as the nested "layoutParameter" object.
const rapidjson::Value* member(const Members& o, const char* key) { return o.find(key); }

// Integers and fractions both count as numbers, but a number written as a string, such as "12",
// gives the fallback.
template <typename Object>
double num(const Object& o, const char* key, double fallback = 0) {
  const rapidjson::Value* v = member(o, key);
  return v && v->IsNumber() ? v->GetDouble() : fallback;
}
template <typename Object>
float numf(const Object& o, const char* key, float fallback = 0) {
  return static_cast<float>(num(o, key, fallback));
}
// The fraction is cut off towards zero, so 2.9 gives 2 and -2.9 gives -2. Casting a double that
// does not fit an int is undefined, so a magnitude of 2e9 or more gives the fallback, and so would
// a NaN, because its comparison is false.
template <typename Object>
int integer(const Object& o, const char* key, int fallback = 0) {
  const double v = num(o, key, fallback);
  return std::fabs(v) < 2e9 ? static_cast<int>(v) : fallback;
}
// Only JSON true and false count; a 0 or 1 gives the fallback.
template <typename Object>
bool flag(const Object& o, const char* key, bool fallback = false) {
  const rapidjson::Value* v = member(o, key);
  return v && v->IsBool() ? v->GetBool() : fallback;
}
// The length is passed on, so a string holding a zero character is not cut short there.
template <typename Object>
std::string text(const Object& o, const char* key, const std::string& fallback = "") {
  const rapidjson::Value* v = member(o, key);
  return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : fallback;
}
bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxExtent; }

// A picture: its name (files relative to the layout's folder) and kind.
struct Picture {
  std::string name;
  TextureResType type = UI_TEX_TYPE_LOCAL;
  bool empty() const { return name.empty(); }
};
// A missing entry or an empty path gives an empty Picture, which callers test before loading. A
// file path gets the layout's folder in front, so "a.png" in "ui/" becomes "ui/a.png"; a frame
// name stays as written, because a frame is named within its sheet and not by a folder. Any
// resourceType other than 1 means a file.
Picture picture(const Members& options, const char* key, const std::string& folder) {
  Picture p;
  const rapidjson::Value* data = member(options, key);
  if (!data) return p;
  const std::string path = text(*data, "path");
  if (path.empty()) return p;
  p.type = integer(*data, "resourceType") == 1 ? UI_TEX_TYPE_PLIST : UI_TEX_TYPE_LOCAL;
  p.name = p.type == UI_TEX_TYPE_LOCAL ? folder + path : path;
  return p;
}
CCRect capInsets(const Members& o) {
  return CCRect(numf(o, "capInsetsX"), numf(o, "capInsetsY"), numf(o, "capInsetsWidth"), numf(o, "capInsetsHeight"));
}
// Each channel is clamped before it is narrowed to a byte: 300 gives 255 and -5 gives 0, where a
// bare cast of 300 would give 44. A missing channel takes the fallback, so a widget without colour
// keys is white.
ccColor3B color(const Members& o, const char* r, const char* g, const char* b, int fallback = 255) {
  auto c = [&o, fallback](const char* key) {
    const int v = integer(o, key, fallback);
    return static_cast<GLubyte>(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  return ccc3(c(r), c(g), c(b));
}

// --- the readers, from the base class up
bool readWidgetOptions(Widget* w, const Members& o) {
  // The extents are checked before the widget is touched, so a false result leaves it as it was
  // made. Missing keys count as 0 and pass. The values stay doubles for the check and are narrowed
  // to float only afterwards.
  const double width = num(o, "width"), height = num(o, "height"), x = num(o, "x"), y = num(o, "y");
  if (!sane(width) || !sane(height) || !sane(x) || !sane(y) || width < 0 || height < 0) return false;
  w->ignoreContentAdaptWithSize(flag(o, "ignoreSize", false));
  // Only 1, 3 and 4 are taken over; any other number, 2 included, becomes 0, so no unlisted value
  // reaches the enum.
  w->setSizeType(static_cast<SizeType>(integer(o, "sizeType") == 1   ? 1
                                       : integer(o, "sizeType") == 3 ? 3
                                       : integer(o, "sizeType") == 4 ? 4
                                                                     : 0));
  w->setSizePercent(CCPoint(numf(o, "sizePercentX"), numf(o, "sizePercentY")));
  w->setSize(CCSize(static_cast<float>(width), static_cast<float>(height)));
  w->setName(text(o, "name"));
  w->setTag(integer(o, "tag"));
  w->setActionTag(integer(o, "actiontag"));
  // Without an anchor in the file the widget keeps the one its class gave it: a layout's (and a
  // scroll or list view's) is its bottom-left corner, the other engine widgets' their middle.
  const CCPoint ownAnchor = w->getAnchorPoint();
  // Each axis falls back on its own: a widget with its anchor at (0.5, 0.5) and a file giving only
  // "anchorPointX": 0 ends at (0, 0.5).
  w->setAnchorPoint(CCPoint(numf(o, "anchorPointX", ownAnchor.x), numf(o, "anchorPointY", ownAnchor.y)));
  // The percent and the absolute position are both handed over whatever the type, so the type
  // alone tells which one is meant.
  w->setPositionType(integer(o, "positionType") == 1 ? POSITION_PERCENT : POSITION_ABSOLUTE);
  w->setPositionPercent(CCPoint(numf(o, "positionPercentX"), numf(o, "positionPercentY")));
  w->setPosition(CCPoint(static_cast<float>(x), static_cast<float>(y)));
  w->setVisible(flag(o, "visible", true));
  w->setTouchEnabled(flag(o, "touchAble", false));
  w->setZOrder(integer(o, "ZOrder"));
  // The default must be 1 here, since the usual default of 0 would shrink a widget without scale
  // keys to nothing.
  w->setScaleX(numf(o, "scaleX", 1.f));
  w->setScaleY(numf(o, "scaleY", 1.f));
  w->setRotation(numf(o, "rotation"));
  w->setFlipX(flag(o, "flipX"));
  w->setFlipY(flag(o, "flipY"));
  w->setColor(color(o, "colorR", "colorG", "colorB"));
  // Clamping comes before the cast because 256 would wrap to 0 and make the widget invisible.
  const int opacity = integer(o, "opacity", 255);
  w->setOpacity(static_cast<GLubyte>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
  // The nested object is read with the same look-ups, so one of the wrong kind yields defaults:
  // its type is then 0 and no parameter is set. The margin is shared by both kinds.
  if (const rapidjson::Value* p = member(o, "layoutParameter")) {
    const Margin margin(numf(*p, "marginLeft"), numf(*p, "marginTop"), numf(*p, "marginRight"), numf(*p, "marginDown"));
    if (integer(*p, "type") == 1) {
      LinearLayoutParameter* linear = LinearLayoutParameter::create();
      const int gravity = integer(*p, "gravity");
      // The range is tested before the cast so that an unknown number becomes NONE instead of an
      // enum value without a name.
      linear->setGravity(gravity >= 0 && gravity <= 6 ? static_cast<LinearGravity>(gravity) : LINEAR_GRAVITY_NONE);
      linear->setMargin(margin);
      w->setLayoutParameter(linear);
    } else if (integer(*p, "type") == 2) {
      RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
      const int align = integer(*p, "align");
      relative->setAlign(align >= 0 && align <= 21 ? static_cast<RelativeAlign>(align) : RELATIVE_ALIGN_NONE);
      relative->setRelativeName(text(*p, "relativeName").c_str());
      relative->setRelativeToWidgetName(text(*p, "relativeToName").c_str());
      relative->setMargin(margin);
      w->setLayoutParameter(relative);
    }
  }
  return true;
}

// Shared by plain layouts, scroll views and list views, which each add their own keys afterwards.
void readLayoutOptions(Layout* l, const Members& o, const std::string& folder) {
  l->setClippingEnabled(flag(o, "clipAble"));
  const int colorType = integer(o, "colorType");
  l->setBackGroundColorType(colorType == 1   ? LAYOUT_COLOR_SOLID
                            : colorType == 2 ? LAYOUT_COLOR_GRADIENT
                                             : LAYOUT_COLOR_NONE);
  // The one-colour call sets the solid colour and the two-colour call the gradient's ends. Both
  // are made whatever the colour type, and absent keys give white.
  l->setBackGroundColor(color(o, "bgColorR", "bgColorG", "bgColorB"));
  l->setBackGroundColor(color(o, "bgStartColorR", "bgStartColorG", "bgStartColorB"),
                        color(o, "bgEndColorR", "bgEndColorG", "bgEndColorB"));
  const int opacity = integer(o, "bgColorOpacity", 255);
  l->setBackGroundColorOpacity(static_cast<GLubyte>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
  l->setBackGroundImageScale9Enabled(flag(o, "backGroundScale9Enable"));
  l->setBackGroundImageCapInsets(capInsets(o));
  const Picture bg = picture(o, "backGroundImageData", folder);
  // Without a picture the call is left out, so no empty file name is passed on.
  if (!bg.empty()) l->setBackGroundImage(bg.name.c_str(), bg.type);
  const int type = integer(o, "layoutType");
  // A scroll view, or a class derived from one, has its "layoutType" ignored and keeps the type it
  // came with.
  if (!dynamic_cast<ScrollView*>(l))
    l->setLayoutType(type >= 0 && type <= 3 ? static_cast<LayoutType>(type) : LAYOUT_ABSOLUTE);
}

// The casts test the real type, so a program class gets the options of the engine class it derives
// from. The order matters: a ListView is also a ScrollView and a ScrollView is also a Layout, so
// the derived class must be asked first or its own keys would go unread. A plain Widget matches no
// branch and gets nothing more.
void readClassOptions(Widget* w, const Members& o, const std::string& folder) {
  if (ListView* list = dynamic_cast<ListView*>(w)) {
    readLayoutOptions(list, o, folder);
    // A list knows two directions here: 2 is horizontal and any other number is vertical.
    list->setDirection(integer(o, "direction", 1) == 2 ? SCROLLVIEW_DIR_HORIZONTAL : SCROLLVIEW_DIR_VERTICAL);
    const int gravity = integer(o, "gravity", 2);
    list->setGravity(gravity >= 0 && gravity <= 5 ? static_cast<ListViewGravity>(gravity)
                                                  : LISTVIEW_GRAVITY_CENTER_HORIZONTAL);
    list->setItemsMargin(numf(o, "itemMargin"));
    list->setBounceEnabled(flag(o, "bounceEnable"));
  } else if (ScrollView* scroll = dynamic_cast<ScrollView*>(w)) {
    readLayoutOptions(scroll, o, folder);
    const int direction = integer(o, "direction", 1);
    // Unlike a list, a scroll view accepts 1 to 3; anything else falls back to vertical.
    scroll->setDirection(direction >= 1 && direction <= 3 ? static_cast<SCROLLVIEW_DIR>(direction)
                                                          : SCROLLVIEW_DIR_VERTICAL);
    const double iw = num(o, "innerWidth"), ih = num(o, "innerHeight");
    // The base reader checks only the outer size, so the inner one is checked here. If either side
    // is out of range, the container keeps its present size.
    if (sane(iw) && sane(ih)) scroll->setInnerContainerSize(CCSize(static_cast<float>(iw), static_cast<float>(ih)));
    scroll->setBounceEnabled(flag(o, "bounceEnable"));
  } else if (Layout* layout = dynamic_cast<Layout*>(w)) {
    readLayoutOptions(layout, o, folder);
  } else if (Button* button = dynamic_cast<Button*>(w)) {
    button->setScale9Enabled(flag(o, "scale9Enable"));
    button->setCapInsets(capInsets(o));
    // Each state stands alone: one without a picture keeps what the button already has for it.
    const Picture n = picture(o, "normalData", folder), p = picture(o, "pressedData", folder),
                  d = picture(o, "disabledData", folder);
    if (!n.empty()) button->loadTextureNormal(n.name.c_str(), n.type);
    if (!p.empty()) button->loadTexturePressed(p.name.c_str(), p.type);
    if (!d.empty()) button->loadTextureDisabled(d.name.c_str(), d.type);
    // The base reader set the size before the scale-9 mode and the pictures were in place, so it
    // is given again here. Both numbers have already passed its range check.
    if (flag(o, "scale9Enable")) button->setSize(CCSize(numf(o, "width"), numf(o, "height")));
    button->setTitleText(text(o, "text"));
    // Asking for the key first keeps the class's own font size and font name when the file gives
    // none.
    if (member(o, "fontSize")) button->setTitleFontSize(numf(o, "fontSize"));
    if (member(o, "fontName")) button->setTitleFontName(text(o, "fontName").c_str());
    button->setTitleColor(color(o, "textColorR", "textColorG", "textColorB"));
  } else if (CheckBox* box = dynamic_cast<CheckBox*>(w)) {
    // All five names go over in one call with a single kind, taken from the first picture. A
    // layout must therefore keep the five pictures of a check box to one kind, all files or all
    // frames.
    const Picture parts[5] = {picture(o, "backGroundBoxData", folder), picture(o, "backGroundBoxSelectedData", folder),
                              picture(o, "frontCrossData", folder), picture(o, "backGroundBoxDisabledData", folder),
                              picture(o, "frontCrossDisabledData", folder)};
    box->loadTextures(parts[0].name.c_str(), parts[1].name.c_str(), parts[2].name.c_str(), parts[3].name.c_str(),
                      parts[4].name.c_str(), parts[0].type);
    box->setSelectedState(flag(o, "selectedState"));
  } else if (ImageView* image = dynamic_cast<ImageView*>(w)) {
    image->setScale9Enabled(flag(o, "scale9Enable"));
    image->setCapInsets(capInsets(o));
    const Picture p = picture(o, "fileNameData", folder);
    if (!p.empty()) image->loadTexture(p.name.c_str(), p.type);
    if (flag(o, "scale9Enable")) image->setSize(CCSize(numf(o, "width"), numf(o, "height")));
  } else if (Label* label = dynamic_cast<Label*>(w)) {
    if (member(o, "fontSize")) label->setFontSize(numf(o, "fontSize"));
    if (member(o, "fontName")) label->setFontName(text(o, "fontName"));
    // One positive side is enough, so 200 by 0 is passed on; when both are missing or 0 the
    // label's own area is left alone.
    const double aw = num(o, "areaWidth"), ah = num(o, "areaHeight");
    if (sane(aw) && sane(ah) && (aw > 0 || ah > 0))
      label->setTextAreaSize(CCSize(static_cast<float>(aw), static_cast<float>(ah)));
    const int h = integer(o, "hAlignment"), v = integer(o, "vAlignment");
    label->setTextHorizontalAlignment(h >= 0 && h <= 2 ? static_cast<CCTextAlignment>(h) : kCCTextAlignmentLeft);
    label->setTextVerticalAlignment(v >= 0 && v <= 2 ? static_cast<CCVerticalTextAlignment>(v)
                                                     : kCCVerticalTextAlignmentTop);
    label->setText(text(o, "text"));
  } else if (LabelAtlas* atlas = dynamic_cast<LabelAtlas*>(w)) {
    const Picture p = picture(o, "charMapFileData", folder);
    // Only the picture's name is used here, not its kind, so the character map is named as a file.
    atlas->setProperty(text(o, "stringValue"), p.name, integer(o, "itemWidth"), integer(o, "itemHeight"),
                       text(o, "startCharMap"));
  } else if (LabelBMFont* font = dynamic_cast<LabelBMFont*>(w)) {
    const Picture p = picture(o, "fileNameData", folder);
    font->setText(text(o, "text").c_str());
    if (!p.empty()) font->setFntFile(p.name.c_str());
  } else if (LoadingBar* bar = dynamic_cast<LoadingBar*>(w)) {
    bar->setScale9Enabled(flag(o, "scale9Enable"));
    bar->setCapInsets(capInsets(o));
    const Picture p = picture(o, "textureData", folder);
    if (!p.empty()) bar->loadTexture(p.name.c_str(), p.type);
    bar->setDirection(integer(o, "direction") == 1 ? LoadingBarTypeRight : LoadingBarTypeLeft);
    // A bar without "percent" is full, while a slider without it starts at 0.
    bar->setPercent(integer(o, "percent", 100));
  } else if (Slider* slider = dynamic_cast<Slider*>(w)) {
    const Picture bar = picture(o, "barFileNameData", folder), n = picture(o, "ballNormalData", folder),
                  p = picture(o, "ballPressedData", folder), d = picture(o, "ballDisabledData", folder),
                  progress = picture(o, "progressBarData", folder);
    if (!bar.empty()) slider->loadBarTexture(bar.name.c_str(), bar.type);
    // As with the check box, one kind serves all three ball pictures, here that of the normal one,
    // and missing ones go over as empty names.
    slider->loadSlidBallTextures(n.name.c_str(), p.name.c_str(), d.name.c_str(), n.type);
    if (!progress.empty()) slider->loadProgressBarTexture(progress.name.c_str(), progress.type);
    slider->setPercent(integer(o, "percent"));
  } else if (TextField* field = dynamic_cast<TextField*>(w)) {
    field->setPlaceHolder(text(o, "placeHolder"));
    if (member(o, "fontSize")) field->setFontSize(numf(o, "fontSize"));
    if (member(o, "fontName")) field->setFontName(text(o, "fontName"));
    field->setMaxLengthEnabled(flag(o, "maxLengthEnable"));
    // The limit is set even when it is not enabled; 10 is the default when the file names none.
    field->setMaxLength(integer(o, "maxLength", 10));
    field->setPasswordEnabled(flag(o, "passwordEnable"));
    field->setText(text(o, "text"));
  }
}

// The engine widget classes by the names layouts use.
Widget* createEngineWidget(const std::string& name) {
  if (name == "Widget") return Widget::create();
  // "Panel" is a second name for the same class.
  if (name == "Layout" || name == "Panel") return Layout::create();
  if (name == "ScrollView") return ScrollView::create();
  if (name == "ListView") return ListView::create();
  if (name == "Button") return Button::create();
  if (name == "CheckBox") return CheckBox::create();
  if (name == "ImageView") return ImageView::create();
  if (name == "Label") return Label::create();
  if (name == "LabelAtlas") return LabelAtlas::create();
  if (name == "LabelBMFont") return LabelBMFont::create();
  if (name == "LoadingBar") return LoadingBar::create();
  if (name == "Slider") return Slider::create();
  if (name == "TextField") return TextField::create();
  return nullptr;
}
}  // namespace

// The reader is made on first use and this pointer holds its one reference until purge().
// Registered callbacks and design sizes live in it.
GUIReader* GUIReader::shareReader() {
  if (!g_reader) g_reader = new GUIReader();
  return g_reader;
}

// The pointer is cleared too, so the next shareReader() makes a fresh reader without callbacks or
// known design sizes. The layout source is not part of the reader and stays installed.
void GUIReader::purge() { CC_SAFE_RELEASE_NULL(g_reader); }

// Gives back the reference that registerTypeAndCallBack took for each entry.
GUIReader::~GUIReader() {
  for (auto& entry : m_callbacks) CC_SAFE_RELEASE(entry.second.object);
}

// The maker goes to the factory and the callback stays here, both under the class name, where
// readWidget looks them up separately. Registering a name again replaces its callback.
void GUIReader::registerTypeAndCallBack(const std::string& classType, ObjectFactory::Instance ins, CCObject* object,
                                        SEL_ParseEvent callBack) {
  ObjectFactory::getInstance()->registerType(ObjectFactory::TInfo(classType, ins));
  // The new object is retained before the old one is released: if both are the same object and the
  // map holds its last reference, the other order would destroy it.
  CC_SAFE_RETAIN(object);
  auto it = m_callbacks.find(classType);
  if (it != m_callbacks.end()) CC_SAFE_RELEASE(it->second.object);
  m_callbacks[classType] = Callback{object, callBack};
}

CCSize GUIReader::getFileDesignSize(const char* fileName) const {
  // A null name is looked up as the empty string, because a std::string cannot be built from null.
  // Names must match as they were stored, without normalizing.
  auto it = m_designSizes.find(fileName ? fileName : "");
  return it == m_designSizes.end() ? CCSizeZero : it->second;
}

void GUIReader::storeFileDesignSize(const char* fileName, const CCSize& size) {
  if (fileName) m_designSizes[fileName] = size;
}

ui::Widget* GUIReader::widgetFromJsonFile(const char* fileName) {
  if (!fileName) return nullptr;
  // The pointer is loaded once, so the test and the call below see the same source even if another
  // thread changes it in between.
  const LayoutSource source = g_layoutSource.load();
  // The shared pointer keeps the document alive while the tree is built, which the borrowed
  // pointers in Members depend on.
  const std::shared_ptr<const rapidjson::Document> doc = source ? source(fileName) : readLayout(fileName);
  return doc ? widgetFromDocument(*doc, fileName) : nullptr;
}

void GUIReader::setLayoutSource(LayoutSource source) { g_layoutSource = source; }

std::shared_ptr<const rapidjson::Document> GUIReader::readLayout(const char* fileName) {
  if (!fileName) return nullptr;
  const std::string data = CCFileUtils::sharedFileUtils()->getStringFromFile(fileName);
  // An empty file and an unreadable one look the same here and are both refused.
  if (data.empty()) {
    CCLog("GUIReader: cannot read the layout %s", fileName);
    return nullptr;
  }
  return parseLayout(data, fileName);
}

ui::Widget* GUIReader::widgetFromJsonString(const std::string& json, const char* fileName) {
  // With a null name the pictures get no folder and the design size is stored under the empty
  // string.
  const std::string file = fileName ? fileName : "";
  const std::shared_ptr<const rapidjson::Document> doc = parseLayout(json, file);
  return doc ? widgetFromDocument(*doc, file) : nullptr;
}

// Every document returned has an object at its root; bad JSON, too deep nesting or another kind of
// root gives null and a log line.
std::shared_ptr<const rapidjson::Document> GUIReader::parseLayout(const std::string& json, const std::string& file) {
  auto doc = std::make_shared<rapidjson::Document>();
  // The stop-when-done flag ends parsing after the first complete value, so text following the
  // closing brace does not make a layout fail.
  const lm::JsonRead read =
      lm::ReadJson<rapidjson::kParseStopWhenDoneFlag>(doc.get(), json.data(), json.size(), kMaxDocumentDepth);
  if (read == lm::JsonRead::kTooDeep) {
    CCLog("GUIReader: %s is refused: it nests deeper than %d levels", file.c_str(), kMaxDocumentDepth);
    return nullptr;
  }
  if (read != lm::JsonRead::kParsed || !doc->IsObject()) {
    CCLog("GUIReader: %s is not a layout (bad JSON)", file.c_str());
    return nullptr;
  }
  return doc;
}

// The order is fixed: the folder, then the sheets, then the design size, the widget tree and last
// the actions. For "ui/panel.json" the slash is at index 2, so the folder is "ui/" with its slash,
// ready to be put before a path.
ui::Widget* GUIReader::widgetFromDocument(const rapidjson::Document& doc, const std::string& file) {
  const std::string normalized = CCFileUtils::normalizePath(file);
  const size_t slash = normalized.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : normalized.substr(0, slash + 1);
  // Set before the tree is read, because program callbacks may ask getFilePath() while it is being
  // built.
  m_strFilePath = folder;
  // Sheets first: widgets may name their frames.
  if (const rapidjson::Value* textures = member(doc, "textures"))
    if (textures->IsArray())
      for (const auto& t : textures->GetArray())
        if (t.IsString())
          CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile((folder + t.GetString()).c_str());
  // The size is stored before the tree is checked, so it is known even if the tree then fails. A
  // file without these keys stores 0 by 0, which reads the same as an unknown file.
  const double dw = num(doc, "designWidth"), dh = num(doc, "designHeight");
  if (sane(dw) && sane(dh)) storeFileDesignSize(file.c_str(), CCSize(static_cast<float>(dw), static_cast<float>(dh)));
  const rapidjson::Value* tree = member(doc, "widgetTree");
  if (!tree || !tree->IsObject()) {
    CCLog("GUIReader: %s has no widget tree", file.c_str());
    return nullptr;
  }
  Widget* root = readWidget(*tree, folder, 0);
  if (!root) {
    CCLog("GUIReader: the root widget of %s cannot be read", file.c_str());
    return nullptr;
  }
  // Actions come last because they are set up against the finished root widget, and they are
  // registered under the file name as given.
  if (const rapidjson::Value* animation = member(doc, "animation"))
    ActionManager::shareManager()->initWithDictionary(file.c_str(), *animation, root);
  return root;
}

// Makes one widget, gives it the common and then the class options, runs its program callback and
// last reads its children by calling itself. Null means that this widget and everything below it
// is skipped.
ui::Widget* GUIReader::readWidget(const rapidjson::Value& json, const std::string& folder, int depth) {
  if (depth > kMaxDepth) {
    CCLog("GUIReader: widgets nest deeper than %d; the rest is skipped", kMaxDepth);
    return nullptr;
  }
  const std::string className = text(json, "classname");
  const rapidjson::Value* options = member(json, "options");
  // The options must be present even if they are empty: {} is enough, since each key has a
  // default.
  if (className.empty() || !options || !options->IsObject()) {
    CCLog("GUIReader: a widget without class name or options is skipped");
    return nullptr;
  }
  Widget* widget = nullptr;
  auto callback = m_callbacks.find(className);
  // The factory is asked first, so a program class registered under an engine name takes its
  // place. If the factory's object is not a Widget, the cast gives null and the engine classes are
  // tried.
  if (ObjectFactory::getInstance()->isRegistered(className))
    widget = dynamic_cast<Widget*>(ObjectFactory::getInstance()->createObject(className));
  if (!widget) widget = createEngineWidget(className);
  if (!widget) {
    CCLog("GUIReader: unknown widget class %s is skipped", className.c_str());
    return nullptr;
  }
  const Members optionMembers(*options);
  if (!readWidgetOptions(widget, optionMembers)) {
    CCLog("GUIReader: widget %s of class %s has absurd sizes and is skipped", text(optionMembers, "name").c_str(),
          className.c_str());
    // The children have not been read yet at this point, so the whole subtree goes with the
    // refused widget.
    return nullptr;
  }
  readClassOptions(widget, optionMembers, folder);
  if (callback != m_callbacks.end() && callback->second.object && callback->second.selector) {
    // This document lives only for the length of the call, so a callback must copy whatever it
    // wants to keep.
    rapidjson::Document custom;
    const std::string customText = text(optionMembers, "customProperty");
    const lm::JsonRead read = lm::ReadJson(&custom, customText.data(), customText.size());
    if (read == lm::JsonRead::kTooDeep)
      CCLog("GUIReader: the custom property of %s nests too deep and is ignored", className.c_str());
    // A missing or malformed property becomes an empty object, which also clears anything left by
    // a failed parse. Text that parses is handed over as it is and need not be an object: "[1]"
    // arrives as an array.
    if (read != lm::JsonRead::kParsed) custom.SetObject();
    (callback->second.object->*callback->second.selector)(className, widget, custom);
  }
  // Children are read after the callback, so the callback sees a widget that has its options but
  // neither children from the file nor a parent.
  if (const rapidjson::Value* children = member(json, "children")) {
    if (children->IsArray()) {
      for (const auto& child : children->GetArray()) {
        Widget* c = readWidget(child, folder, depth + 1);
        // A refused child is left out and its siblings are still read.
        if (!c) continue;
        // List entries must go in as items for the list to manage them, so a list's children do
        // not take the addChild path.
        if (ListView* list = dynamic_cast<ListView*>(widget))
          list->pushBackCustomItem(c);
        else
          widget->addChild(c);
      }
    }
  }
  return widget;
}

}  // namespace extension
}  // namespace cocos2d
