#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/foundations/persistent.h"
#include "engine/ui/widget.h"

namespace platform {
class Document;
class LinkOpening;
}  // namespace platform

namespace baloot {

// Small services: the connectivity probe, pictures, guest identities and links. An address that
// starts with "/" names a page or a picture on the game's own server.
class Utilities : public Persistent<Utilities> {
public:
    // What GetInnerValue answers for an entry that is missing.
    static constexpr std::string_view kInvalid = "INVALID";

    using Persistent::Persistent;

    // Carries whether the probe page could be fetched.
    engine::Event<bool> networkConnectionStatusListener;

    // Probes after 5 seconds, and again 5 seconds after every failure. It replaces a running probe.
    void StartConnectionCheck();
    void StopConnectionCheck();
    // Probes once, without raising the event.
    engine::Task<bool> VerifyActiveConnection();

    std::string GenerateGuestId() const;
    std::string GenerateGuestName() const;
    std::string GenerateBotId() const;

    // The text at the end of a path through nested dictionaries.
    static std::string GetInnerValue(const platform::Document& data,
                                     std::initializer_list<std::string_view> nestedKeys);

    // Shows the lower left 128 x 128 pixels of a picture from the avatar server in `image`. Any
    // other address, and any failure, leaves the image as it is. The caller runs the routine.
    engine::Routine DownloadPicture(std::string url, ui::Widget image);

    // The system's browser shows the page; the title only names it in the log. The player is told
    // when no browser could open it.
    void OpenUrl(const std::string& url, std::string_view title);
    void OpenStorePage() const;
    void SendFeedbackEMail(const std::string& email, std::string_view subject,
                           std::string_view body) const;

private:
    engine::Routine CheckConnection();
    engine::Routine TellIfUnopened(std::shared_ptr<const platform::LinkOpening> opening);
    static std::string EscapeURLFunction(std::string_view text);

    engine::RoutineHandle checkConnection;
};

}  // namespace baloot
