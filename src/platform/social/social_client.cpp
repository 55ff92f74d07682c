#include "platform/social/social_client.h"

#include <algorithm>
#include <utility>

#include "platform/net/call_channel.h"

namespace platform {
namespace {

using People = std::vector<Person>;
using protocol::ReceivedRequest;

template <typename T>
void Tell(const Callback<T>& done, const Result<T>& result) {
    if (done) done(result);
}

Document ToDocument(const Person& person) {
    const Document picture = Document::Dictionary({{"url", Document(person.pictureUrl)}});
    return Document::Dictionary({
        {"id", Document(person.id)},
        {"name", Document(person.name)},
        {"picture", Document::Dictionary({{"data", picture}})},
    });
}

Document ToDocument(const ReceivedRequest& request) {
    std::vector<std::pair<std::string, Document>> entries = {
        {"id", Document(request.id)},
        {"message", Document(request.message)},
        {"from", ToDocument(request.from)},
    };
    if (!request.data.empty()) entries.emplace_back("data", Document(request.data));
    return Document::Dictionary(std::move(entries));
}

Document ToDocument(const std::vector<ReceivedRequest>& requests) {
    std::vector<Document> items;
    items.reserve(requests.size());
    for (const ReceivedRequest& request : requests) items.push_back(ToDocument(request));
    return Document::Dictionary({{"data", Document::List(std::move(items))}});
}

template <typename Request>
void FetchDocument(CallChannel& channel, Callback<Document> done) {
    channel.Call(Request{}, [done = std::move(done)](const auto& result) {
        Tell(done, {result.status, result.Ok() ? ToDocument(result.value) : Document()});
    });
}

}  // namespace

SocialClient::SocialClient(Transport& transport, std::string deviceId)
    : channel(std::make_unique<CallChannel>(transport, protocol::kSocialPath)),
      deviceId(std::move(deviceId)) {}

SocialClient::~SocialClient() = default;

void SocialClient::Poll(double elapsedSeconds) {
    channel->Poll(elapsedSeconds);
}

double SocialClient::SecondsUntilDue() const {
    return channel->SecondsUntilDue();
}

template <typename T>
void SocialClient::Cancel(Callback<T> done) {
    channel->Defer([done = std::move(done)] { Tell(done, {.status = Status::Cancelled}); });
}

void SocialClient::Initialise(std::function<void()> done) {
    OpenSession({}, [this, done = std::move(done)](const Result<SocialSession>&) {
        initialised = true;
        if (done) done();
    });
}

void SocialClient::SignIn(Callback<SocialSession> done) {
    OpenSession({}, [this, done = std::move(done)](const Result<SocialSession>& resumed) {
        if (resumed.status == Status::NotFound) {
            AskNameAndSignIn(done);
        } else {
            Tell(done, resumed);
        }
    });
}

void SocialClient::SignOut() {
    channel->Call(protocol::SignOut{}, [this](const Result<Done>&) {
        session.reset();
        channel->EndSession();
    });
}

void SocialClient::FetchProfile(Callback<Document> done) {
    FetchDocument<protocol::ReadOwnProfile>(*channel, std::move(done));
}

void SocialClient::FetchRequests(Callback<Document> done) {
    FetchDocument<protocol::ListRequests>(*channel, std::move(done));
}

void SocialClient::DeleteRequest(const std::string& id, Callback<Done> done) {
    channel->Call(protocol::DeleteRequest{id}, std::move(done));
}

void SocialClient::SendRequest(RequestDraft draft, Callback<People> done) {
    channel->Call(protocol::ListFriends{}, [this, draft = std::move(draft),
                                            done = std::move(done)](const Result<People>& friends) {
        if (friends.Ok()) {
            PickAndSend(draft, friends.value, done);
        } else {
            Tell(done, friends);
        }
    });
}

void SocialClient::OpenSession(const std::string& name, Callback<SocialSession> done) {
    channel->Call(protocol::SignIn{deviceId, name},
                  [this, done = std::move(done)](const Result<SocialSession>& result) {
                      if (result.Ok()) {
                          session = result.value;
                          channel->KeepSession(protocol::SignIn{deviceId, {}});
                      }
                      Tell(done, result);
                  });
}

void SocialClient::AskNameAndSignIn(Callback<SocialSession> done) {
    if (!ClaimDialog()) return Cancel(std::move(done));
    dialogs->AskDisplayName([this, done](const std::optional<std::string>& name) {
        dialogOpen = false;
        if (!name || name->empty()) return Cancel(done);
        OpenSession(*name, done);
    });
}

void SocialClient::PickAndSend(const RequestDraft& draft, const People& friends,
                               Callback<People> done) {
    if (!ClaimDialog()) return Cancel(std::move(done));
    dialogs->PickRecipients(draft, friends, [=, this](const std::vector<std::string>& ids) {
        dialogOpen = false;
        if (ids.empty()) return Cancel(done);

        People chosen = friends;
        std::erase_if(chosen, [&](const Person& p) { return std::ranges::count(ids, p.id) == 0; });
        channel->Call(
            protocol::SendRequest{ids, draft.message, draft.data},
            [done, chosen](const Result<Done>& sent) {
                Tell(done, {sent.status, sent.Ok() ? chosen : People()});
            },
            CallChannel::Repeat::Never);
    });
}

bool SocialClient::ClaimDialog() {
    return dialogs != nullptr && !std::exchange(dialogOpen, true);
}

}  // namespace platform
