// The real web host of the window: WebKitGTK shows the page in an undecorated window kept over
// the placeholder's rectangle of the game window (and above it), GTK's events are pumped once
// per frame from the game window's event poll, and page script reaches the client through a
// script-message handler: `external.<name>(args...)` in the page feeds the view's script object
// as the automation calls do. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/Web/WebHost.h"

namespace cocos2d {

class CSdlWindow;

// The factory the program installs (lm::SetWebHostFactory) while the window exists, and the
// window's poll hook that pumps GTK. Hosts made without a display have no browser.
lm::WebHostFactory MakeGtkWebHostFactory(CSdlWindow* window);
// GTK's pending work, then the page calls that arrived, delivered outside GTK's callbacks (a
// call may close the page and destroy its host). Only while a page is open or the director says
// the operations library is in use (isDrawCassia); else nothing of GLib's default context runs.
void PumpGtkWebHosts();

// Trusts a server certificate (PEM) for one host, as a test's loopback HTTPS peer needs.
void AllowGtkWebCertificate(const std::string& pem, const std::string& host);

// For tests: the page's GTK widget (a WebKitWebView) of a host this factory made, else null.
void* GtkWebViewWidget(lm::IWebHost* host);

}  // namespace cocos2d
