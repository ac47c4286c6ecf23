// Draw nodes and immediate line drawing.
#include "engine/core/nodes/CCDrawNode.h"

#include "engine/core/render/CCRenderer.h"

namespace cocos2d {

namespace {
// Draw nodes record dots, segments and polygons in m_shapes in call order, while the free
// functions draw lines at once from one state shared by the whole program. Colour and width set
// there stay in force for later ccDrawLine() calls until changed or reset.
ccDrawState& drawState() {
  static ccDrawState state{ccColor4F{1, 1, 1, 1}, 1.f, 0, CCPoint(), CCPoint()};
  return state;
}
}  // namespace

CCDrawNode* CCDrawNode::create() {
  CCDrawNode* node = new CCDrawNode();
  node->autorelease();
  return node;
}

void CCDrawNode::drawDot(const CCPoint& position, float radius, const ccColor4F& color) {
  m_shapes.push_back(Shape{Shape::kDot, {position}, radius, color, color});
}

void CCDrawNode::drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color) {
  m_shapes.push_back(Shape{Shape::kSegment, {from, to}, radius, color, color});
}

// The vertices are copied, so the caller's array need not outlive the call. The border width goes
// in the slot that holds the radius of dots and segments.
void CCDrawNode::drawPolygon(const CCPoint* vertices, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                             const ccColor4F& borderColor) {
  if (!vertices || count == 0) return;
  m_shapes.push_back(
      Shape{Shape::kPolygon, std::vector<CCPoint>(vertices, vertices + count), borderWidth, fillColor, borderColor});
}

const ccDrawState& ccGetDrawState() { return drawState(); }

// Besides colour and width, this also clears the line count and the last end points.
void ccDrawResetState() { drawState() = ccDrawState{ccColor4F{1, 1, 1, 1}, 1.f, 0, CCPoint(), CCPoint()}; }

void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { drawState().color = ccc4FFromccc4B(ccc4(r, g, b, a)); }

void ccDrawColor4F(float r, float g, float b, float a) { drawState().color = ccColor4F{r, g, b, a}; }

void ccLineWidth(float width) { drawState().lineWidth = width; }

// The count and end points are recorded before the line goes to the renderer, so ccGetDrawState()
// reports the latest request.
void ccDrawLine(const CCPoint& origin, const CCPoint& destination) {
  ccDrawState& state = drawState();
  ++state.linesDrawn;
  state.lastFrom = origin;
  state.lastTo = destination;
  render::drawLine(origin, destination, state.color, state.lineWidth);
}

}  // namespace cocos2d
