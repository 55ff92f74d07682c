#include "services/utilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/foundations/settings.h"
#include "engine/ui/canvas.h"
#include "platform/device/link_opener.h"
#include "platform/net/http_client.h"
#include "platform/net/server_address.h"
#include "platform/social/document.h"
#include "support/test_runtime.h"

namespace baloot {
namespace {

using platform::Document;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives the same answer to every request, at once.
class CannedHttp final : public platform::HttpClient {
public:
    std::unique_ptr<platform::HttpRequest> Get(const std::string& url,
                                               const platform::HttpLimits& /*limits*/) override {
        asked.push_back(url);
        return std::make_unique<Request>(response);
    }

    platform::HttpResponse response;
    std::vector<std::string> asked;

private:
    struct Request final : platform::HttpRequest {
        explicit Request(platform::HttpResponse response) : response(std::move(response)) {}
        const platform::HttpResponse* Poll() override { return &response; }

        platform::HttpResponse response;
    };
};

// Black but for its lower left pixel, which is red.
std::string MarkedPng(int side) {
    ui::Bitmap picture = ui::Bitmap::Blank(side, side);
    picture.At(0, side - 1)[0] = 255;
    const std::vector<std::uint8_t> png = ui::EncodePng(picture);
    return {png.begin(), png.end()};
}

class UtilitiesTest : public testing::Test {
protected:
    UtilitiesTest() {
        device.runtime.Provide<platform::HttpClient>(http);
        device.runtime.Provide<platform::ServerAddress>(server);
        device.runtime.Provide<platform::LinkOpener>(links);
    }

    // The empty sprite when the image was left as it was.
    ui::Sprite Download(const std::string& url) {
        const ui::Widget image = canvas.Root().AddChild("image");
        image.AddImage({});
        utilities.Run(utilities.DownloadPicture(url, image));
        device.Step();
        return image.GetSprite();
    }

    CannedHttp http;
    platform::ServerAddress server{.host = "game.test", .port = 7420};
    platform::RecordingLinkOpener links;
    support::TestRuntime device;
    ui::Canvas& canvas = device.Add<ui::Canvas>(ui::Vec2{1200, 2000});
    Utilities& utilities = Utilities::Instance(device.runtime);
};

TEST_F(UtilitiesTest, OneProbeReportsEveryFiveSecondsUntilItSucceeds) {
    std::vector<bool> reports;
    const auto listening = utilities.networkConnectionStatusListener.Subscribe(
        [&reports](bool reachable) { reports.push_back(reachable); });
    http.response.error = "unreachable";

    utilities.StartConnectionCheck();
    device.Advance(3);
    utilities.StartConnectionCheck();
    device.Advance(4.9F);
    EXPECT_THAT(reports, IsEmpty());
    device.Advance(5.5F);
    http.response.error.clear();
    device.Advance(30);
    EXPECT_THAT(reports, ElementsAre(false, false, true));

    utilities.StartConnectionCheck();
    device.Advance(3);
    utilities.StopConnectionCheck();
    device.Advance(30);
    EXPECT_EQ(reports.size(), 3);
}

TEST_F(UtilitiesTest, PicturesAreFetchedOnlyFromTheAvatarServers) {
    device.runtime.Shared<Settings>().avatarServer = "https://pictures.test/";
    for (const char* url : {"", "INVALID", "file:///etc/passwd", "ftp://game.test:7420/a.png",
                            "http://evil.test/a.png", "http://game.test:7420@evil.test/a.png",
                            "http://game.test.evil.test:7420/a.png", "http://game.test:22/a.png",
                            "/a.png", "https://pictures.test/b.png"}) {
        Download(url);
    }
    EXPECT_THAT(http.asked,
                ElementsAre("http://game.test:7420/a.png", "https://pictures.test/b.png"));
}

TEST_F(UtilitiesTest, APictureShowsItsLowerLeftCornerOrChangesNothing) {
    http.response.body = MarkedPng(256);
    const ui::Sprite shown = Download("/a.png");
    ASSERT_EQ(shown.Size(), (ui::Vec2{128, 128}));
    EXPECT_EQ(shown.LoadPixels()->At(0, 127)[0], 255);

    for (const std::string& body :
         {MarkedPng(64), MarkedPng(1'025), std::string("not a picture")}) {
        http.response.body = body;
        EXPECT_FALSE(Download("/a.png"));
    }
}

TEST_F(UtilitiesTest, AMissingEntryReadsAsInvalid) {
    const Document profile = Document::Dictionary(
        {{"from", Document::Dictionary({{"id", Document("7")}})}, {"data", Document()}});
    EXPECT_EQ(Utilities::GetInnerValue(profile, {"from", "id"}), "7");
    EXPECT_EQ(Utilities::GetInnerValue(profile, {"from", "name"}), "INVALID");
    EXPECT_EQ(Utilities::GetInnerValue(profile, {"from", "id", "deeper"}), "INVALID");
    EXPECT_EQ(Utilities::GetInnerValue(profile, {"data"}), "INVALID");
}

TEST_F(UtilitiesTest, ANameCannotAddFieldsToTheFeedbackMail) {
    utilities.SendFeedbackEMail("us@game.test", "Message From:ع&cc=x", "a + b.");
    EXPECT_THAT(links.Opened(), ElementsAre("mailto:us@game.test?subject=Message%20From%3A%D8%B9"
                                            "%26cc%3Dx&body=a%20%2B%20b."));
}

}  // namespace
}  // namespace baloot
