/*
 * Does small jobs around the network and the system: it probes the connection, fetches avatar
 * pictures, makes up guest identities and opens links. The slow jobs are coroutines that continue
 * from frame to frame, and the probe and the pictures share Fetch, which waits for an HTTP answer
 * without blocking. Addresses of the probe, of pictures and of web pages are resolved against the
 * game server before use. A connection check reports through networkConnectionStatusListener and
 * ends by itself with the first success.
 */
#include "services/utilities.h"

#include <optional>

#include "core/foundations/id_generator.h"
#include "core/foundations/settings.h"
#include "engine/runtime/log.h"
#include "platform/device/link_opener.h"
#include "platform/net/http_client.h"
#include "platform/net/server_address.h"
#include "platform/social/document.h"
#include "services/shell_link.h"

namespace baloot {
namespace {

using platform::ServerAddress;
using Outcome = platform::LinkOpening::Outcome;

constexpr float kProbePause = 5;
constexpr platform::HttpLimits kProbeLimits{.time = std::chrono::seconds(5)};
// At most 10 seconds and 512 * 1024 = 524,288 bytes are spent on a picture.
constexpr platform::HttpLimits kPictureLimits{.time = std::chrono::seconds(10),
                                              .bytes = std::size_t{512} * 1024};
// A small PNG can unpack into a huge bitmap, so the limit on bytes does not bound the memory; this
// limit on the sides does.
constexpr int kMaxPictureSide = 1024;
constexpr int kShownSide = 128;
constexpr float kOpenerPoll = 0.1F;
constexpr float kOpenerPatience = 10;

// The address and the limits are taken by value, so the coroutine owns them while it is suspended.
// The response is copied out at the end because `request` is destroyed with the coroutine.
engine::Task<platform::HttpResponse> Fetch(platform::HttpClient* http, std::string url,
                                           platform::HttpLimits limits) {
    const auto request = http->Get(url, limits);
    const platform::HttpResponse* response = request->Poll();
    while (response == nullptr) {
        co_await engine::NextFrame();
        response = request->Poll();
    }
    co_return *response;
}

// Other players choose their picture's address, and must not make this device call anywhere else.
bool IsOnAvatarServer(const std::string& url, const ServerAddress& gameServer,
                      const Settings& settings) {
    const std::optional<ServerAddress> server = ServerAddress::OfHttpUrl(url);
    // This return also guards the comparison below: if the avatar server setting cannot be parsed
    // either, two empty optionals would compare equal and let the address through.
    if (!server) return false;
    return server == gameServer || server == ServerAddress::OfHttpUrl(settings.avatarServer);
}

std::optional<ui::Bitmap> ShownPart(const std::string& png) {
    const std::vector<std::uint8_t> bytes(png.begin(), png.end());
    const std::optional<ui::Bitmap> picture = ui::DecodePng(bytes, kMaxPictureSide);
    if (!picture) return std::nullopt;
    // Rows are counted from the top. For a picture 200 pixels high the crop starts at row 200 -
    // 128 = 72 and reaches the lower edge.
    return ui::Crop(*picture, 0, picture->height - kShownSide, kShownSide, kShownSide);
}

}  // namespace

void Utilities::StartConnectionCheck() {
    // Ends a check that is still running, so two loops never raise the event side by side.
    StopConnectionCheck();
    checkConnection = Run(CheckConnection());
}

void Utilities::StopConnectionCheck() {
    checkConnection.Stop();
}

engine::Routine Utilities::CheckConnection() {
    bool reachable = false;
    while (!reachable) {
        // The pause comes before the probe, so even a working network is reported only after 5
        // seconds. A probe that runs into its own limit adds up to 5 more, which puts failures
        // about 10 seconds apart at worst.
        co_await engine::Seconds(kProbePause);
        reachable = co_await VerifyActiveConnection();
        // Failures are raised too, once a round. A true is the last thing that a check raises, as
        // it ends the loop.
        networkConnectionStatusListener.Raise(reachable);
    }
}

engine::Task<bool> Utilities::VerifyActiveConnection() {
    const std::string url = Use<ServerAddress>().Resolve(Shared<Settings>().probeUrl);
    platform::HttpClient* http = &Use<platform::HttpClient>();
    const platform::HttpResponse response = co_await Fetch(http, url, kProbeLimits);
    co_return response.Ok();
}

std::string Utilities::GenerateGuestId() const {
    const std::string first = IDGenerator::GetUniqueID(GetRuntime());
    return first + "_" + IDGenerator::GetUniqueID(GetRuntime());
}

std::string Utilities::GenerateGuestName() const {
    return "Guest_" + IDGenerator::GetUniqueID(GetRuntime());
}

std::string Utilities::GenerateBotId() const {
    return "[BOT]" + Shared<Settings>().botName;
}

std::string Utilities::GetInnerValue(const platform::Document& data,
                                     std::initializer_list<std::string_view> nestedKeys) {
    const platform::Document* value = &data;
    for (const std::string_view key : nestedKeys) {
        value = value->Find(key);
        // One absent key ends the walk, so the keys after it are not looked up.
        if (value == nullptr) return std::string(kInvalid);
    }
    const std::string* text = value->AsText();
    // An entry that exists but is not text gives kInvalid as well. With no keys at all, `data`
    // itself is read.
    return text != nullptr ? *text : std::string(kInvalid);
}

engine::Routine Utilities::DownloadPicture(std::string url, ui::Widget image) {
    if (url.empty()) co_return;
    const ServerAddress& gameServer = Use<ServerAddress>();
    // Resolving comes before the test, so that the address tested is the very one that is fetched.
    // A path such as "/a.png" thereby counts as the game server's own.
    url = gameServer.Resolve(url);
    if (!IsOnAvatarServer(url, gameServer, Shared<Settings>())) co_return;

    platform::HttpClient* http = &Use<platform::HttpClient>();
    const platform::HttpResponse response = co_await Fetch(http, url, kPictureLimits);
    if (!response.Ok()) co_return;
    if (std::optional<ui::Bitmap> picture = ShownPart(response.body)) {
        image.SetSprite(ui::Sprite::FromBitmap(std::move(*picture)));
    }
}

void Utilities::OpenUrl(const std::string& url, std::string_view title) {
    const std::string address = Use<ServerAddress>().Resolve(url);
    engine::LogInfo("{}: {}", title, address);
    // Opening runs on its own while the routine watches it, so this call returns at once.
    Run(TellIfUnopened(Use<platform::LinkOpener>().Open(address)));
}

// An opener that is still running after a while has started a browser, whatever it ends with.
engine::Routine Utilities::TellIfUnopened(std::shared_ptr<const platform::LinkOpening> opening) {
    float waited = 0;
    // Looks every 0.1 seconds for about 10 seconds. A missing opening skips the wait.
    while (opening && opening->Get() == Outcome::Pending && waited < kOpenerPatience) {
        co_await engine::Seconds(kOpenerPoll);
        waited += kOpenerPoll;
    }
    // Both success and an opener that is still pending end silently here. The message is left for
    // a reported failure and for a missing opening.
    if (opening && opening->Get() != Outcome::Failed) co_return;
    Use<ShellLink>().GetMessageScreen({}, MessageText::PageNotOpened, false);
}

void Utilities::OpenStorePage() const {
    Use<platform::LinkOpener>().Open("market://details?id=" + Shared<Settings>().applicationId);
}

void Utilities::SendFeedbackEMail(const std::string& email, std::string_view subject,
                                  std::string_view body) const {
    // Subject and body are escaped because a bare "&" in them would start a new field of the link:
    // "a & b" is sent as "a%20%26%20b".
    Use<platform::LinkOpener>().Open("mailto:" + email + "?subject=" + EscapeURLFunction(subject) +
                                     "&body=" + EscapeURLFunction(body));
}

// A blank becomes "%20", because mail programs would show a "+" as it is.
std::string Utilities::EscapeURLFunction(std::string_view text) {
    return platform::PercentEncode(text);
}

}  // namespace baloot
