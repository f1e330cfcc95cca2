#pragma once

#include "core/content/proxy_list.h"

class QNetworkAccessManager;

namespace pelto::ui {

// The network client the program's own requests share (site icons, the update check): one
// connection cache and one worker thread. Made at the first call, gone with the application
// object. While the program works offline it refuses every request: the reply fails at once and
// nothing is sent.
QNetworkAccessManager& ProgramNetwork();

// How the engine's pages and the program's own clients reach the network from now on. The
// system setting is the desktop's proxy configuration; direct and a proxy server replace it.
// Connections already open keep their way until they close: the change reaches new connections.
void SetProgramProxy(const core::ProxyChoice& choice);

// Whether the program's own clients refuse their requests.
void SetProgramOffline(bool offline);
bool ProgramOffline();

}  // namespace pelto::ui
