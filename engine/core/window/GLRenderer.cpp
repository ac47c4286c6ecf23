// The OpenGL ES 2 renderer.
#include "engine/core/window/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>

#include "engine/core/base/CCLog.h"
#include "engine/core/textures/CCTexture2D.h"

namespace cocos2d {

namespace {

// Batches triangles and draws them with OpenGL ES 2, either at once or from a record of the frame.
// Between beginFrame and endFrame the public draw, stencil and target methods store a Call while
// recording() holds, and otherwise go on to the live and emit methods. endFrame compares the
// record with the one on screen and then skips the frame, redraws changed boxes in a kept picture,
// or has drawRecord replay it whole. Drawing is accepted only on the thread that built the
// renderer; other threads reach just the locked list of deleted textures.
const size_t kStencilLevels = 8;  // the stencil buffer's bits

const char kVertexShader[] =
    "attribute vec2 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_uv;\n"
    "uniform vec4 u_projection;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);\n"
    "  v_color = a_color;\n"
    "  v_uv = a_uv;\n"
    "}\n";

// One fragment shader per kind of draw, so an ordinary draw pays for nothing it does not use:
// plain colour reads no texture; a textured draw is texture times colour; only a stencil mark
// with an alpha threshold drops pixels (at or below the threshold: a stencil's transparent
// parts), and only a masked draw reads the mask (unit 1) and fades by an overall alpha
// (straight alpha: the colour stays).
const char kColourShader[] =
    "precision mediump float;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "  gl_FragColor = v_color;\n"
    "}\n";

const char kTextureShader[] =
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(u_texture, v_uv) * v_color;\n"
    "}\n";

// A discarded pixel does not reach the stencil operation, so it leaves the level's bit clear. With
// a threshold of 0.5, an alpha of 0.5 is dropped and one of 0.51 marks the stencil.
const char kAlphaTestShader[] =
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "uniform float u_alphaTest;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "  vec4 c = texture2D(u_texture, v_uv) * v_color;\n"
    "  if (c.a <= u_alphaTest) discard;\n"
    "  gl_FragColor = c;\n"
    "}\n";

// A masked draw while a stencil is marked keeps the threshold too.
const char kMaskedShader[] =
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "uniform sampler2D u_mask;\n"
    "uniform float u_maskAlpha;\n"
    "uniform float u_alphaTest;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "  vec4 c = texture2D(u_texture, v_uv) * v_color;\n"
    "  c.a *= texture2D(u_mask, v_uv).a * u_maskAlpha;\n"
    "  if (c.a <= u_alphaTest) discard;\n"
    "  gl_FragColor = c;\n"
    "}\n";

// Indexed by ProgramKind in buildProgram, so the order here has to follow that enumeration.
const char* const kFragmentShaders[] = {kColourShader, kTextureShader, kAlphaTestShader, kMaskedShader};

// Every program takes its vertices at the same places.
const GLuint kPositionAt = 0, kColorAt = 1, kUVAt = 2;

// Textures deleted on any thread wait here for the renderer's thread.
std::mutex g_deletedMutex;
// Guarded by g_deletedMutex. Holds the textures' unique ids rather than GL names, because the name
// of a copy is known only to the renderer's map.
std::vector<uint64_t> g_deleted;
// The renderer whose init last installed the delete hook; a destructor removes the hook only while
// it is still its own.
CGLRenderer* g_owner = nullptr;

// Runs on whichever thread deletes the texture, where the GL context may not be current, so it
// only notes the id. beginFrame frees the GL copy later through deleteQueuedTextures.
void onTextureDeleted(uint64_t id) {
  std::lock_guard<std::mutex> lock(g_deletedMutex);
  g_deleted.push_back(id);
}

// Returns 0 after logging and deleting a shader that fails, and callers test for that 0. The
// logged text is cut to 511 characters.
GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    CCLog("GL renderer: shader does not compile: %s", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

CGLRenderer::CGLRenderer() : m_owner(std::this_thread::get_id()) {}

// The hook goes first, so later texture deletions no longer queue ids for a renderer that is going
// away. The GL objects are deleted only after a completed init, and need the context to be current
// here.
CGLRenderer::~CGLRenderer() {
  if (g_owner == this) {
    CCTexture2D::setDeleteHook(nullptr);
    g_owner = nullptr;
    std::lock_guard<std::mutex> lock(g_deletedMutex);
    g_deleted.clear();
  }
  if (!m_bReady) return;
  for (auto& entry : m_textures)
    if (entry.second.name) glDeleteTextures(1, &entry.second.name);
  for (Target& target : m_targets) deleteTarget(&target);
  deleteTarget(&m_canvas.picture);
  glDeleteTextures(1, &m_white);
  glDeleteBuffers(1, &m_buffer);
  for (Program& program : m_programs)
    if (program.name) glDeleteProgram(program.name);
}

// Links one fragment shader with the shared vertex shader, which stays owned by init and is
// deleted there after the last program. A uniform that a shader lacks gets location -1, which is
// why the samplers here and the threshold in flush are tested before they are set.
bool CGLRenderer::buildProgram(ProgramKind kind, unsigned int vertexShader) {
  GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShaders[kind]);
  if (!fs) return false;
  Program& program = m_programs[kind];
  program.name = glCreateProgram();
  glAttachShader(program.name, vertexShader);
  glAttachShader(program.name, fs);
  // Attribute places take effect at linking, so they are bound before glLinkProgram. drawArrays
  // can then use one vertex layout for all programs.
  glBindAttribLocation(program.name, kPositionAt, "a_position");
  glBindAttribLocation(program.name, kColorAt, "a_color");
  glBindAttribLocation(program.name, kUVAt, "a_uv");
  glLinkProgram(program.name);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
  if (!linked) {
    CCLog("GL renderer: shaders do not link");
    return false;
  }
  program.projection = glGetUniformLocation(program.name, "u_projection");
  program.alphaTest = glGetUniformLocation(program.name, "u_alphaTest");
  program.maskAlpha = glGetUniformLocation(program.name, "u_maskAlpha");
  // The samplers never change units: the picture on 0, the mask on 1.
  glUseProgram(program.name);
  const GLint texture = glGetUniformLocation(program.name, "u_texture");
  if (texture >= 0) glUniform1i(texture, 0);
  const GLint mask = glGetUniformLocation(program.name, "u_mask");
  if (mask >= 0) glUniform1i(mask, 1);
  return true;
}

// Uniforms belong to a program, so a new projection is sent late: applyView raises m_viewSerial
// and each program catches up when it is next used. With the serial at 7 and a program's at 5, the
// projection is sent once and the program moves to 7; further draws in that view send nothing.
CGLRenderer::Program& CGLRenderer::useProgram(ProgramKind kind) {
  Program& program = m_programs[kind];
  if (m_currentProgram != kind) {
    glUseProgram(program.name);
    m_currentProgram = kind;
    ++m_uSwitches;
  }
  if (program.viewSerial != m_viewSerial) {
    glUniform4fv(program.projection, 1, m_view.projection);
    program.viewSerial = m_viewSerial;
  }
  return program;
}

// Call it on the thread that constructed the renderer, with the GL context current, because
// drawing is later accepted only there. m_bReady turns true as the last step, and until then
// onOwnThread refuses the public methods.
bool CGLRenderer::init() {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  if (!vs) return false;
  bool built = true;
  for (int kind = 0; kind < kProgramKinds && built; ++kind) built = buildProgram(static_cast<ProgramKind>(kind), vs);
  glDeleteShader(vs);
  if (!built) return false;
  glGenBuffers(1, &m_buffer);
  // Plain colour samples one white pixel.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_white);
  glBindTexture(GL_TEXTURE_2D, m_white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (glGetError() != GL_NO_ERROR) {
    CCLog("GL renderer: set-up failed");
    return false;
  }
  CCTexture2D::setDeleteHook(&onTextureDeleted);
  g_owner = this;
  m_bReady = true;
  return true;
}

// The gate at the start of the public methods. A call from a foreign thread is logged once per
// process, while a renderer that is not ready refuses without a word.
bool CGLRenderer::onOwnThread() {
  if (m_bReady && std::this_thread::get_id() == m_owner) return true;
  static bool s_logged = false;
  if (m_bReady && !s_logged) {
    s_logged = true;
    CCLog("GL renderer: drawing from a thread other than the main thread is ignored");
  }
  return false;
}

// Puts m_view into force after it was replaced. A batch does not remember its view, so triangles
// gathered under the old one have to be flushed before m_view changes.
void CGLRenderer::applyView() {
  glBindFramebuffer(GL_FRAMEBUFFER, m_view.framebuffer);
  glViewport(m_view.viewport[0], m_view.viewport[1], m_view.viewport[2], m_view.viewport[3]);
  // Each program takes the new projection when it next draws.
  ++m_viewSerial;
  applyStencilFunc();
}

// Chooses among three modes: `recorded` keeps the calls until somebody asks for the frame,
// m_bSkipUnchanged keeps them for endFrame to judge, and otherwise drawing goes straight to GL. In
// the first two modes the picture on screen is not cleared yet.
void CGLRenderer::beginFrame(int frameWidth, int frameHeight, const CCRect& viewport, const CCSize& worldSize,
                             bool recorded) {
  if (!onOwnThread()) return;
  m_record = Record::kNone;
  m_calls.clear();
  m_recordedVertices.clear();
  m_recordedPixels.clear();
  m_recordedNames.clear();
  // Comes after the old record is dropped, so no call still to be replayed names a texture that is
  // deleted here.
  deleteQueuedTextures();
  m_frameWidth = frameWidth;
  m_frameHeight = frameHeight;
  m_frameViewport = viewport;
  m_frameWorld = worldSize;
  m_bUploaded = false;
  m_bComparing = !recorded && m_bSkipUnchanged;
  if (recorded || m_bComparing) {
    m_uDrawCalls = 0;
    m_batch.clear();
    m_record = Record::kRecording;
    return;
  }
  // A frame drawn directly leaves no record, so the next comparison finds nothing to match and
  // that frame is drawn whole.
  m_bHaveShown = false;
  clearFrame();
}

// Sets the GL state for a drawn frame, or for each changed part of one. `resetCounts` is true for
// the first part only, so the counters add up over the parts.
void CGLRenderer::clearFrame(bool resetCounts) {
  const CCRect& viewport = m_frameViewport;
  const CCSize& worldSize = m_frameWorld;
  if (resetCounts) {
    m_uDrawCalls = 0;
    m_uSwitches = 0;
    m_uCovered = 0;
  }
  // Matches no program, so the next draw binds its program again whatever is current.
  m_currentProgram = -1;
  m_batch.clear();
  m_view = View{};
  // A frame drawn whole goes straight to the window, and the kept picture no longer holds it.
  m_view.framebuffer = m_bToCanvas ? m_canvas.picture.framebuffer : 0;
  if (!m_bToCanvas) m_canvas.fresh = false;
  m_view.viewport[0] = static_cast<int>(viewport.origin.x);
  m_view.viewport[1] = static_cast<int>(viewport.origin.y);
  // Sizes are rounded to the nearest pixel, so 719.6 becomes 720, while the origin above is cut
  // towards zero.
  m_view.viewport[2] = static_cast<int>(viewport.size.width + 0.5f);
  m_view.viewport[3] = static_cast<int>(viewport.size.height + 0.5f);
  m_view.worldWidth = worldSize.width > 0 ? worldSize.width : 1.f;
  m_view.worldHeight = worldSize.height > 0 ? worldSize.height : 1.f;
  // Maps world points to clip space as x * 2 / width - 1: in a world 960 wide, 0 lands at -1, 480
  // at 0 and 960 at 1. A world size of zero was replaced by 1 above, so the division is defined.
  m_view.projection[0] = 2.f / m_view.worldWidth;
  m_view.projection[1] = 2.f / m_view.worldHeight;
  m_view.projection[2] = -1.f;
  m_view.projection[3] = -1.f;
  glBindFramebuffer(GL_FRAMEBUFFER, m_view.framebuffer);
  glViewport(0, 0, m_frameWidth, m_frameHeight);
  // The scissor holds the clear and every draw of a frame drawn again in part.
  if (m_bToCanvas) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(m_scissor[0], m_scissor[1], m_scissor[2], m_scissor[3]);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glDisable(GL_STENCIL_TEST);
  // glClear obeys the colour and stencil write masks, which a clipping may have left closed.
  // Without opening them, old pixels or stencil bits would survive the clear.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_BLEND);
  m_bBlending = true;
  applyView();
}

// Returns true only when this call finished drawing the frame; a frame recorded for later turns
// pending and gives false, as does one that needs no drawing. If something forced the record to be
// drawn partway through the frame, recording() is false by now and just the last batch is left to
// flush. m_bHaveShown then stays false, so the following frame is drawn whole.
bool CGLRenderer::endFrame() {
  if (!onOwnThread()) return false;
  const bool comparing = m_bComparing;
  m_bComparing = false;
  if (recording() && !comparing) {
    m_record = Record::kPending;
    return false;
  }
  if (recording()) {
    if (!m_bForceRedraw && sameAsShown()) {
      m_record = Record::kNone;
      ++m_uFramesSkipped;
      return false;
    }
    // damagedRects answers false both when the records differ in more than vertices and when the
    // changes take up more than half the frame; either way the frame is drawn whole.
    const bool inPart = !m_bForceRedraw && damagedRects();
    if (inPart && m_damage.empty()) {
      // What changed is hidden: the window shows this frame already, and it is the one on screen.
      m_shownCalls.swap(m_calls);
      m_shownVertices.swap(m_recordedVertices);
      m_record = Record::kNone;
      ++m_uFramesSkipped;
      return false;
    }
    m_bToCanvas = inPart && ensureCanvas();
    // A kept picture that does not hold the frame on screen is drawn whole first.
    if (m_bToCanvas && !m_canvas.fresh) m_damage.assign(1, Box{0, 0, m_frameWidth, m_frameHeight});
    drawRecord();
    m_bHaveShown = true;
    m_shownWidth = m_frameWidth;
    m_shownHeight = m_frameHeight;
    m_shownViewport = m_frameViewport;
    m_shownWorld = m_frameWorld;
  }
  flush();
  m_bForceRedraw = false;
  ++m_uFramesDrawn;
  m_uLastFrameDrawCalls = m_uDrawCalls;
  m_uLastFrameSwitches = m_uSwitches;
  m_uLastFrameCovered = m_uCovered;
  m_uLastFramePixels = static_cast<unsigned long long>(m_frameWidth) * static_cast<unsigned long long>(m_frameHeight);
  // The flush above has to finish the kept picture before it is copied to the window.
  if (m_bToCanvas) {
    present();
    m_bToCanvas = false;
    m_canvas.fresh = true;
    ++m_uFramesPartly;
    m_uLastFramePixels = 0;
    for (const Box& box : m_damage)
      m_uLastFramePixels += static_cast<unsigned long long>(box[2]) * static_cast<unsigned long long>(box[3]);
  }
  return true;
}

// Makes the kept picture, or makes it anew when the frame size changed. A new picture is not
// fresh, which leads endFrame to mark the whole frame as damaged. A failure is remembered, so it
// is logged once and not tried again for each frame.
bool CGLRenderer::ensureCanvas() {
  if (m_canvas.failed) return false;
  Target& picture = m_canvas.picture;
  if (picture.framebuffer && picture.width == m_frameWidth && picture.height == m_frameHeight) return true;
  if (m_frameWidth <= 0 || m_frameHeight <= 0) return false;
  deleteTarget(&picture);
  m_canvas = Canvas{};
  const bool made = makeTarget(m_frameWidth, m_frameHeight, nullptr, &picture);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (made) return true;
  CCLog("GL renderer: the window's kept picture cannot be made; changed frames are drawn whole");
  deleteTarget(&picture);
  m_canvas.failed = true;
  return false;
}

// Leaves the new framebuffer bound. On false the GL objects may still exist, and it is up to the
// caller to hand them to deleteTarget. With null `pixels` the texture is allocated with undefined
// contents.
bool CGLRenderer::makeTarget(int width, int height, const unsigned char* pixels, Target* target) {
  target->width = width;
  target->height = height;
  glGenTextures(1, &target->texture);
  glBindTexture(GL_TEXTURE_2D, target->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Read back or copied pixel for pixel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and a
  // filter without mipmaps, and window sizes are seldom powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &target->stencil);
  glBindRenderbuffer(GL_RENDERBUFFER, target->stencil);
  // Eight bits, one for each of the kStencilLevels clipping levels.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
  glGenFramebuffers(1, &target->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->stencil);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// GL ignores the name 0 when deleting, so an empty Target may be passed. Resetting the target to
// empty makes a second call do nothing.
void CGLRenderer::deleteTarget(Target* target) {
  glDeleteFramebuffers(1, &target->framebuffer);
  glDeleteTextures(1, &target->texture);
  glDeleteRenderbuffers(1, &target->stencil);
  *target = Target{};
}

// Copies the kept picture one to one onto the window, with a view measured in pixels instead of
// world points. It replaces m_view, so it runs after the frame's own drawing is flushed.
void CGLRenderer::present() {
  const float w = static_cast<float>(m_frameWidth), h = static_cast<float>(m_frameHeight);
  m_view = View{};
  m_view.viewport[2] = m_frameWidth;
  m_view.viewport[3] = m_frameHeight;
  m_view.worldWidth = w;
  m_view.worldHeight = h;
  m_view.projection[0] = 2.f / w;
  m_view.projection[1] = 2.f / h;
  m_view.projection[2] = -1.f;
  m_view.projection[3] = -1.f;
  applyView();
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The picture replaces the window's pixels, alpha and all.
  glDisable(GL_BLEND);
  m_bBlending = false;
  // The copy is not part of the scene, so the program switch it may cause is kept out of the
  // count.
  const unsigned int switches = m_uSwitches;
  useProgram(kTextureProgram);
  m_uSwitches = switches;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_canvas.picture.texture);
  // The framebuffer texture's first row is the bottom one.
  const ccColor4B white{255, 255, 255, 255};
  const ccVertex quad[6] = {{0, 0, white, 0, 0}, {w, 0, white, 1, 0}, {0, h, white, 0, 1},
                            {0, h, white, 0, 1}, {w, 0, white, 1, 0}, {w, h, white, 1, 1}};
  drawArrays(quad, 6);
}

// Calls `visit` with the call's index and the world box (left, bottom, right, top) of each quad
// that hides what was drawn beneath it, in drawing order; false from `visit` ends the search.
// Quads under a clipping are left out, because the stencil may cut holes in them.
void CGLRenderer::opaqueQuads(const std::vector<Call>& calls, const std::vector<ccVertex>& vertices,
                              const std::function<bool(size_t, const float*)>& visit) const {
  int clipping = 0;
  for (size_t index = 0; index < calls.size(); ++index) {
    const Call& call = calls[index];
    if (call.kind == Call::kBeginTarget) return;  // the rest of the record draws into the target
    if (call.kind == Call::kBeginStencil) ++clipping;
    if (call.kind == Call::kEndStencil && clipping > 0) --clipping;
    // At full alpha the default blend gives the source colour alone, and one with zero replaces
    // the background by definition. Other blends may let what lies beneath show through.
    const bool replaces = call.blend == kCCBlendFuncDefault || (call.blend.src == GL_ONE && call.blend.dst == GL_ZERO);
    if (call.kind != Call::kTriangles || clipping > 0 || !call.opaque || !replaces) continue;
    // A quad (two triangles as the nodes make them: corners 0, 1, 2 and 2, 1, 3) of full alpha,
    // upright.
    for (size_t q = 0; q + 6 <= call.count; q += 6) {
      const ccVertex* v = vertices.data() + call.first + q;
      const ccVertex* corners[4] = {&v[0], &v[1], &v[2], &v[5]};
      float box[4] = {v[0].x, v[0].y, v[0].x, v[0].y};
      bool full = true;
      for (const ccVertex* c : corners) {
        full = full && c->color.a == 255;
        box[0] = std::min(box[0], c->x), box[2] = std::max(box[2], c->x);
        box[1] = std::min(box[1], c->y), box[3] = std::max(box[3], c->y);
      }
      // Corners 0 and 3 have to lie opposite each other, 1 and 2 as well, and each must sit on a
      // corner of the bounding box. A square turned by 45 degrees fails, as its corners touch the
      // box midway along the sides; a quad without width or height fails too.
      bool upright = v[0].x != v[5].x && v[0].y != v[5].y && v[1].x != v[2].x && v[1].y != v[2].y;
      for (const ccVertex* c : corners)
        upright = upright && (c->x == box[0] || c->x == box[2]) && (c->y == box[1] || c->y == box[3]);
      if (full && upright && !visit(index, box)) return;
    }
  }
}

// Finds the last quad that covers the whole world. Triangles before it need no drawing, since GL
// clips to the viewport that the world fills. 0 stands for none, and also fits a cover at index 0,
// as nothing lies before that one.
size_t CGLRenderer::coveringCall(const std::vector<Call>& calls, const std::vector<ccVertex>& vertices) const {
  const float w = m_frameWorld.width, h = m_frameWorld.height;
  size_t covering = 0;
  opaqueQuads(calls, vertices, [&](size_t index, const float* box) {
    if (box[0] <= 0.f && box[1] <= 0.f && box[2] >= w && box[3] >= h) covering = index;
    return true;
  });
  return covering;
}

// Whether both records hold the same calls apart from their vertices, which damagedRects needs to
// compare them pair by pair. An upload during this frame rules it out: a texture can get new
// pixels under the same name without a call differing.
bool CGLRenderer::sameShapeAsShown() const {
  if (!m_bHaveShown || m_bUploaded) return false;
  if (m_frameWidth != m_shownWidth || m_frameHeight != m_shownHeight || !m_frameViewport.equals(m_shownViewport) ||
      !m_frameWorld.equals(m_shownWorld))
    return false;
  if (m_calls.size() != m_shownCalls.size() || m_recordedPixels != m_shownPixels) return false;
  for (size_t i = 0; i < m_calls.size(); ++i) {
    const Call &a = m_calls[i], &b = m_shownCalls[i];
    if (a.kind != b.kind || a.name != b.name || a.mask != b.mask || a.id != b.id || !(a.blend == b.blend) ||
        a.value != b.value || a.flag != b.flag || a.width != b.width || a.height != b.height ||
        a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b || a.color.a != b.color.a)
      return false;
  }
  return true;
}

// Compares where each call's vertices start and how many there are, so the same vertices split
// differently among the calls do not pass. The bytes are compared, so 0 and -0 count as a change,
// which costs no more than a redraw.
bool CGLRenderer::sameAsShown() const {
  if (!sameShapeAsShown() || m_recordedVertices.size() != m_shownVertices.size()) return false;
  for (size_t i = 0; i < m_calls.size(); ++i)
    if (m_calls[i].first != m_shownCalls[i].first || m_calls[i].count != m_shownCalls[i].count) return false;
  return m_recordedVertices.empty() || std::memcmp(m_recordedVertices.data(), m_shownVertices.data(),
                                                   m_recordedVertices.size() * sizeof(ccVertex)) == 0;
}

// Cuts the box only when the cover spans it fully along one axis and reaches past one of its
// sides; in other cases the rest would not be a single rectangle and the box stays. A box {10, 10,
// 50, 50} under a cover {0, 0, 30, 60} is spanned from bottom to top, so its left edge moves to 30
// and {30, 10, 50, 50} remains.
void CGLRenderer::trimBox(Box* box, const Box& cover) {
  Box& b = *box;
  const bool acrossX = cover[0] <= b[0] && cover[2] >= b[2], acrossY = cover[1] <= b[1] && cover[3] >= b[3];
  if (acrossX && acrossY) {
    b = Box{0, 0, 0, 0};
    return;
  }
  if (acrossY && cover[0] <= b[0] && cover[2] > b[0]) b[0] = cover[2];
  if (acrossY && cover[2] >= b[2] && cover[0] < b[2]) b[2] = cover[0];
  if (acrossX && cover[1] <= b[1] && cover[3] > b[1]) b[1] = cover[3];
  if (acrossX && cover[3] >= b[3] && cover[1] < b[3]) b[3] = cover[1];
}

// Needs at least one vertex, and gives left, bottom, right and top. With a world 640 wide in a
// viewport 1280 wide at 0, vertices from 10 to 20 map to pixels 20 to 40 and the box runs from 18
// to 42. It may reach outside the window, so callers cut it or only compare it.
CGLRenderer::Box CGLRenderer::pixelBox(const ccVertex* vertices, size_t count) const {
  float left = vertices[0].x, right = vertices[0].x, bottom = vertices[0].y, top = vertices[0].y;
  for (size_t i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].x), right = std::max(right, vertices[i].x);
    bottom = std::min(bottom, vertices[i].y), top = std::max(top, vertices[i].y);
  }
  // World points to window pixels as the view maps them; two pixels more each way take in
  // what linear filtering and rounding spread.
  const float worldW = m_frameWorld.width > 0 ? m_frameWorld.width : 1.f;
  const float worldH = m_frameWorld.height > 0 ? m_frameWorld.height : 1.f;
  const float sx = m_frameViewport.size.width / worldW, sy = m_frameViewport.size.height / worldH;
  const float ox = m_frameViewport.origin.x, oy = m_frameViewport.origin.y;
  return Box{static_cast<int>(std::floor(ox + left * sx)) - 2, static_cast<int>(std::floor(oy + bottom * sy)) - 2,
             static_cast<int>(std::ceil(ox + right * sx)) + 2, static_cast<int>(std::ceil(oy + top * sy)) + 2};
}

// Fills m_damage with the parts of the window to draw again and returns whether drawing in part is
// worth it. True with an empty m_damage means that no visible pixel changed.
bool CGLRenderer::damagedRects() {
  m_damage.clear();
  if (!sameShapeAsShown() || m_frameWidth <= 0 || m_frameHeight <= 0) return false;
  // Corner boxes (x0, y0, x1, y1) of each changed call, old and new places together.
  std::vector<Box> boxes;
  auto area = [](const Box& b) { return static_cast<long long>(b[2] - b[0]) * (b[3] - b[1]); };
  auto join = [](const Box& a, const Box& b) {
    return Box{std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
  };
  std::vector<size_t> changed;  // the call of each box
  for (size_t i = 0; i < m_calls.size(); ++i) {
    // A call may hold more or fewer triangles than before (a label's new text).
    const Call &now = m_calls[i], &was = m_shownCalls[i];
    const ccVertex* a = m_recordedVertices.data() + now.first;
    const ccVertex* b = m_shownVertices.data() + was.first;
    // The counts are compared first, so memcmp does not read past the end of the shorter call.
    if (now.count == was.count && (now.count == 0 || std::memcmp(a, b, now.count * sizeof(ccVertex)) == 0)) continue;
    // An inside-out box as the neutral start for join: the first box inside the frame replaces it.
    Box box{m_frameWidth, m_frameHeight, 0, 0};
    if (now.count > 0) box = join(box, pixelBox(a, now.count));
    if (was.count > 0) box = join(box, pixelBox(b, was.count));
    box =
        Box{std::max(0, box[0]), std::max(0, box[1]), std::min(m_frameWidth, box[2]), std::min(m_frameHeight, box[3])};
    // `boxes` and `changed` grow in step, because the trimming below needs to know whether a box's
    // call comes before the covering quad. A change wholly outside the window adds nothing.
    if (box[2] > box[0] && box[3] > box[1]) boxes.push_back(box), changed.push_back(i);
  }
  // An opaque quad that is the same in both frames, drawn later outside any clipping, hides the
  // changes beneath it (a dialog over a lobby's animations): a box under it is left out, or cut
  // back to the part that sticks out on one side. The quad's pixels are those whose centres it
  // covers, less one for safety.
  if (!boxes.empty()) {
    opaqueQuads(m_calls, m_recordedVertices, [&](size_t index, const float* world) {
      const Call &now = m_calls[index], &was = m_shownCalls[index];
      if (now.count != was.count || std::memcmp(m_recordedVertices.data() + now.first,
                                                m_shownVertices.data() + was.first, now.count * sizeof(ccVertex)) != 0)
        return true;
      const ccVertex corners[2] = {{world[0], world[1], {}, 0, 0}, {world[2], world[3], {}, 0, 0}};
      Box cover = pixelBox(corners, 2);  // two pixels wider each way than the quad
      // A quad over pixels 10 to 20 comes back from pixelBox as 8 to 22 and shrinks to 11 to 19
      // here.
      cover = Box{cover[0] + 3, cover[1] + 3, cover[2] - 3, cover[3] - 3};
      for (size_t b = 0; b < boxes.size(); ++b)
        if (changed[b] < index) trimBox(&boxes[b], cover);
      return true;
    });
    // Runs backwards, so an erased box does not shift those still to be looked at. `changed` is no
    // longer in step after this and must not be used further down.
    for (size_t b = boxes.size(); b-- > 0;) {
      if (boxes[b][2] > boxes[b][0] && boxes[b][3] > boxes[b][1]) continue;
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
    }
  }
  // Boxes that overlap become one, so no pixel is drawn twice; past kMaxDamage boxes, the two
  // whose union grows least are joined. Many changes make one box (a busy frame is drawn whole).
  const size_t kMaxDamage = 8, kMaxChanges = 64;
  if (boxes.size() > kMaxChanges) {
    for (size_t i = 1; i < boxes.size(); ++i) boxes[0] = join(boxes[0], boxes[i]);
    boxes.resize(1);
  }
  // Each round joins one pair and starts over, because the grown box may now overlap another. It
  // ends since each round removes a box. Boxes that merely touch do not count as overlapping.
  for (;;) {
    size_t joinA = 0, joinB = 0;
    bool found = false, overlap = false;
    long long least = 0;
    for (size_t i = 0; i < boxes.size() && !overlap; ++i) {
      for (size_t j = i + 1; j < boxes.size() && !overlap; ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        overlap = a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
        // The area that would be redrawn for nothing: two boxes of 10 by 10 side by side with a
        // gap of 10 span 30 by 10, so the growth is 300 - 200 = 100. It is negative when the two
        // overlap enough.
        const long long growth = area(join(a, b)) - area(a) - area(b);
        if (overlap || (boxes.size() > kMaxDamage && (!found || growth < least))) {
          joinA = i, joinB = j, least = growth;
          found = true;
        }
      }
    }
    if (!found) break;
    boxes[joinA] = join(boxes[joinA], boxes[joinB]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(joinB));
  }
  long long total = 0;
  for (const Box& b : boxes) {
    total += area(b);
    // Turned from corners into x, y, width and height, the form that glScissor takes.
    m_damage.push_back(Box{b[0], b[1], b[2] - b[0], b[3] - b[1]});
  }
  // Each part costs a replay of the record, and the kept picture one more copy to the window, so
  // at most half the frame may change: 460800 pixels of a frame of 1280 by 720.
  return total * 2 <= static_cast<long long>(m_frameWidth) * m_frameHeight;
}

// Moves the record into locals and ends recording before anything is replayed, so later draws in
// the same frame go straight to GL on top of it. At the end the replayed calls become the shown
// record.
void CGLRenderer::drawRecord() {
  std::vector<Call> calls;
  calls.swap(m_calls);
  std::vector<ccVertex> vertices;
  vertices.swap(m_recordedVertices);
  std::vector<std::vector<unsigned char>> pixels;
  pixels.swap(m_recordedPixels);
  m_recordedNames.clear();
  m_record = Record::kNone;
  // Whatever is drawn from here on is not known as a whole record until the frame says so.
  m_bHaveShown = false;
  const size_t covered = coveringCall(calls, vertices);
  // A frame drawn again in part takes one pass per changed part, each held by the scissor and
  // leaving out the triangles that lie outside it.
  const size_t passes = m_bToCanvas ? m_damage.size() : 1;
  for (size_t pass = 0; pass < passes; ++pass) {
    if (m_bToCanvas) std::copy(m_damage[pass].begin(), m_damage[pass].end(), m_scissor);
    // m_scissor has to be filled before this, because clearFrame hands it to GL and its clear is
    // held by it.
    clearFrame(pass == 0);
    replay(calls, vertices, pixels, covered, pass == 0);
    // clearFrame empties the batch and moves the scissor for the next part, so what this pass
    // still holds has to be drawn first.
    if (pass + 1 < passes) flush();
  }
  // The calls drawn are kept as the shown record; the blocks of the one before are reused.
  m_shownCalls.swap(calls);
  m_shownVertices.swap(vertices);
  m_shownPixels.swap(pixels);
  calls.clear();
  vertices.clear();
  m_calls.swap(calls);
  m_recordedVertices.swap(vertices);
}

// Sends each recorded call to its live form. Hidden or outlying triangles are left out, but
// stencil and target steps still run, so that each begin keeps its end. `covered` is the index
// from coveringCall, and `count` is true for one pass only so that hidden calls are not counted
// repeatedly.
void CGLRenderer::replay(const std::vector<Call>& calls, const std::vector<ccVertex>& vertices,
                         const std::vector<std::vector<unsigned char>>& pixels, size_t covered, bool count) {
  for (size_t index = 0; index < calls.size(); ++index) {
    const Call& call = calls[index];
    const ccVertex* first = vertices.data() + call.first;
    const bool triangles = call.kind == Call::kTriangles || call.kind == Call::kMasked;
    if (index < covered && triangles) {
      if (count) ++m_uCovered;
      continue;
    }
    if (triangles && m_bToCanvas) {
      Box box = pixelBox(first, call.count);
      // A box that only touches the scissor's edge shares no pixel with it. The margin in pixelBox
      // keeps triangles whose filtered edges might just reach in.
      if (box[0] >= m_scissor[0] + m_scissor[2] || box[2] <= m_scissor[0] || box[1] >= m_scissor[1] + m_scissor[3] ||
          box[3] <= m_scissor[1])
        continue;
    }
    switch (call.kind) {
      case Call::kTriangles: emitTriangles(call.name, call.id, call.blend, call.flag, first, call.count); break;
      case Call::kMasked: emitMasked(call.name, call.mask, call.id, call.value, first, call.count); break;
      case Call::kBeginStencil: liveBeginStencil(call.value, call.flag); break;
      case Call::kUseStencil: liveUseStencil(); break;
      case Call::kEndStencil: liveEndStencil(); break;
      case Call::kBeginTarget: {
        const std::vector<unsigned char>& start = pixels[call.first];
        liveBeginTarget(call.width, call.height, start.data(), start.size());
        break;
      }
      case Call::kClearTarget: liveClearTarget(call.color); break;
    }
  }
}

// Null means nothing is being recorded and the caller has to draw live. The pointer leads into
// m_calls and is good only until the next call is recorded. Calls without vertices have a count of
// 0, and beginTarget overwrites `first` with an index into m_recordedPixels.
CGLRenderer::Call* CGLRenderer::record(Call::Kind kind, const ccVertex* vertices, size_t count) {
  if (!recording()) return nullptr;
  Call call{};
  call.kind = kind;
  call.first = m_recordedVertices.size();
  call.count = count;
  if (vertices) m_recordedVertices.insert(m_recordedVertices.end(), vertices, vertices + count);
  m_calls.push_back(call);
  return &m_calls.back();
}

// Draws a frame that was kept for later, as soon as its pixels are needed or something else is
// drawn after it. It does nothing in the other states, so the public methods can call it each
// time.
void CGLRenderer::drawPendingFrame() {
  if (m_record != Record::kPending) return;
  drawRecord();
  flush();
  m_uLastFrameDrawCalls = m_uDrawCalls;
  m_uLastFrameSwitches = m_uSwitches;
  m_uLastFrameCovered = m_uCovered;
  m_uLastFramePixels = static_cast<unsigned long long>(m_frameWidth) * static_cast<unsigned long long>(m_frameHeight);
  m_record = Record::kDrawnUnread;
}

// Returns true once per recorded frame, even when a read had already caused it to be drawn.
bool CGLRenderer::drawRecordedFrame() {
  if (!onOwnThread()) return false;
  drawPendingFrame();
  if (m_record != Record::kDrawnUnread) return false;
  m_record = Record::kNone;
  return true;
}

// Reads the window's framebuffer, then binds the current view's again so that a target in progress
// can go on. The rows come bottom first with four bytes to a pixel. A wrong thread or an empty
// size gives an empty vector.
void CGLRenderer::readFramePixels(int width, int height, std::vector<unsigned char>* pixels) {
  if (!onOwnThread() || width <= 0 || height <= 0) {
    pixels->clear();
    return;
  }
  if (recording()) drawRecord();
  drawPendingFrame();
  flush();
  // Read over what the vector holds: a frame of the same size needs no fresh, zeroed block.
  pixels->resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
  glBindFramebuffer(GL_FRAMEBUFFER, m_view.framebuffer);
}

// `rgba` has to have the block's exact size beforehand. Pixels outside the framebuffer keep what
// the caller put there, and a block that lies wholly outside still returns true. It reads the
// innermost open target, or the frame when none is open.
bool CGLRenderer::readDrawnPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba) {
  if (!onOwnThread() || !rgba || width <= 0 || height <= 0) return false;
  if (rgba->size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  // What the frame drew so far is needed now: a recorded frame is drawn up to here.
  if (recording()) drawRecord();
  drawPendingFrame();
  flush();
  const int limitW = m_targets.empty() ? m_frameWidth : m_targets.back().width;
  const int limitH = m_targets.empty() ? m_frameHeight : m_targets.back().height;
  // Only the part inside the framebuffer is read; GL leaves what lies outside undefined.
  const int left = std::max(x, 0), bottom = std::max(y, 0);
  const int right = std::min(x + width, limitW), top = std::min(y + height, limitH);
  if (right <= left || top <= bottom) return true;
  const int w = right - left, h = top - bottom;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // A block wholly inside the framebuffer is read where it goes, with no copy in between.
  if (w == width && h == height) {
    glReadPixels(left, bottom, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    return true;
  }
  std::vector<unsigned char> block(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glReadPixels(left, bottom, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int r = 0; r < h; ++r) {
    // Shifts each row by the part cut off at the left and below. With x = -2, y = 0 and a width of
    // 10, the first row read starts at pixel 0 * 10 + 2, which is byte 8 of the block.
    const size_t to = (static_cast<size_t>(bottom - y + r) * static_cast<size_t>(width) + (left - x)) * 4;
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(r)), row,
                rgba->begin() + static_cast<std::ptrdiff_t>(to));
  }
  return true;
}

// Takes the ids under the lock and deletes after releasing it, so a thread that deletes a texture
// does not wait for GL work. An id that was never drawn has no copy and is passed over.
void CGLRenderer::deleteQueuedTextures() {
  std::vector<uint64_t> ids;
  {
    std::lock_guard<std::mutex> lock(g_deletedMutex);
    ids.swap(g_deleted);
  }
  for (uint64_t id : ids) {
    auto it = m_textures.find(id);
    if (it == m_textures.end()) continue;
    if (it->second.name) glDeleteTextures(1, &it->second.name);
    m_textures.erase(it);
  }
}

// Gives the GL name of the texture's copy, uploading when there is none or when the version moved
// on. 0 means that it cannot be shown; this is remembered in the copy, so the upload is not tried
// and logged again at each draw.
unsigned int CGLRenderer::textureName(CCTexture2D* texture) {
  TextureCopy& copy = m_textures[texture->getUniqueId()];
  if (copy.failed) return 0;
  if (copy.name && copy.version == texture->getVersion()) return copy.name;
  // Recorded calls that use the copy's old pixels are drawn before it changes.
  if (copy.name && recording() && m_recordedNames.count(copy.name)) drawRecord();
  const unsigned char* pixels = texture->getPixels();
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  const GLsizei w = static_cast<GLsizei>(texture->getPixelsWide()), h = static_cast<GLsizei>(texture->getPixelsHigh());
  if (!pixels || w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    copy.failed = true;
    CCLog("GL renderer: texture of %d x %d cannot be uploaded (largest side %d); a placeholder shows instead", w, h,
          maxSide);
    return 0;
  }
  // GL keeps errors until they are read. Older ones are cleared away here, so the check after the
  // upload reports on this upload alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  if (!copy.name) glGenTextures(1, &copy.name);
  glBindTexture(GL_TEXTURE_2D, copy.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum format = texture->getPixelFormat() == kCCTexture2DPixelFormat_RGB888 ? GL_RGB : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &copy.name);
    copy.name = 0;
    copy.failed = true;
    CCLog("GL renderer: uploading a texture of %d x %d failed; a placeholder shows instead", w, h);
    return 0;
  }
  copy.version = texture->getVersion();
  // RGB has no alpha, while RGBA pixels are scanned up to the first alpha below 255. flush uses
  // the answer to leave out blending, and opaqueQuads to find what is hidden.
  copy.opaque = format == GL_RGB;
  if (!copy.opaque) {
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    size_t i = 0;
    while (i < count && pixels[i * 4 + 3] == 255) ++i;
    copy.opaque = i == count;
  }
  m_bUploaded = true;
  return copy.name;
}

void CGLRenderer::drawTriangles(CCTexture2D* texture, const ccBlendFunc& blend, const ccVertex* vertices,
                                size_t count) {
  if (!onOwnThread() || !vertices || count < 3) return;
  drawPendingFrame();
  // Drops an unfinished triangle: 8 vertices become 6.
  count -= count % 3;
  unsigned int name = m_white;
  bool placeholder = false;
  if (texture) {
    name = textureName(texture);
    if (!name) {
      name = m_white;
      placeholder = true;
    }
  }
  // Plain colour and placeholders share the id 0 and the white pixel, so neighbours of both kinds
  // can go into one batch.
  const uint64_t id = texture && !placeholder ? texture->getUniqueId() : 0;
  if (Call* call = record(Call::kTriangles, vertices, count)) {
    call->name = name;
    call->id = id;
    call->blend = blend;
    call->flag = placeholder;
    // Speaks of the texture alone; the alpha of the vertices is tested separately in opaqueQuads.
    call->opaque = id == 0 || m_textures[id].opaque;
    m_recordedNames.insert(name);
    return;
  }
  emitTriangles(name, id, blend, placeholder, vertices, count);
}

// Adds to the current batch, or flushes it first when the texture or blend differs, since one draw
// call can have only one of each. Triangles keep the order in which they arrive.
void CGLRenderer::emitTriangles(unsigned int name, uint64_t id, const ccBlendFunc& blend, bool placeholder,
                                const ccVertex* vertices, size_t count) {
  if (!m_batch.empty() && (id != m_batchTexture || !(blend == m_batchBlend))) flush();
  m_batchTexture = id;
  m_batchName = name;
  m_batchBlend = blend;
  const size_t start = m_batch.size();
  m_batch.insert(m_batch.end(), vertices, vertices + count);
  if (placeholder) {
    // The node's own triangles in a colour nobody uses for art.
    for (size_t i = start; i < m_batch.size(); ++i) m_batch[i].color = ccColor4B{255, 0, 255, 255};
  }
}

// Draws nothing when either picture is missing or cannot be uploaded; there is no placeholder for
// a masked draw.
void CGLRenderer::drawMaskedTriangles(CCTexture2D* texture, CCTexture2D* mask, float alpha, const ccVertex* vertices,
                                      size_t count) {
  if (!onOwnThread() || !texture || !mask || !vertices || count < 3) return;
  drawPendingFrame();
  const unsigned int name = textureName(texture);
  const unsigned int maskName = textureName(mask);
  if (!name || !maskName) return;
  count -= count % 3;
  if (Call* call = record(Call::kMasked, vertices, count)) {
    call->name = name;
    call->mask = maskName;
    call->id = texture->getUniqueId();
    call->value = alpha;
    m_recordedNames.insert(name);
    m_recordedNames.insert(maskName);
    return;
  }
  emitMasked(name, maskName, texture->getUniqueId(), alpha, vertices, count);
}

// Flushes before, so that earlier triangles stay beneath, and again after, because emitTriangles
// does not compare masks and would add unmasked triangles to this batch.
void CGLRenderer::emitMasked(unsigned int name, unsigned int maskName, uint64_t id, float alpha,
                             const ccVertex* vertices, size_t count) {
  flush();
  m_batch.assign(vertices, vertices + count);
  m_batchTexture = id;
  m_batchName = name;
  m_batchBlend = kCCBlendFuncDefault;
  m_bBatchMasked = true;
  m_batchMask = maskName;
  m_batchMaskAlpha = alpha;
  flush();
}

// Draws the batch with the GL state in force at this moment. Whatever changes the clipping, the
// target or the view therefore calls it first.
void CGLRenderer::flush() {
  if (m_batch.empty()) return;
  // The threshold counts only while a stencil's shape is being marked, not for the content that is
  // clipped by it.
  const bool thresholded = m_bMarking && m_alphaTest >= 0.f;
  const bool masked = m_bBatchMasked;
  const unsigned int name = m_batchName ? m_batchName : m_white;
  ProgramKind kind = kTextureProgram;
  if (m_bBatchMasked)
    kind = kMaskedProgram;
  else if (thresholded)
    kind = kAlphaTestProgram;
  else if (name == m_white)
    kind = kColourProgram;
  Program& program = useProgram(kind);
  // No alpha is at or below -1, so without a threshold the masked shader drops nothing.
  if (program.alphaTest >= 0) glUniform1f(program.alphaTest, thresholded ? m_alphaTest : -1.f);
  if (m_bBatchMasked) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_batchMask);
    glUniform1f(program.maskAlpha, m_batchMaskAlpha);
    m_bBatchMasked = false;
  }
  glActiveTexture(GL_TEXTURE0);
  if (kind != kColourProgram) glBindTexture(GL_TEXTURE_2D, name);
  // The colour blends as asked; the alpha accumulates coverage, so targets keep usable alpha.
  // Opaque pixels blended over anything come out as they are: for a batch of them the blend's
  // read of the framebuffer is left out.
  bool opaque = !masked && !thresholded && m_batchBlend == kCCBlendFuncDefault;
  if (opaque && m_batchTexture != 0) {
    auto copy = m_textures.find(m_batchTexture);
    opaque = copy != m_textures.end() && copy->second.opaque;
  }
  for (size_t i = 0; opaque && i < m_batch.size(); ++i) opaque = m_batch[i].color.a == 255;
  // m_bBlending mirrors GL's own switch, which is touched only on a change: the two being equal
  // means either an opaque batch with blending on, or the reverse.
  if (opaque == m_bBlending) {
    m_bBlending = !opaque;
    if (m_bBlending)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
  }
  // Alpha of 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, whatever blend the colour uses.
  if (m_bBlending) glBlendFuncSeparate(m_batchBlend.src, m_batchBlend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawArrays(m_batch.data(), m_batch.size());
  ++m_uDrawCalls;
  m_batch.clear();
}

// The attribute pointers are byte offsets into the buffer that is bound, so the binding comes
// first. Colour bytes are normalised, 255 becoming 1.0. The total here also takes in the copy made
// by present, which m_uDrawCalls does not.
void CGLRenderer::drawArrays(const ccVertex* vertices, size_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(ccVertex)), vertices, GL_STREAM_DRAW);
  const GLsizei stride = sizeof(ccVertex);
  glEnableVertexAttribArray(kPositionAt);
  glVertexAttribPointer(kPositionAt, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ccVertex, x)));
  glEnableVertexAttribArray(kColorAt);
  glVertexAttribPointer(kColorAt, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(ccVertex, color)));
  glEnableVertexAttribArray(kUVAt);
  glVertexAttribPointer(kUVAt, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ccVertex, u)));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
  ++m_uTotalDrawCalls;
}

// Each clipping level has a bit of its own in the stencil, the outermost the lowest: a pixel is
// inside the clipping when every level's bit is set, or clear for an inverted level, so levels
// of either kind nest in any order. Levels past the stencil's eight bits clip nothing.
void CGLRenderer::applyStencilFunc() {
  const size_t levels = std::min(m_view.stencils.size(), kStencilLevels);
  if (levels == 0) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  // With a plain outer level and an inverted inner one, mask is binary 11 and ref is 01: a pixel
  // passes where the outer shape was drawn and the inner was not.
  GLuint mask = 0, ref = 0;
  for (size_t i = 0; i < levels; ++i) {
    mask |= 1u << i;
    if (!m_view.stencils[i].inverted) ref |= 1u << i;
  }
  glEnable(GL_STENCIL_TEST);
  // Content drawn under the clipping must not alter the bits it is tested against.
  glStencilMask(0);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
}

void CGLRenderer::beginStencil(float alphaThreshold, bool inverted) {
  if (!onOwnThread()) return;
  drawPendingFrame();
  if (Call* call = record(Call::kBeginStencil)) {
    call->value = alphaThreshold;
    call->flag = inverted;
    return;
  }
  liveBeginStencil(alphaThreshold, inverted);
}

// Starts marking a new level: with colour writing off, the triangles drawn until liveUseStencil
// set only the level's bit. The flush comes first so that earlier triangles are still painted in
// colour.
void CGLRenderer::liveBeginStencil(float alphaThreshold, bool inverted) {
  flush();
  m_view.stencils.push_back(Stencil{inverted});
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  m_bMarking = true;
  // Alpha does not go above 1, so a threshold of 1 would drop the whole shape. From 1 upwards the
  // test is turned off instead, for which flush takes a negative value.
  m_alphaTest = alphaThreshold < 1.f ? alphaThreshold : -1.f;
  const size_t level = m_view.stencils.size();
  // The level stays on the stack although it has no bit, so that its own liveEndStencil pops it
  // and not an outer level.
  if (level > kStencilLevels) {
    static bool logged = false;
    if (!logged) CCLog("GL renderer: clipping nested deeper than %zu levels does not clip", kStencilLevels);
    logged = true;
    glStencilMask(0);  // the stencil node still draws nothing
    return;
  }
  // The level's bit starts clear everywhere and is set where the stencil node draws.
  const GLuint bit = 1u << (level - 1);
  // The write mask also limits glClear. For the third level the bit is 4, so bits 1 and 2 of the
  // levels around it survive the clear.
  glStencilMask(bit);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void CGLRenderer::useStencil() {
  if (!onOwnThread()) return;
  drawPendingFrame();
  if (!record(Call::kUseStencil)) liveUseStencil();
}

// Passes from marking to clipping. The flush has to come before m_bMarking and the colour mask
// change, or the last triangles of the shape would be painted instead of marked. Ignored when no
// level is open.
void CGLRenderer::liveUseStencil() {
  if (m_view.stencils.empty()) return;
  flush();
  m_bMarking = false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  applyStencilFunc();
}

void CGLRenderer::endStencil() {
  if (!onOwnThread()) return;
  drawPendingFrame();
  if (!record(Call::kEndStencil)) liveEndStencil();
}

// Content still in the batch is flushed while its clipping is in force. After the pop,
// applyStencilFunc goes back to testing the outer levels, or turns the test off when none is left.
void CGLRenderer::liveEndStencil() {
  if (m_view.stencils.empty()) return;
  flush();
  // The level's bit is cleared by the next level that takes it.
  m_bMarking = false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  m_view.stencils.pop_back();
  applyStencilFunc();
}

// While recording, the pixels are copied, because the replay may come after the caller's vector
// has changed or gone.
void CGLRenderer::beginTarget(int width, int height, const std::vector<unsigned char>& pixels) {
  if (!onOwnThread() || width <= 0 || height <= 0) return;
  drawPendingFrame();
  if (Call* call = record(Call::kBeginTarget)) {
    call->width = width;
    call->height = height;
    call->first = m_recordedPixels.size();
    m_recordedPixels.push_back(pixels);
    return;
  }
  liveBeginTarget(width, height, pixels.data(), pixels.size());
}

// Saves the current view with its clipping levels and starts the target with none, so the scene's
// clipping does not cut what is drawn into it. m_targets and m_savedViews grow and shrink
// together, which endTarget relies on; an incomplete target is pushed as well to keep each begin
// matched with its end.
void CGLRenderer::liveBeginTarget(int width, int height, const unsigned char* pixels, size_t size) {
  flush();
  Target target;
  // A block of any other size is passed on as null, so glTexImage2D does not read past its end.
  const bool sized = size == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (!makeTarget(width, height, sized ? pixels : nullptr, &target)) CCLog("GL renderer: render target incomplete");
  m_targets.push_back(target);
  m_savedViews.push_back(m_view);
  View view{};
  view.framebuffer = target.framebuffer;
  view.viewport[2] = width;
  view.viewport[3] = height;
  view.worldWidth = static_cast<float>(width);
  view.worldHeight = static_cast<float>(height);
  view.projection[0] = 2.f / view.worldWidth;
  view.projection[1] = 2.f / view.worldHeight;
  view.projection[2] = -1.f;
  view.projection[3] = -1.f;
  m_view = view;
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  applyView();
}

void CGLRenderer::clearTarget(const ccColor4F& color) {
  if (!onOwnThread()) return;
  drawPendingFrame();
  if (Call* call = record(Call::kClearTarget)) {
    call->color = color;
    return;
  }
  liveClearTarget(color);
}

// Ignored outside a target, so the frame itself is not wiped. The flush draws earlier triangles
// before the clear, so they do not turn up on top of it.
void CGLRenderer::liveClearTarget(const ccColor4F& color) {
  if (m_targets.empty()) return;
  flush();
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Closes the innermost target and goes back to the view saved when it was opened. Drawing the
// record here means that the rest of the frame goes straight to GL and is not compared. A null
// `pixels` skips the read, and without an open target the vector stays as it was.
void CGLRenderer::endTarget(std::vector<unsigned char>* pixels) {
  if (!onOwnThread()) return;
  drawPendingFrame();
  // The target's pixels are needed now: a recorded frame is drawn up to here.
  if (recording()) drawRecord();
  if (m_targets.empty()) return;
  flush();
  Target target = m_targets.back();
  m_targets.pop_back();
  if (pixels) {
    pixels->resize(static_cast<size_t>(target.width) * static_cast<size_t>(target.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
  }
  // Deleting the bound framebuffer makes GL fall back to the window's, so applyView has to follow
  // to bind the outer view's again.
  deleteTarget(&target);
  m_view = m_savedViews.back();
  m_savedViews.pop_back();
  applyView();
}

}  // namespace cocos2d
