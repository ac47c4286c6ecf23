// Widget pictures the client does not ship: the engine's image views and buttons ask for them,
// and they are fetched from the picture server, saved under the resource root and shown.
#pragma once

#include <string>

// The texture base address until the server sends one: the picture server of the deployment.
std::string DefaultPictureDownloadAddress();

// The download URL of a texture name: the picture address followed by the name with A to Z
// lower-cased ("\" taken as "/"); empty while there is no address.
std::string TextureDownloadUrl(const std::string& name);

// Installs the engine's texture request handler (main thread, once the director exists) and
// gives the picture address its default when none is set yet.
void InstallWidgetTextureDownloads();

// Removes the handler, stops the HTTP client's worker (a running transfer is aborted) and
// releases every widget still waiting for a picture. Call once at shut-down, before the
// director and the texture cache are purged; nothing may use the HTTP client afterwards.
void ShutdownWidgetTextureDownloads();
