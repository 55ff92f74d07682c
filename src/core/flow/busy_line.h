#pragma once

namespace baloot {

// The lines of the busy overlay, which it shows in the player's language.
enum class BusyLine {
    Unchanged,  // Keeps the line that shows, or gives a new kind of wait its standard one.
    Loading,
    Connecting,
    PleaseWait,
    NoNetwork,
    TryingToReconnect,
    ConnectedToRoom,
    ReconnectingToGame,
    RejoiningGame,
    GameStartsSoon,
    FetchingData,
    LoadingData,
};

}  // namespace baloot
