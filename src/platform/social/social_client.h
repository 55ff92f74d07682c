#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/result.h"
#include "platform/social/document.h"
#include "platform/social/social_dialogs.h"

namespace platform {

class CallChannel;
class Transport;

using protocol::SocialSession;

// The client of the social network, which our own server provides. The account belongs to the
// device's secret identifier, and the server remembers that it is signed in.
class SocialClient {
public:
    // The transport must outlive the client.
    SocialClient(Transport& transport, std::string deviceId);
    ~SocialClient();

    // Without dialogs, whatever needs one ends as Cancelled. They must not answer once the client
    // is gone, and must be taken away (null) before they go themselves.
    void SetDialogs(SocialDialogs* newDialogs) { dialogs = newDialogs; }

    // Call once a frame, with the time since the previous call. Every callback runs in here.
    void Poll(double elapsedSeconds);
    // Seconds from the last Poll until one has something to do without news from the server.
    double SecondsUntilDue() const;

    // Takes up the sign-in of an earlier run, if there is one and the server can be reached.
    void Initialise(std::function<void()> done);
    bool IsInitialised() const { return initialised; }

    // Asks for a display name unless the device is signed in already.
    void SignIn(Callback<SocialSession> done);
    // IsSignedIn turns false once the server has answered or the request has failed.
    void SignOut();
    bool IsSignedIn() const { return session.has_value(); }
    const std::optional<SocialSession>& Session() const { return session; }

    // {"id", "name", "picture": {"data": {"url"}}}; the picture is 128 pixels square.
    void FetchProfile(Callback<Document> done);
    // {"data": [{"id", "message", "data", "from": {"id", "name"}}]}, oldest first. A plain
    // invitation has no "data".
    void FetchRequests(Callback<Document> done);
    void DeleteRequest(const std::string& id, Callback<Done> done = {});

    // Lets the player pick friends and sends them the request. Answers who received it.
    void SendRequest(RequestDraft draft, Callback<std::vector<Person>> done = {});

private:
    void OpenSession(const std::string& name, Callback<SocialSession> done);
    void AskNameAndSignIn(Callback<SocialSession> done);
    void PickAndSend(const RequestDraft& draft, const std::vector<Person>& friends,
                     Callback<std::vector<Person>> done);
    // Whether a dialog can be shown now; if so, it counts as open until it answers.
    bool ClaimDialog();
    template <typename T>
    void Cancel(Callback<T> done);

    std::unique_ptr<CallChannel> channel;
    std::string deviceId;
    SocialDialogs* dialogs = nullptr;
    bool dialogOpen = false;
    bool initialised = false;
    std::optional<SocialSession> session;
};

}  // namespace platform
