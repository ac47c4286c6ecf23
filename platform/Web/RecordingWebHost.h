// The headless web host: no page is shown; it records what the view asked of the browser
// (window place and visibility, navigations with their flags, silent mode, message offers) and
// lets tests play page script through the external object the view installed.
#pragma once

#include <string>
#include <vector>

#include "platform/Web/Automation.h"
#include "platform/Web/WebHost.h"

namespace lm {

class RecordingWebHost : public IWebHost {
public:
  struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect& o) const {
      return left == o.left && top == o.top && width == o.width && height == o.height;
    }
  };
  struct Navigation {
    std::u16string url;
    int32_t flags;
  };

  explicit RecordingWebHost(bool withBrowser = true, bool popup = false);
  ~RecordingWebHost() override;
  RecordingWebHost(const RecordingWebHost&) = delete;
  RecordingWebHost& operator=(const RecordingWebHost&) = delete;

  bool hasBrowser() const override { return m_bBrowser; }
  void setExternal(IDispatch* external) override;
  void adviseEvents(IDispatch* sink) override;
  void setSilent(bool silent) override;
  void navigate(const std::u16string& url, int32_t flags) override;
  // The last navigation's address, narrowed back unit by unit, until a test sets another.
  std::string currentUrl() const override { return m_strCurrentUrl; }
  void setCurrentUrl(std::string url) { m_strCurrentUrl = std::move(url); }
  void moveWindow(int left, int top, int width, int height) override;
  void showWindow(bool show) override { m_bShown = show; }
  bool translateAccelerator(void* message) override;
  // A picture of the window's size: each pixel's colour is `fill` (RGBA).
  bool capturePixels(int* width, int* height, std::vector<unsigned char>* rgba) override;

  // Page script calling external.<method>(args...); E_POINTER when no external object is set
  // or there is no browser.
  HRESULT playScript(const std::u16string& method, const std::vector<VARIANT>& scriptArgs);

  bool isPopup() const { return m_bPopup; }
  const Rect& rect() const { return m_rect; }
  int moves() const { return m_nMoves; }
  bool shown() const { return m_bShown; }
  bool silent() const { return m_bSilent; }
  int silentSets() const { return m_nSilentSets; }
  const std::vector<Navigation>& navigations() const { return m_navigations; }
  IDispatch* external() const { return m_pExternal; }
  IDispatch* eventSink() const { return m_pSink; }
  int offeredMessages() const { return m_nOffered; }
  unsigned char fill[4] = {40, 90, 160, 255};

private:
  bool m_bBrowser;
  bool m_bPopup;
  Rect m_rect;
  int m_nMoves = 0;
  bool m_bShown = false;
  bool m_bSilent = false;
  int m_nSilentSets = 0;
  std::vector<Navigation> m_navigations;
  std::string m_strCurrentUrl;
  IDispatch* m_pExternal = nullptr;
  IDispatch* m_pSink = nullptr;
  int m_nOffered = 0;
};

}  // namespace lm
