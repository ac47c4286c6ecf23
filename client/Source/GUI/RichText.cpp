// The rich-text widget: element list, layout, links and hover, markup.
#include "Source/GUI/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichLabel.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {
namespace ui {

namespace {

// Truncation towards zero that stays defined for sizes out of the int range.
int truncated(float value) {
  // The test is negated because NaN fails every comparison and so lands here instead of reaching
  // the cast. 2147483520 is 2^31 - 128, the largest float below 2^31, so the cast only sees values
  // an int can hold: 12.9 gives 12, -12.9 gives -12.
  if (!(value > -2147483520.f)) return value != value ? 0 : -2147483647 - 1;  // NaN gives 0
  if (value >= 2147483520.f) return 2147483647;
  return static_cast<int>(value);
}

// The byte at which the N-th character (1-based) of the UTF-8 text begins: characters are
// counted at every byte that does not continue a sequence. The text's end when it has fewer.
size_t characterStart(const std::string& text, int n) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes have the top bits 10. For a text of one 1-byte, one 2-byte and one 1-byte
    // character, n = 3 gives byte 3, so a cut there never splits a sequence.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++count == n) return i;
  }
  return text.size();
}

// The rich indexes of the labels in a list, in list order.
std::vector<int> richIndexes(const CCArray* labels) {
  std::vector<int> indexes;
  // The indexes are copied out so that callers can go on looping while a listener changes the
  // array.
  for (unsigned int i = 0; i < labels->count(); ++i)
    indexes.push_back(static_cast<RichLabel*>(labels->objectAtIndex(i))->getRichIndex());
  return indexes;
}

}  // namespace

// The style of a text or link run, with the rich index its labels carry.
struct RichText::Run {
  std::string fontName;
  float fontSize;
  GLubyte opacity;
  ccColor4B textColor;
  int outlineSize;
  ccColor4B outlineColor;
  ccColor4B underlineColor;
  int underlineSize;
  int richIndex;

  // The index -1 keeps the labels of plain text out of isLinkLabel, and so out of press, hover and
  // click.
  static Run of(const RichElementText& e) {
    return Run{e.getFontName(),       e.getFontSize(),      e.getOpacity(),
               e.getTextColor(),      e.getOutlineSize(),   e.getOutlineColor(),
               e.getUnderlineColor(), e.getUnderlineSize(), -1};
  }
  // The index is the link's position in m_elements at layout time; dispatchLinkClick uses it to
  // get from a label back to its element.
  static Run of(const RichElementLink& e, int index) {
    return Run{e.getFontName(),       e.getFontSize(),      e.getOpacity(),
               e.getTextColor(),      e.getOutlineSize(),   e.getOutlineColor(),
               e.getUnderlineColor(), e.getUnderlineSize(), index};
  }
};

// --- life

RichText* RichText::create() {
  return ccCreateAutoreleased<RichText>([](RichText* r) { return r->init(); });
}

RichText* RichText::createWithString(const std::string& markup, int unused, const CCSize& size) {
  return ccCreateAutoreleased<RichText>([&](RichText* r) { return r->initWithString(markup, unused, size); });
}

RichText::RichText() = default;

RichText::~RichText() {
  if (m_pressedLabels) {
    m_pressedLabels->removeAllObjects();
    m_pressedLabels->release();
  }
  // Hover-out goes out once for each label still hovered, so that listeners can undo their hover
  // state. This has to come before m_listeners is cleared, or nobody would be told.
  if (m_hoveredLabels) {
    for (unsigned int i = 0; i < m_hoveredLabels->count(); ++i) {
      static_cast<RichLabel*>(m_hoveredLabels->objectAtIndex(i))->setHovered(false);
      notify([](iRichTextCallBack* l) { l->onStateChangedToHoverOut(); });
    }
    m_hoveredLabels->removeAllObjects();
    m_hoveredLabels->release();
  }
  m_listeners.clear();
  CC_SAFE_RELEASE(m_underConstruction);
  for (RichElement* element : m_elements) element->release();
  // The container is still there at this point, since the base class destructors run after this
  // body.
  removeDisplayNodes();
}

void RichText::initRenderer() {
  // The guards here and below let a second call keep the container and the arrays that exist.
  if (!m_container) {
    m_container = CCNode::create();
    // Drawn over the widget's own box, from its lower-left corner.
    addRenderer(m_container, 0);
  }
  setAnchorPoint(CCPointZero);
  setTouchEnabled(true);
  setEnabled(true);
  if (!m_pressedLabels) {
    m_pressedLabels = CCArray::create();
    // create() returns an autoreleased array; without the retain the pointer would dangle after
    // the current pool is drained.
    m_pressedLabels->retain();
  }
  if (!m_hoveredLabels) {
    m_hoveredLabels = CCArray::create();
    m_hoveredLabels->retain();
  }
}

// --- the element list

void RichText::pushBackElement(RichElement* element) {
  if (!element) return;
  // The list holds one reference per entry, given back by the removals and the destructor. Without
  // a container formatText does nothing, and the dirty mark stays set for a later call.
  element->retain();
  m_elements.push_back(element);
  m_formatDirty = true;
  formatText();
}

void RichText::insertElement(RichElement* element, int index) {
  // An index equal to the count is allowed and appends: with 3 elements 3 is valid, 4 is ignored.
  if (!element || index < 0 || static_cast<size_t>(index) > m_elements.size()) return;
  element->retain();
  m_elements.insert(m_elements.begin() + index, element);
  m_formatDirty = true;
}

void RichText::removeElement(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_elements.size()) return;
  RichElement* element = m_elements[static_cast<size_t>(index)];
  m_elements.erase(m_elements.begin() + index);
  // Released only after the erase, so the list never holds a pointer to a freed element.
  element->release();
  m_formatDirty = true;
}

void RichText::removeElement(RichElement* element) {
  const auto first = std::remove(m_elements.begin(), m_elements.end(), element);
  const auto count = m_elements.end() - first;
  m_elements.erase(first, m_elements.end());
  // One release for each entry removed, as each was retained on its own. The pointer is only
  // compared before this loop, and a pointer that is not in the list gives a count of 0 and is
  // never dereferenced.
  for (auto i = count; i > 0; --i) element->release();
  m_formatDirty = true;
}

void RichText::removeAllElements() {
  std::vector<RichElement*> elements;
  // The swap empties the member before any element is released. Unlike removeElement, which leaves
  // the old rows on display until the next layout, this also takes the display nodes away at once.
  elements.swap(m_elements);
  for (RichElement* element : elements) element->release();
  removeDisplayNodes();
  m_formatDirty = true;
}

void RichText::setAlignment(int horizontal, int vertical) {
  m_horizontalAlignment = horizontal;
  m_verticalAlignment = vertical;
}

// --- widget operations

const CCSize& RichText::getContentSize() const {
  // Until initRenderer has made the container, the node's own size is the answer.
  return m_container ? m_container->getContentSize() : CCNode::getContentSize();
}

const CCSize& RichText::getContentSizeForAdapt() const { return getContentSize(); }

void RichText::setPosition(const CCPoint& position) { Widget::setPosition(position); }

void RichText::setAnchorPoint(const CCPoint& anchor) { CCNode::setAnchorPoint(anchor); }

void RichText::visit() {
  // A disabled rich text is neither laid out nor drawn. For an enabled one the layout comes first,
  // which is how changes by insertElement and removeElement reach the screen.
  if (!m_bEnabled) return;
  formatText();
  Widget::visit();
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
  // Setting the same mode again keeps the current layout; a real change needs new rows, since the
  // two modes break lines differently.
  if (ignore == m_bIgnoreSize) return;
  m_formatDirty = true;
  Widget::ignoreContentAdaptWithSize(ignore);
}

// --- layout

// Takes the nodes of the rows out of the container (a custom node that lives elsewhere stays
// where it is) and drops the rows.
void RichText::removeDisplayNodes() {
  // The rows hold their own references, so a node stays valid while it leaves its parent;
  // clearRows then gives those references back.
  for (auto& row : m_rows)
    for (CCNode* node : row)
      if (node->getParent() == m_container) node->removeFromParent();
  clearRows();
}

void RichText::clearRows() {
  for (auto& row : m_rows)
    for (CCNode* node : row) node->release();
  m_rows.clear();
}

void RichText::addNewRow() {
  // Each row starts with the full width of the custom size; placeTextRun and placeNode take from
  // it what they place.
  m_leftSpaceWidth = m_customSize.width;
  m_rows.emplace_back();
}

void RichText::pushToRow(CCNode* node) {
  // Balanced by the release in clearRows. A row must exist before this is called, which is why
  // both layouts begin with addNewRow.
  node->retain();
  m_rows.back().push_back(node);
}

void RichText::formatText() {
  if (!m_formatDirty || !m_container) return;
  // The nodes leave the container before the rows let go of them, and both happen before new nodes
  // are made, so a custom node can be added again as a child.
  m_container->removeAllChildren();
  clearRows();
  if (m_bIgnoreSize)
    layoutAdapting();
  else
    layoutWrapping();
  placeRows();
  m_formatDirty = false;
}

RichLabel* RichText::makeLabel(const Run& run, const std::string& text) {
  return RichLabel::createLabel(text, run.fontName, run.fontSize, run.richIndex, CCSizeZero);
}

// Opacity, colour and underline of a run's label.
void RichText::styleLabel(RichLabel* label, const Run& run) const {
  // The outline is not set here, because placeTextRun has already set it before measuring.
  label->setOpacity(run.opacity);
  label->setTextColor(run.textColor);
  // An underline colour with alpha 0 counts as not given, and the text colour takes its place.
  if (run.underlineSize > 0)
    label->enableUnderLine(run.underlineColor.a != 0 ? run.underlineColor : run.textColor, run.underlineSize);
}

// No width is looked at here: only a break element starts another row, however long a row gets.
void RichText::layoutAdapting() {
  addNewRow();
  for (size_t i = 0; i < m_elements.size(); ++i) {
    RichElement* element = m_elements[i];
    switch (element->getType()) {
      case RICH_TEXT:
      case RICH_LINK: {
        Run run;
        if (auto* text = dynamic_cast<RichElementText*>(element))
          run = Run::of(*text);
        else if (auto* link = dynamic_cast<RichElementLink*>(element))
          run = Run::of(*link, static_cast<int>(i));
        else
          break;
        RichLabel* label = makeLabel(run, element->getText());
        // A label that could not be made leaves no gap; the elements after it move up.
        if (!label) break;
        label->setOpacity(run.opacity);
        label->setTextColor(run.textColor);
        if (run.outlineSize > 0) label->enableOutline(run.outlineColor, run.outlineSize);
        if (run.underlineSize > 0)
          label->enableUnderLine(run.underlineColor.a != 0 ? run.underlineColor : run.textColor, run.underlineSize);
        pushToRow(label);
        break;
      }
      case RICH_IMAGE:
        if (auto* image = dynamic_cast<RichElementImage*>(element)) {
          // An image that cannot be loaded is left out of the row.
          if (CCSprite* sprite = CCSprite::create(image->getFilePath().c_str())) {
            sprite->setScale(image->getScale());
            pushToRow(sprite);
          }
        }
        break;
      // Two breaks in succession leave an empty row of height 0, which still counts for the
      // vertical space.
      case RICH_BREAK: addNewRow(); break;
      case RICH_CUSTOM:
        if (auto* custom = dynamic_cast<RichElementCustomNode*>(element))
          if (CCNode* node = custom->getCustomNode()) pushToRow(node);
        break;
    }
  }
}

// Handles the same element types as layoutAdapting, but hands text to placeTextRun and other nodes
// to placeNode, which start new rows when the space runs out.
void RichText::layoutWrapping() {
  addNewRow();
  for (size_t i = 0; i < m_elements.size(); ++i) {
    RichElement* element = m_elements[i];
    switch (element->getType()) {
      case RICH_TEXT:
        if (auto* text = dynamic_cast<RichElementText*>(element)) placeTextRun(Run::of(*text), text->getText());
        break;
      case RICH_LINK:
        if (auto* link = dynamic_cast<RichElementLink*>(element))
          placeTextRun(Run::of(*link, static_cast<int>(i)), link->getText());
        break;
      case RICH_IMAGE:
        if (auto* image = dynamic_cast<RichElementImage*>(element)) {
          if (CCSprite* sprite = CCSprite::create(image->getFilePath().c_str())) {
            sprite->setScale(image->getScale());
            placeNode(sprite);
          }
        }
        break;
      case RICH_BREAK: addNewRow(); break;
      case RICH_CUSTOM:
        if (auto* custom = dynamic_cast<RichElementCustomNode*>(element))
          if (CCNode* node = custom->getCustomNode()) placeNode(node);
        break;
    }
  }
}

// Places the text in the rows, wrapping the rest of what does not fit into new rows. A row
// that is still empty takes at least one character, so that a character wider than the whole
// width cannot make rows without end.
void RichText::placeTextRun(const Run& run, std::string text) {
  // Each pass measures what is left of the text. If three characters of "abcdef" fit, n is 4 and
  // cut is 3: "abc" ends this row and "def" goes round again on a new one. The loop ends because a
  // pass either shortens the text or moves on to an empty row, where at least one character is
  // taken.
  for (;;) {
    RichLabel* whole = makeLabel(run, text);
    if (!whole) return;
    // Set before the measuring, so that the width is taken from the label as it will be shown.
    if (run.outlineSize > 0) whole->enableOutline(run.outlineColor, run.outlineSize);
    int n = whole->getStringLenWithDimensionWidth(m_leftSpaceWidth);
    // On an empty row too narrow for "W", the text "WW" gives n = 1, which is raised to 2: one "W"
    // is placed and the other goes to the next row. For that last "W" cut equals the text's size,
    // so the whole label is used and no empty row is left behind.
    const bool forced = n != -1 && n <= 1 && m_rows.back().empty();
    if (forced) n = 2;  // the first character goes onto the empty row
    const size_t cut = n <= 1 ? 0 : characterStart(text, n);
    if (n == -1 || (forced && cut >= text.size())) {
      styleLabel(whole, run);
      pushToRow(whole);
      // No new row is started here, so the next element continues on the same line in the space
      // that remains.
      m_leftSpaceWidth -= whole->getContentSize().width;
      return;
    }
    if (n > 0) {
      RichLabel* first = makeLabel(run, text.substr(0, cut));
      if (first) {
        first->setOpacity(run.opacity);
        if (run.outlineSize > 0) first->enableOutline(run.outlineColor, run.outlineSize);
        first->setTextColor(run.textColor);
        if (run.underlineSize > 0)
          first->enableUnderLine(run.underlineColor.a != 0 ? run.underlineColor : run.textColor, run.underlineSize);
        pushToRow(first);
      }
    }
    addNewRow();
    // With cut 0, when nothing fitted beside earlier nodes, the text stays whole and is tried
    // again at the full width of the new row.
    text.erase(0, cut);
  }
}

void RichText::placeNode(CCNode* node) {
  const float width = node->getContentSize().width;
  m_leftSpaceWidth -= width;
  // An exact fit stays on the row. With 70 left, a node 80 wide gives -10 and moves to a new row.
  if (m_leftSpaceWidth >= 0) {
    pushToRow(node);
    return;
  }
  // The new row resets the space to the full width, which undoes the subtraction above; that is
  // why the width is taken off again below. A node wider than that is placed all the same and
  // leaves the space negative, so the next node wraps.
  addNewRow();
  pushToRow(node);
  m_leftSpaceWidth -= width;
}

// Works in two passes: the heights are summed first because y grows upwards and the rows are
// placed from the top down. Both modes then set the container's size and m_size before
// onSizeChanged is called.
void RichText::placeRows() {
  std::vector<float> heights;
  float total = 0.f;
  for (const auto& row : m_rows) {
    float height = 0.f;
    // A row is as high as its tallest node after scaling; an empty row has height 0.
    for (CCNode* node : row) height = std::max(height, node->getContentSize().height * node->getScaleY());
    heights.push_back(height);
    total += height;
  }
  // There is one gap fewer than rows: heights 20 and 30 with a space of 5 make 55. Both layouts
  // create at least one row, so the unsigned subtraction cannot wrap round.
  total += m_verticalSpace * static_cast<float>(m_rows.size() - 1);
  const float customWidth = m_customSize.width;
  const float customHeight = m_customSize.height;
  auto startX = [&](const std::vector<CCNode*>& row) {
    int width = 0;
    // The sum is cut to a whole number after each node: two nodes of 10.6 give 10, then 20. A row
    // 40 wide in a width of 100 starts at 30 when centred and at 60 when set to the right; a row
    // wider than that starts at 0.
    for (CCNode* node : row) width = truncated(static_cast<float>(width) + node->getContentSize().width);
    switch (m_horizontalAlignment) {
      case 1: return std::max((customWidth - static_cast<float>(width)) * 0.5f, 0.f);
      case 2: return std::max(customWidth - static_cast<float>(width), 0.f);
      default: return 0.f;
    }
  };

  if (m_bIgnoreSize) {
    float nextY = total;
    float widest = 0.f;
    for (size_t i = 0; i < m_rows.size(); ++i) {
      const float rowHeight = heights[i];
      // From here nextY is the lower edge of the row. With heights 20 and 30 and no vertical
      // space, it starts at 50 and becomes 30, then 0.
      nextY -= rowHeight + m_verticalSpace;
      float x = startX(m_rows[i]);
      float rowWidth = 0.f;
      for (size_t j = 0; j < m_rows[i].size(); ++j) {
        CCNode* node = m_rows[i][j];
        const float nodeHeight = node->getContentSize().height * node->getScaleY();
        float y;
        // In this mode the vertical alignment acts inside the row. y is the node's centre line: a
        // node 10 high in a row of 30 gets 25 at the top, 15 in the middle and 5 at the bottom.
        switch (m_verticalAlignment) {
          case 0: y = rowHeight - nodeHeight * 0.5f; break;
          case 2: y = nodeHeight * 0.5f; break;
          default: y = rowHeight * 0.5f; break;
        }
        // With this anchor x is the node's left edge and y its middle, which the positions here
        // rely on.
        node->setAnchorPoint(CCPoint(0.f, 0.5f));
        node->setPosition(CCPoint(x, y + nextY));
        m_container->addChild(node, 1, static_cast<int>(j));
        const float width = node->getContentSize().width * node->getScaleX();
        x += width;
        rowWidth += width;
      }
      widest = std::max(widest, rowWidth);
    }
    // The container takes the width of the widest row, and m_size follows it, so the widget is as
    // large as its content.
    m_container->setContentSize(CCSize(widest, total));
    m_size = m_container->getContentSize();
  } else {
    float nextY;
    // Here the vertical alignment moves the block of rows as a whole, and nextY is its upper edge.
    // In a height of 100, rows totalling 40 start at 100, 70 or 40 for top, middle and bottom.
    // Rows totalling 140 start at 100, 140 or 100.
    switch (m_verticalAlignment) {
      case 0: nextY = customHeight; break;
      case 1: nextY = std::max(customHeight - total, 0.f) * 0.5f + total; break;
      case 2: nextY = std::min(customHeight, total); break;
      default: nextY = 0.f; break;
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
      const float rowHeight = heights[i];
      nextY -= rowHeight + m_verticalSpace;
      float x = startX(m_rows[i]);
      for (size_t j = 0; j < m_rows[i].size(); ++j) {
        CCNode* node = m_rows[i][j];
        node->setAnchorPoint(CCPoint(0.f, 0.5f));
        // Nodes are centred in their row whatever the vertical alignment is.
        node->setPosition(CCPoint(x, rowHeight * 0.5f + nextY));
        m_container->addChild(node, 1, static_cast<int>(10 * i + j));
        x += node->getContentSize().width;
      }
    }
    m_container->setContentSize(CCSize(m_size.width, total));
    m_size = m_customSize;
  }
  onSizeChanged();
}

// --- links and hover

bool RichText::isLinkLabel(CCNode* node) const {
  auto* label = dynamic_cast<RichLabel*>(node);
  if (!label) return false;
  const int index = label->getRichIndex();
  // The index dates from the last layout and the list may have changed since, so both the range
  // and the element's class are checked again.
  return index >= 0 && static_cast<size_t>(index) < m_elements.size() &&
         dynamic_cast<RichElementLink*>(m_elements[static_cast<size_t>(index)]) != nullptr;
}

// fn returns true to go on and false to stop. The loop runs over the live rows, so fn must not
// cause a new layout; callers count or collect labels here and notify listeners afterwards.
template <typename Fn>
void RichText::forEachLinkLabel(Fn fn) const {
  for (const auto& row : m_rows)
    for (CCNode* node : row)
      if (isLinkLabel(node) && !fn(static_cast<RichLabel*>(node))) return;
}

// Calls every listener in order; one that a call before it removed is skipped.
template <typename Fn>
void RichText::notify(Fn fn) {
  // The loop runs over a copy, so listeners may add or remove during a call. The live list is
  // asked before each call and pointers are only compared, so a listener that removed itself and
  // was destroyed is not touched. One added meanwhile is first called on the next notification.
  const std::vector<iRichTextCallBack*> listeners = m_listeners;
  for (iRichTextCallBack* listener : listeners)
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) fn(listener);
}

void RichText::addListener(iRichTextCallBack* listener) {
  // Refusing duplicates means a listener hears each notification once and a single removal is
  // enough.
  if (!listener || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) return;
  m_listeners.push_back(listener);
}

void RichText::removeListener(iRichTextCallBack* listener) {
  if (!listener) return;
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

// Counted before the listeners run: a listener may lay the rich text out again.
unsigned int RichText::linkLabelsWithIndex(int index) const {
  // A link that was wrapped over three rows has three labels with the same index and gives 3.
  unsigned int count = 0;
  forEachLinkLabel([&count, index](RichLabel* label) {
    if (label->getRichIndex() == index) ++count;
    return true;
  });
  return count;
}

void RichText::dispatchLinkClick(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_elements.size()) return;
  auto* link = dynamic_cast<RichElementLink*>(m_elements[static_cast<size_t>(index)]);
  if (!link) return;
  // The address is copied because a listener may remove the element that holds it while the others
  // are still to be told.
  const std::string url = link->getLinkUrl();
  // A link without an address is clicked silently.
  if (url.empty()) return;
  notify([&url](iRichTextCallBack* l) { l->onRichElementLinkClick(url); });
}

bool RichText::onTouchBegan(CCTouch* touch, CCEvent* event) {
  if (m_elements.empty() || !touch) return false;
  m_bHitted = false;
  // Stops at the first label hit, so one touch adds at most one label to the pressed list. The
  // list keeps its own reference, so the label outlives a new layout until the touch ends.
  forEachLinkLabel([&](RichLabel* label) {
    if (!label->onTouchBegan(touch, event)) return true;
    m_pressedLabels->addObject(label);
    m_bHitted = true;
    return false;
  });
  if (m_pressedLabels->count() == 0) return false;
  retain();  // a listener may remove this rich text
  for (int index : richIndexes(m_pressedLabels)) {
    if (index < 0) continue;
    // Listeners are told once for each label of the pressed link: a link on two rows gives two
    // press calls.
    for (unsigned int n = linkLabelsWithIndex(index); n > 0; --n)
      notify([](iRichTextCallBack* l) { l->onStateChangedToPress(); });
  }
  release();
  return true;
}

void RichText::onTouchEnded(CCTouch* touch, CCEvent* event, int button) {
  (void)button;
  retain();
  // n limits the loop to the labels present at the start; the count is checked again because a
  // listener may cause the list to change between passes.
  for (unsigned int n = m_pressedLabels->count(); n > 0 && m_pressedLabels->count() > 0; --n) {
    RichLabel* label = static_cast<RichLabel*>(m_pressedLabels->objectAtIndex(0));
    // Once out of the array the label may have no other owner, for instance when a listener lays
    // the text out again, yet its index is still needed for the click.
    label->retain();
    m_pressedLabels->removeObjectAtIndex(0);
    // True for a label that carries the press mark from onTouchBegan. Listeners get the press call
    // again here, just before the click.
    if (label->onTouchEnded(touch, event)) {
      notify([](iRichTextCallBack* l) { l->onStateChangedToPress(); });
      dispatchLinkClick(label->getRichIndex());
    }
    label->release();
  }
  m_pressedLabels->removeAllObjects();
  release();
}

bool RichText::onTouchHover(CCTouch* touch, CCEvent* event) {
  (void)event;
  if (!touch) return false;
  const CCPoint location = touch->getLocation();
  retain();
  // The labels are collected and retained first, because the listeners called in the loop below
  // may replace the rows.
  std::vector<RichLabel*> links;
  forEachLinkLabel([&links](RichLabel* label) {
    label->retain();
    links.push_back(label);
    return true;
  });
  for (RichLabel* label : links) {
    const bool hit = label->hitTest(location);
    // The array remembers the hover state between calls, so the two branches below run only when
    // the pointer enters or leaves a label.
    const bool hovered = m_hoveredLabels->containsObject(label);
    if (hit && !hovered) {
      m_hoveredLabels->addObject(label);
      label->setHovered(true);
      notify([](iRichTextCallBack* l) { l->onStateChangedToHoverIn(); });
    } else if (!hit && hovered) {
      label->setHovered(false);
      notify([](iRichTextCallBack* l) { l->onStateChangedToHoverOut(); });
      // Removed after the listeners have run, so during hover-out the label is still in the list.
      m_hoveredLabels->removeObject(label);
    }
  }
  for (RichLabel* label : links) label->release();
  // Runs on each hover event, not only on entry, so listeners must bear repeated hover-in calls.
  // For a link on two rows with the pointer on one of them, entering gives 1 + 2 = 3 calls and
  // each further move gives 2.
  for (int index : richIndexes(m_hoveredLabels))
    for (unsigned int n = linkLabelsWithIndex(index); n > 0; --n)
      notify([](iRichTextCallBack* l) { l->onStateChangedToHoverIn(); });
  release();
  // The hover is never claimed, whether or not a link was hit.
  return false;
}

// --- markup

bool RichText::initWithString(const std::string& markup, int unused, const CCSize& size) {
  (void)unused;
  if (!init()) return false;
  // Only (0, 0) adapts to the content; a size with one side at 0 still wraps.
  if (size.width == 0.f && size.height == 0.f) {
    ignoreContentAdaptWithSize(true);
  } else {
    ignoreContentAdaptWithSize(false);
    setSize(size);
  }
  // Comes after the mode and size are set, because endElement lays out after each element it adds.
  parseMarkup(markup);
  return true;
}

void RichText::parseMarkup(const std::string& markup) {
  // XML allows a single top element, while the markup may hold several side by side. The added tag
  // creates nothing, since startElement ignores names it does not know.
  std::string document = "<root>" + markup + "</root>";
  // Turns the start of a numeric character reference into plain text, so the parser does not
  // decode it: &#65; arrives as ?#65;
  for (size_t at = document.find("&#"); at != std::string::npos; at = document.find("&#", at + 2)) document[at] = '?';
  CCSAXParser parser;
  if (!parser.init("UTF-8")) return;
  parser.setDelegator(this);
  setUnderConstruction(nullptr);
  // strlen ends the document at the first zero byte, should the markup contain one.
  parser.parse(document.c_str(), static_cast<unsigned int>(strlen(document.c_str())));
  // Drops an element that no end tag has completed, so it cannot leak into a later parse.
  setUnderConstruction(nullptr);
}

void RichText::setUnderConstruction(RichElement* element) {
  // The new element is retained before the old one is released, so passing the current element
  // again cannot free it. Null clears the member.
  CC_SAFE_RETAIN(element);
  CC_SAFE_RELEASE(m_underConstruction);
  m_underConstruction = element;
}

void RichText::startElement(void* ctx, const char* name, const char** atts) {
  (void)ctx;
  if (!name) return;
  const std::string tag = name;
  if (tag == "br") {
    if (!dynamic_cast<RichElementBreak*>(m_underConstruction)) setUnderConstruction(RichElementBreak::create());
  } else if (tag == "u" || tag == "font") {
    // An open text element is reused, so nested font and u tags add their attributes to one
    // element. The inner end tag then puts it in the list, and the outer one finds nothing under
    // construction. A tag of another kind replaces the open element.
    if (!dynamic_cast<RichElementText*>(m_underConstruction)) setUnderConstruction(RichElementText::create());
  } else if (tag == "a") {
    if (!dynamic_cast<RichElementLink*>(m_underConstruction)) setUnderConstruction(RichElementLink::create());
  } else if (tag == "img") {
    if (!dynamic_cast<RichElementImage*>(m_underConstruction)) setUnderConstruction(RichElementImage::create());
  } else if (tag != "hr") {
    return;
  }
  // An hr tag creates nothing itself: its attributes go to the element already open, if there is
  // one.
  if (m_underConstruction) m_underConstruction->initWithAttributes(atts);
}

void RichText::textHandler(void* ctx, const char* s, int len) {
  (void)ctx, (void)len;
  if (!s) return;
  // Text outside a text or link element is ignored. The string is read up to its terminating zero,
  // as the length is not used.
  if (dynamic_cast<RichElementText*>(m_underConstruction) || dynamic_cast<RichElementLink*>(m_underConstruction))
    m_underConstruction->setText(s);
}

void RichText::endElement(void* ctx, const char* name) {
  (void)ctx, (void)name;
  // The name is not looked at: whichever end tag comes first completes the open element, and end
  // tags with nothing open, such as that of the added root, do nothing.
  if (!m_underConstruction) return;
  // This reference belongs to the list; the one held by m_underConstruction is given back
  // separately below.
  m_underConstruction->retain();
  m_elements.push_back(m_underConstruction);
  m_formatDirty = true;
  formatText();
  setUnderConstruction(nullptr);
}

}  // namespace ui
}  // namespace cocos2d
