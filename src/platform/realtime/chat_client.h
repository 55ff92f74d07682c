#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/event.h"
#include "platform/net/link.h"
#include "platform/realtime/credentials.h"

namespace platform {

// The client of the chat service. Its events are raised from Poll only. It never reconnects by
// itself, and what is sent while it is disconnected is lost. The transport must outlive it.
class ChatClient {
public:
    explicit ChatClient(Transport& transport);

    engine::Event<> onConnected;
    // With the sender's id and the text. The player's own lines come back too.
    engine::Event<const std::string&, const std::string&> onLine;

    // Replaces the present connection.
    void Connect(const Credentials& credentials);
    void Disconnect() { link.Close(); }
    // Neither connected nor connecting.
    bool IsDisconnected() const { return link.IsClosed(); }

    // One channel is followed at a time, until the connection ends.
    void Follow(std::string channel);
    void Post(std::string channel, std::string text);

    // Call once a frame, with the time since the previous call.
    void Poll(double elapsedSeconds) { link.Poll(elapsedSeconds); }
    // Seconds from the last Poll until one has something to do without news from the server.
    double SecondsUntilDue() const { return link.SecondsUntilDue(); }

private:
    void Receive(std::string_view message);

    Link link;
};

}  // namespace platform
