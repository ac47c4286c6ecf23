// The elements a rich text shows: runs of styled text, pictures, links, line breaks and
// embedded nodes. Plain reference-counted data; the rich text turns them into display nodes
// when it lays itself out. Elements come from the markup (their attributes), from code and
// from scripts.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/base/CCObject.h"
#include "engine/core/base/ccTypes.h"

namespace cocos2d {

class CCNode;

namespace ui {

enum RichElementType {
  RICH_TEXT = 0,
  RICH_IMAGE = 1,
  RICH_LINK = 2,
  RICH_BREAK = 3,
  RICH_CUSTOM = 4,
};

// The font of text and links unless an element names another.
extern const char* const kRichTextDefaultFont;

// Attribute value readers of the markup: "#RRGGBB", "#AARRGGBB", "RRGGBB" and "AARRGGBB";
// anything else is opaque white. Numbers read the number at the start of the value (0 when
// none): "12px" is 12.
ccColor4B richColorFromString(const std::string& value);
float richFloatFromString(const std::string& value);
int richIntFromString(const std::string& value);

typedef std::map<std::string, std::string> RichAttributeMap;

class RichElement : public CCObject {
public:
  RichElement();
  explicit RichElement(RichElementType type);

  // Markup attributes: the base takes none.
  virtual bool initWithAttributeMap(const RichAttributeMap& attributes);
  virtual std::string getText() const { return m_text; }
  virtual void setText(const std::string& text) { m_text = text; }
  virtual ccColor3B getColor() const { return m_color; }
  virtual void setColor(const ccColor3B& color) { m_color = color; }
  virtual GLubyte getOpacity() const { return m_opacity; }
  virtual void setOpacity(GLubyte opacity) { m_opacity = opacity; }

  // A start tag's attributes: name, value, name, value ..., ended by null. The first value of
  // a repeated name counts.
  bool initWithAttributes(const char** attributes);

  RichElementType getType() const { return m_type; }

protected:
  std::string m_text;
  ccColor3B m_color = {255, 255, 255};
  GLubyte m_opacity = 255;
  RichElementType m_type;
};

class RichElementText : public RichElement {
public:
  static RichElementText* create();
  RichElementText();
  RichElementText(const RichElementText& other);

  bool init(const std::string& text, const std::string& fontName, float fontSize);

  bool initWithAttributeMap(const RichAttributeMap& attributes) override;
  virtual std::string getFontName() const { return m_fontName; }
  virtual void setFontName(const std::string& fontName) { m_fontName = fontName; }
  virtual float getFontSize() const { return m_fontSize; }
  virtual void setFontSize(float fontSize) { m_fontSize = fontSize; }
  virtual ccColor4B getTextColor() const { return m_textColor; }
  virtual void setTextColor(const ccColor4B& color) { m_textColor = color; }
  virtual int getOutlineSize() const { return m_outlineSize; }
  virtual void setOutlineSize(int size) { m_outlineSize = size; }
  virtual ccColor4B getOutlineColor() const { return m_outlineColor; }
  virtual void setOutlineColor(const ccColor4B& color) { m_outlineColor = color; }
  virtual bool isFlagged() const { return m_flagged; }
  virtual void setFlagged(bool flagged) { m_flagged = flagged; }
  virtual ccColor4B getUnderlineColor() const { return m_underlineColor; }
  virtual void setUnderlineColor(const ccColor4B& color) { m_underlineColor = color; }
  virtual int getUnderlineSize() const { return m_underlineSize; }
  virtual void setUnderlineSize(int size) { m_underlineSize = size; }

private:
  std::string m_fontName;
  float m_fontSize = 0.f;
  ccColor4B m_textColor = {255, 255, 255, 255};
  int m_outlineSize = -1;
  ccColor4B m_outlineColor = {0, 0, 0, 255};
  bool m_flagged = false;
  ccColor4B m_underlineColor = {0, 0, 0, 0};  // alpha 0: the text colour is used
  int m_underlineSize = -1;
};

class RichElementImage : public RichElement {
public:
  static RichElementImage* create();
  RichElementImage();

  bool init(const std::string& filePath);

  bool initWithAttributeMap(const RichAttributeMap& attributes) override;
  // The picture's own colour and opacity; the layout does not apply them.
  ccColor3B getColor() const override { return m_imageColor; }
  void setColor(const ccColor3B& color) override { m_imageColor = color; }
  GLubyte getOpacity() const override { return m_imageOpacity; }
  void setOpacity(GLubyte opacity) override { m_imageOpacity = opacity; }
  virtual std::string getFilePath() const { return m_filePath; }
  virtual void setFilePath(const std::string& filePath) { m_filePath = filePath; }
  virtual float getScale() const { return m_scale; }
  virtual void setScale(float scale) { m_scale = scale; }

private:
  std::string m_filePath;
  float m_scale = 1.f;
  ccColor3B m_imageColor = {255, 255, 255};
  GLubyte m_imageOpacity = 255;
};

class RichElementLink : public RichElement {
public:
  typedef std::function<void(std::string)> TouchCallBack;

  static RichElementLink* create();
  RichElementLink();
  RichElementLink(const RichElementLink& other);

  bool init(const std::string& text, const std::string& fontName, float fontSize);
  // Keeps the callback; the second argument is not used. The rich text itself never calls it:
  // clicks go to its listeners.
  void setTouchCallBack(const TouchCallBack& callback, const std::string& unused);
  // Sets the URL the listeners receive and drops a callback set before.
  void setLinkUrl(const std::string& url);

  bool initWithAttributeMap(const RichAttributeMap& attributes) override;
  virtual TouchCallBack getTouchCallBack() const { return m_touchCallBack; }
  virtual std::string getFontName() const { return m_fontName; }
  virtual void setFontName(const std::string& fontName) { m_fontName = fontName; }
  virtual float getFontSize() const { return m_fontSize; }
  virtual void setFontSize(float fontSize) { m_fontSize = fontSize; }
  virtual ccColor4B getTextColor() const { return m_textColor; }
  virtual void setTextColor(const ccColor4B& color) { m_textColor = color; }
  virtual int getOutlineSize() const { return m_outlineSize; }
  virtual void setOutlineSize(int size) { m_outlineSize = size; }
  virtual ccColor4B getOutlineColor() const { return m_outlineColor; }
  virtual void setOutlineColor(const ccColor4B& color) { m_outlineColor = color; }
  virtual bool isFlagged() const { return m_flagged; }
  virtual void setFlagged(bool flagged) { m_flagged = flagged; }
  virtual std::string getLinkUrl() const { return m_linkUrl; }
  virtual ccColor4B getUnderlineColor() const { return m_underlineColor; }
  virtual void setUnderlineColor(const ccColor4B& color) { m_underlineColor = color; }
  virtual int getUnderlineSize() const { return m_underlineSize; }
  virtual void setUnderlineSize(int size) { m_underlineSize = size; }

private:
  TouchCallBack m_touchCallBack;
  std::string m_fontName;
  float m_fontSize = 14.f;
  ccColor4B m_textColor = {255, 255, 255, 255};
  int m_outlineSize = -1;
  ccColor4B m_outlineColor = {0, 0, 0, 255};
  bool m_flagged = false;
  std::string m_linkUrl;
  ccColor4B m_underlineColor = {0, 0, 0, 1};  // black, and used: its alpha is not 0
  int m_underlineSize = 1;
};

class RichElementBreak : public RichElement {
public:
  static RichElementBreak* create();
  RichElementBreak();

  // Kept for scripts; the layout does not read it.
  bool init(float value);
  float getValue() const { return m_value; }

private:
  float m_value = 0.f;
};

class RichElementCustomNode : public RichElement {
public:
  // Holds (retains) the node; null holds nothing.
  static RichElementCustomNode* create(CCNode* node);
  RichElementCustomNode();
  ~RichElementCustomNode() override;

  bool init(CCNode* node);
  CCNode* getCustomNode() const { return m_node; }

private:
  CCNode* m_node = nullptr;
};

}  // namespace ui
}  // namespace cocos2d
