// How a layout places a child: margins, and the gravity of a linear layout or the
// alignment (to the parent or to a named sibling) of a relative layout.
#pragma once

#include <string>

#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {

struct Margin {
  float left = 0, top = 0, right = 0, bottom = 0;
  Margin() = default;
  Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
  bool operator==(const Margin& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

enum LinearGravity {
  LINEAR_GRAVITY_NONE = 0,
  LINEAR_GRAVITY_LEFT,
  LINEAR_GRAVITY_TOP,
  LINEAR_GRAVITY_RIGHT,
  LINEAR_GRAVITY_BOTTOM,
  LINEAR_GRAVITY_CENTER_VERTICAL,
  LINEAR_GRAVITY_CENTER_HORIZONTAL,
};

enum RelativeAlign {
  RELATIVE_ALIGN_NONE = 0,
  RELATIVE_ALIGN_PARENT_TOP_LEFT,
  RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL,
  RELATIVE_ALIGN_PARENT_TOP_RIGHT,
  RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL,
  RELATIVE_CENTER_IN_PARENT,
  RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL,
  RELATIVE_ALIGN_PARENT_LEFT_BOTTOM,
  RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL,
  RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM,
  RELATIVE_LOCATION_ABOVE_LEFTALIGN,
  RELATIVE_LOCATION_ABOVE_CENTER,
  RELATIVE_LOCATION_ABOVE_RIGHTALIGN,
  RELATIVE_LOCATION_LEFT_OF_TOPALIGN,
  RELATIVE_LOCATION_LEFT_OF_CENTER,
  RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN,
  RELATIVE_LOCATION_RIGHT_OF_TOPALIGN,
  RELATIVE_LOCATION_RIGHT_OF_CENTER,
  RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN,
  RELATIVE_LOCATION_BELOW_LEFTALIGN,
  RELATIVE_LOCATION_BELOW_CENTER,
  RELATIVE_LOCATION_BELOW_RIGHTALIGN,
};

class LayoutParameter : public CCObject {
public:
  static LayoutParameter* create();
  void setMargin(const Margin& margin) { m_margin = margin; }
  const Margin& getMargin() const { return m_margin; }
  LayoutParameterType getLayoutType() const { return m_eType; }
  LayoutParameter* clone() const;

protected:
  virtual LayoutParameter* make() const { return new LayoutParameter(); }
  virtual void copyFrom(const LayoutParameter& other) { m_margin = other.m_margin; }

  Margin m_margin;
  LayoutParameterType m_eType = LAYOUT_PARAMETER_NONE;
};

class LinearLayoutParameter : public LayoutParameter {
public:
  static LinearLayoutParameter* create();
  LinearLayoutParameter() { m_eType = LAYOUT_PARAMETER_LINEAR; }
  void setGravity(LinearGravity gravity) { m_eGravity = gravity; }
  LinearGravity getGravity() const { return m_eGravity; }

protected:
  LayoutParameter* make() const override { return new LinearLayoutParameter(); }
  void copyFrom(const LayoutParameter& other) override;

private:
  LinearGravity m_eGravity = LINEAR_GRAVITY_NONE;
};

class RelativeLayoutParameter : public LayoutParameter {
public:
  static RelativeLayoutParameter* create();
  RelativeLayoutParameter() { m_eType = LAYOUT_PARAMETER_RELATIVE; }
  void setAlign(RelativeAlign align) { m_eAlign = align; }
  RelativeAlign getAlign() const { return m_eAlign; }
  // The sibling this one is placed against, by its relative name.
  void setRelativeToWidgetName(const char* name) { m_relativeWidgetName = name ? name : ""; }
  const std::string& getRelativeToWidgetName() const { return m_relativeWidgetName; }
  // This child's name among its siblings.
  void setRelativeName(const char* name) { m_relativeLayoutName = name ? name : ""; }
  const std::string& getRelativeName() const { return m_relativeLayoutName; }

protected:
  LayoutParameter* make() const override { return new RelativeLayoutParameter(); }
  void copyFrom(const LayoutParameter& other) override;

private:
  RelativeAlign m_eAlign = RELATIVE_ALIGN_NONE;
  std::string m_relativeWidgetName;
  std::string m_relativeLayoutName;
};

}  // namespace ui
}  // namespace cocos2d
