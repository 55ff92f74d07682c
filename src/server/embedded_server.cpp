/*
 * Runs a Listener on its own thread for as long as the object lives.
 */
#include "server/embedded_server.h"

#include "server/net/listener.h"

namespace server {

EmbeddedServer::EmbeddedServer(const std::string& dataDirectory, const std::string& shareDirectory)
    : listener(std::make_unique<Listener>(ListenerOptions{
          .dataDirectory = dataDirectory,
          .config = {.shareDirectory = shareDirectory},
      })),
      thread([this] { listener->Run(); }) {}

EmbeddedServer::~EmbeddedServer() {
    // Run has to return before join can, and the listener must outlive the thread that uses it.
    listener->Stop();
    thread.join();
}

std::string EmbeddedServer::Url() const {
    return listener->Url();
}

}  // namespace server
