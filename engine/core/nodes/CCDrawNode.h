// A node that keeps a list of simple shapes to draw (dots, segments, polygons), and the
// immediate line drawing helpers, whose state headless tests read.
#pragma once

#include <vector>

#include "engine/core/base/ccTypes.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {

class CCDrawNode : public CCNode {
public:
  struct Shape {
    enum Kind { kDot, kSegment, kPolygon } kind;
    std::vector<CCPoint> points;
    float radius;  // dot radius, segment half width, polygon border width
    ccColor4F fill;
    ccColor4F border;
  };

  static CCDrawNode* create();

  void drawDot(const CCPoint& position, float radius, const ccColor4F& color);
  void drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color);
  void drawPolygon(const CCPoint* vertices, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                   const ccColor4F& borderColor);
  void clear() { m_shapes.clear(); }
  const std::vector<Shape>& getShapes() const { return m_shapes; }
  void draw() override;

private:
  std::vector<Shape> m_shapes;
};

// Immediate drawing state: the current colour and line width, and the lines drawn so far.
struct ccDrawState {
  ccColor4F color;
  float lineWidth;
  unsigned int linesDrawn;
  CCPoint lastFrom, lastTo;
};
const ccDrawState& ccGetDrawState();
void ccDrawResetState();
void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void ccDrawColor4F(float r, float g, float b, float a);
void ccLineWidth(float width);
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);

}  // namespace cocos2d
