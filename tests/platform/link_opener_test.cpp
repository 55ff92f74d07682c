#include "platform/device/link_opener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace platform {
namespace {

TEST(LinkOpener, OpensOnlyWebMailAndStoreLinks) {
    const std::vector<std::string> allowed{"http://a.test/", "https://a.test/?q=1",
                                           "mailto:us@a.test", "market://details?id=a"};
    RecordingLinkOpener opener;
    for (const std::string& url : allowed) EXPECT_TRUE(opener.Open(url)) << url;
    for (const char* url :
         {"", "file:///etc/passwd", "/etc/passwd", "--help", "javascript:alert(1)",
          " http://a.test/", "http://a.test/ b", "http://a.test/\nb"}) {
        EXPECT_FALSE(opener.Open(url)) << url;
    }
    EXPECT_EQ(opener.Opened(), allowed);
}

TEST(LinkOpener, NoShellSeesTheLink) {
    const std::string url = "http://a.test/$(true);`true`&'\"";
    testing::internal::CaptureStdout();
    SystemLinkOpener("echo").Open(url);
    wait(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), url + "\n");
}

}  // namespace
}  // namespace platform
