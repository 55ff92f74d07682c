/*
 * Checks which links are accepted and what becomes of the program started to open them. A
 * recording opener shows the choice of links without starting anything, while the system opener is
 * given small command line programs in place of a desktop's one. The outcome arrives later, so the
 * tests poll for it.
 */
#include "platform/device/link_opener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {
namespace {

using Outcome = LinkOpening::Outcome;

// Waits a few seconds at most for the opener to end.
Outcome Awaited(const std::shared_ptr<const LinkOpening>& opening) {
    // 500 tries of 10 milliseconds make five seconds; after that the result is still Pending and
    // the comparison fails.
    for (int tries = 0; tries < 500 && opening->Get() == Outcome::Pending; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return opening->Get();
}

bool HasChildren() {
    // With WNOHANG a running child gives 0 and an ended one its process number, so only -1 with
    // ECHILD means that none is left.
    return waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD;
}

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
    // Refused links are not recorded, and accepted ones keep their order.
    EXPECT_EQ(opener.Opened(), allowed);
}

TEST(LinkOpener, NoShellSeesTheLink) {
    const std::string url = "http://a.test/$(true);`true`&'\"";
    testing::internal::CaptureStdout();
    // echo prints its argument as received, so a shell on the way would show by replacing the
    // commands and dropping quotes. Waiting for its end comes first, so that the output is
    // complete when it is read.
    EXPECT_EQ(Awaited(SystemLinkOpener("echo").Open(url)), Outcome::Opened);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), url + "\n");
}

// Where no browser is installed the desktop's opener ends with an error.
TEST(LinkOpener, TheOpenersEndDecidesAndItIsReaped) {
    const std::pair<const char*, Outcome> openers[] = {
        {"true", Outcome::Opened},
        {"false", Outcome::Failed},
        {"no-such-opener-here", Outcome::Failed},
    };
    for (const auto& [program, outcome] : openers) {
        EXPECT_EQ(Awaited(SystemLinkOpener(program).Open("http://a.test/")), outcome) << program;
        // An ended child that nobody waited for would still be found here.
        EXPECT_FALSE(HasChildren()) << program;
    }
}

}  // namespace
}  // namespace platform
