// The headless web host's records and its page-script player.
#include "platform/Web/RecordingWebHost.h"

namespace lm {

RecordingWebHost::RecordingWebHost(bool withBrowser, bool popup) : m_bBrowser(withBrowser), m_bPopup(popup) {}

// The host holds one reference to each installed object and gives both back here.
RecordingWebHost::~RecordingWebHost() {
  if (m_pExternal) m_pExternal->Release();
  if (m_pSink) m_pSink->Release();
}

void RecordingWebHost::setExternal(IDispatch* external) {
  // The new object gains its reference before the old one loses its own, so setting the same
  // object again cannot drop its last reference in between.
  if (external) external->AddRef();
  if (m_pExternal) m_pExternal->Release();
  m_pExternal = external;
}

void RecordingWebHost::adviseEvents(IDispatch* sink) {
  // Without a browser the sink is neither kept nor referenced. The external object is stored
  // either way; playScript is what refuses it then.
  if (!m_bBrowser) return;
  if (sink) sink->AddRef();
  if (m_pSink) m_pSink->Release();
  m_pSink = sink;
}

void RecordingWebHost::setSilent(bool silent) {
  if (!m_bBrowser) return;
  m_bSilent = silent;
  ++m_nSilentSets;
}

void RecordingWebHost::navigate(const std::u16string& url, int32_t flags) {
  if (!m_bBrowser) return;
  m_navigations.push_back({url, flags});
  m_strCurrentUrl.clear();
  // Only the low byte of each unit is kept, which undoes the view's widening: 0x00E6 becomes the
  // byte 0xE6.
  for (char16_t unit : url) m_strCurrentUrl += static_cast<char>(unit & 0xFF);
}

void RecordingWebHost::moveWindow(int left, int top, int width, int height) {
  m_rect = {left, top, width, height};
  ++m_nMoves;
}

bool RecordingWebHost::translateAccelerator(void*) {
  if (!m_bBrowser) return false;
  ++m_nOffered;
  return false;
}

bool RecordingWebHost::capturePixels(int* width, int* height, std::vector<unsigned char>* rgba) {
  if (m_rect.width <= 0 || m_rect.height <= 0) return false;
  *width = m_rect.width;
  *height = m_rect.height;
  // Both sides are widened before multiplying, so the product is not formed in int. A 2 by 3
  // window takes 24 bytes.
  rgba->resize(static_cast<size_t>(m_rect.width) * static_cast<size_t>(m_rect.height) * 4);
  for (size_t i = 0; i < rgba->size(); i += 4)
    for (size_t k = 0; k < 4; ++k) (*rgba)[i + k] = fill[k];
  return true;
}

HRESULT RecordingWebHost::playScript(const std::u16string& method, const std::vector<VARIANT>& scriptArgs) {
  if (!m_bBrowser) return E_POINTER;
  return CallExternalMethod(m_pExternal, method, scriptArgs);
}

}  // namespace lm
