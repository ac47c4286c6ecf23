// The rich-text widget: an ordered list of rich elements laid out as rows of display nodes
// (rich labels, sprites, custom nodes), either wrapped into the width of its size or, when it
// adapts to its content, at their natural width. It is made from code or from a small markup
// (font, u, a, img, br tags), and tells its listeners when a link is pressed, clicked or
// hovered.
#pragma once

#include <string>
#include <vector>

#include "engine/core/platform/CCSAXParser.h"
#include "engine/ui/Widget.h"

namespace cocos2d {

class CCArray;

namespace ui {

class RichElement;
class RichLabel;

// Told about the links of a rich text. Not owned by the rich text: a listener removes itself
// before it goes away.
class iRichTextCallBack {
public:
  virtual void onRichElementLinkClick(std::string url) = 0;
  virtual void onStateChangedToHoverIn() {}
  virtual void onStateChangedToHoverOut() {}
  virtual void onStateChangedToPress() {}

protected:
  ~iRichTextCallBack() = default;
};

class RichText : public Widget, public CCSAXDelegator {
public:
  static RichText* create();
  // A rich text of the markup: size (0, 0) adapts to the content, any other wraps at its
  // width. The number is not used.
  static RichText* createWithString(const std::string& markup, int unused, const CCSize& size);
  RichText();
  ~RichText() override;

  // Appends the parsed elements to those the rich text holds.
  bool initWithString(const std::string& markup, int unused, const CCSize& size);
  void parseMarkup(const std::string& markup);

  // Lays out at once.
  void pushBackElement(RichElement* element);
  // Before the position (0 to the count); no layout until the next formatText. An index
  // outside the list changes nothing.
  void insertElement(RichElement* element, int index);
  void removeElement(int index);
  // Every occurrence.
  void removeElement(RichElement* element);
  void removeAllElements();
  const std::vector<RichElement*>& getElements() const { return m_elements; }

  // 0 left, 1 centre, 2 right; vertical 0 top, 1 middle, 2 bottom. Used from the next layout.
  void setAlignment(int horizontal, int vertical);
  void setVerticalSpace(float space) { m_verticalSpace = space; }
  // Lays out when the elements changed since the last layout.
  void formatText();
  bool isFormatDirty() const { return m_formatDirty; }
  // The display nodes of the last layout, row by row.
  const std::vector<std::vector<CCNode*>>& getRows() const { return m_rows; }
  CCNode* getContainer() const { return m_container; }

  void addListener(iRichTextCallBack* listener);
  void removeListener(iRichTextCallBack* listener);

  // The size of what the last layout placed (the node's own content size is the widget's).
  const CCSize& getContentSize() const override;
  void setPosition(const CCPoint& position) override;
  using Widget::setPosition;
  void setAnchorPoint(const CCPoint& anchor) override;
  void visit() override;
  bool onTouchBegan(CCTouch* touch, CCEvent* event) override;
  void onTouchEnded(CCTouch* touch, CCEvent* event, int button) override;
  using Widget::onTouchEnded;
  bool onTouchHover(CCTouch* touch, CCEvent* event) override;
  void ignoreContentAdaptWithSize(bool ignore) override;

  void startElement(void* ctx, const char* name, const char** atts) override;
  void endElement(void* ctx, const char* name) override;
  void textHandler(void* ctx, const char* s, int len) override;

  std::string getDescription() const override { return "RichText"; }

protected:
  void initRenderer() override;
  const CCSize& getContentSizeForAdapt() const override;

private:
  // A run of text or a link's run, as the layout places it.
  struct Run;

  void layoutAdapting();
  void layoutWrapping();
  void placeRows();
  void addNewRow();
  void pushToRow(CCNode* node);
  void placeTextRun(const Run& run, std::string text);
  void placeNode(CCNode* node);
  RichLabel* makeLabel(const Run& run, const std::string& text);
  void styleLabel(RichLabel* label, const Run& run) const;
  void clearRows();
  void removeDisplayNodes();
  void setUnderConstruction(RichElement* element);

  bool isLinkLabel(CCNode* node) const;
  template <typename Fn>
  void forEachLinkLabel(Fn fn) const;
  template <typename Fn>
  void notify(Fn fn);
  unsigned int linkLabelsWithIndex(int index) const;
  void dispatchLinkClick(int index);

  bool m_formatDirty = true;
  std::vector<RichElement*> m_elements;        // retained
  std::vector<std::vector<CCNode*>> m_rows;    // retained
  RichElement* m_underConstruction = nullptr;  // retained, during a parse
  float m_leftSpaceWidth = 0.f;
  float m_verticalSpace = 0.f;
  CCNode* m_container = nullptr;       // a child
  CCArray* m_pressedLabels = nullptr;  // retained
  CCArray* m_hoveredLabels = nullptr;  // retained
  std::vector<iRichTextCallBack*> m_listeners;
  int m_horizontalAlignment = 1;
  int m_verticalAlignment = 1;
};

}  // namespace ui
}  // namespace cocos2d
