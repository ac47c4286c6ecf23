// Reads widget layouts (JSON files of the UI editor's export form) into widget trees.
//
// The layout form, as the project's layouts use it:
//   { "designWidth": 960, "designHeight": 640,       the size the layout was made for
//     "textures": ["ui/common.plist"],                sheets loaded first, beside the file
//     "widgetTree": WIDGET,
//     "animation": { "actionlist": [ACTION ...] } }   named UI actions (ActionManager.h)
//   WIDGET = { "classname": "Button", "options": {...}, "children": [WIDGET ...] }
// Options every widget reads: "name", "tag", "actiontag", "x", "y", "width", "height",
// "anchorPointX", "anchorPointY", "visible", "touchAble", "ZOrder", "ignoreSize",
// "sizeType", "sizePercentX", "sizePercentY", "positionType", "positionPercentX",
// "positionPercentY", "scaleX", "scaleY", "rotation", "flipX", "flipY", "opacity",
// "colorR", "colorG", "colorB", "customProperty" (a JSON text for program classes), and
// "layoutParameter" { "type": 1 linear / 2 relative, "gravity", "align", "relativeName",
// "relativeToName", "marginLeft", "marginTop", "marginRight", "marginDown" }.
// Pictures are { "path": "...", "resourceType": 0 file / 1 frame }. Per class:
//   Button      normalData, pressedData, disabledData, scale9Enable, capInsetsX/Y/Width/
//               Height, text, fontSize, fontName, textColorR/G/B
//   CheckBox    backGroundBoxData, backGroundBoxSelectedData, frontCrossData,
//               backGroundBoxDisabledData, frontCrossDisabledData, selectedState
//   ImageView   fileNameData, scale9Enable, capInsets...
//   Label       text, fontSize, fontName, areaWidth, areaHeight, hAlignment, vAlignment
//   LabelAtlas  stringValue, charMapFileData, itemWidth, itemHeight, startCharMap
//   LabelBMFont fileNameData, text
//   LoadingBar  textureData, percent, direction, scale9Enable
//   Slider      barFileNameData, ballNormalData, ballPressedData, ballDisabledData,
//               progressBarData, percent
//   TextField   placeHolder, text, fontSize, fontName, maxLengthEnable, maxLength,
//               passwordEnable
//   Layout      ("Panel" too) layoutType, clipAble, colorType, bgColorR/G/B,
//               bgStartColorR/G/B, bgEndColorR/G/B, bgColorOpacity, backGroundImageData,
//               backGroundScale9Enable, capInsets...
//   ScrollView  the Layout keys and innerWidth, innerHeight, direction, bounceEnable
//   ListView    the ScrollView keys and gravity, itemMargin
// A missing, malformed or absurd file (bad JSON, unknown class, wrong kinds, sizes beyond a
// million points, nesting deeper than 64) is logged with its name; a bad widget is skipped
// with its subtree, a bad file gives null.
#pragma once

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/base/CCGeometry.h"
#include "engine/ui/reader/ObjectFactory.h"

namespace cocos2d {
namespace ui {
class Widget;
}

namespace extension {

// Called after a registered program class is made: (class name, the widget, its parsed
// "customProperty").
typedef void (CCObject::*SEL_ParseEvent)(const std::string&, CCObject*, const rapidjson::Value&);
#define parseselector(_SELECTOR) static_cast<cocos2d::extension::SEL_ParseEvent>(&_SELECTOR)

class GUIReader : public CCObject {
public:
  static GUIReader* shareReader();
  static void purge();

  // The root widget (autoreleased), or null.
  ui::Widget* widgetFromJsonFile(const char* fileName);
  // How widgetFromJsonFile gets a layout's parsed document: by default the file is read and
  // parsed on every call. A process that reads the same unchanging layouts over and over (a
  // test program building a fresh screen per case) may install a source that keeps what it
  // parsed (readLayout gives the default); documents are only ever read. Null restores the
  // default.
  typedef std::shared_ptr<const rapidjson::Document> (*LayoutSource)(const char* fileName);
  static void setLayoutSource(LayoutSource source);
  // The file read and parsed now; null (logged) when it is missing, too deep or not JSON.
  static std::shared_ptr<const rapidjson::Document> readLayout(const char* fileName);
  // The same from text; `fileName` names it for logs, design sizes and actions.
  ui::Widget* widgetFromJsonString(const std::string& text, const char* fileName);
  // The design size of a file read before; zero when unknown.
  CCSize getFileDesignSize(const char* fileName) const;
  void storeFileDesignSize(const char* fileName, const CCSize& size);
  // The folder of the layout being read, or last read ("ui/" for "ui/panel.json"; empty for
  // a file at the root): program readers load their pictures from there.
  const std::string& getFilePath() const { return m_strFilePath; }

  // A program class: made by `ins`, read like the engine class it derives from, then given
  // to `object->*callBack` with its custom properties. `object` is retained.
  void registerTypeAndCallBack(const std::string& classType, ObjectFactory::Instance ins, CCObject* object,
                               SEL_ParseEvent callBack);

private:
  GUIReader() = default;
  ~GUIReader() override;

  struct Callback {
    CCObject* object;
    SEL_ParseEvent selector;
  };
  static std::shared_ptr<const rapidjson::Document> parseLayout(const std::string& json, const std::string& file);
  ui::Widget* widgetFromDocument(const rapidjson::Document& doc, const std::string& file);
  ui::Widget* readWidget(const rapidjson::Value& json, const std::string& file, int depth);

  std::map<std::string, CCSize> m_designSizes;
  std::string m_strFilePath;
  std::map<std::string, Callback> m_callbacks;
};

}  // namespace extension
}  // namespace cocos2d
