#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocol/social.h"

namespace platform {

using protocol::Person;

// A gift or an invitation that the player is about to send.
struct RequestDraft {
    std::string message;
    std::string data;  // Read by the recipient's app; empty for a plain invitation.
    std::string title;
};

// The two questions that the social network asks the player. The shell draws them. Each is
// answered exactly once, and the client asks one at a time.
class SocialDialogs {
public:
    virtual ~SocialDialogs() = default;

    // Answers a name of 1 to protocol::kMaxDisplayNameCharacters characters, or nothing to cancel.
    virtual void AskDisplayName(std::function<void(std::optional<std::string>)> answer) = 0;

    // Answers the ids of the chosen friends, or none to cancel.
    virtual void PickRecipients(const RequestDraft& draft, const std::vector<Person>& friends,
                                std::function<void(std::vector<std::string>)> answer) = 0;
};

}  // namespace platform
