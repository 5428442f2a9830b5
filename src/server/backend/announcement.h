#pragma once

#include "server/server_settings.h"

namespace httplib {
class Server;
}

namespace brambleton::server {

/// The news that the game's title shows: where the operator's picture is, and the page that it leads to. With no
/// picture set the game shows no news. The picture itself is served under its own file name, so that the game, which
/// keeps pictures by name, fetches a new one when the operator names another file.
void InstallAnnouncement(httplib::Server& http, const ServerSettings& settings);

}  // namespace brambleton::server
