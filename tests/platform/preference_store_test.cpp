/*
 * Checks that preferences are saved once a frame, survive a restart and are set aside when
 * damaged, and that the device identifier behaves likewise. The fixture keeps one clock and one
 * file store while Start replaces the runtime, so a value read after Start must have come from the
 * files.
 */
#include "platform/preferences/preference_store.h"

#include <gtest/gtest.h>

#include "platform/device/device_identity.h"
#include "support/test_runtime.h"

namespace platform {
namespace {

// Counts attempts, not successes: the count goes up before the base class stores, so a write that
// a full disk refuses counts too.
struct CountingFiles : engine::MemoryFileStore {
    void Write(const std::string& name, std::span<const std::uint8_t> content) override {
        ++writes;
        MemoryFileStore::Write(name, content);
    }

    int writes = 0;
};

engine::Bytes BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

struct PreferenceStoreTest : testing::Test {
    // Starts the app again on the same files.
    PreferenceStore& Start() {
        // Destroys the previous runtime first, so a store reference from an earlier Start dangles
        // after this.
        runtime.emplace(clock, files, 1);
        return runtime->Shared<PreferenceStore>();
    }

    engine::ManualClock clock;
    CountingFiles files;
    // Declared last, so that it is destroyed before the clock and files it was built on.
    std::optional<engine::Runtime> runtime;
};

TEST_F(PreferenceStoreTest, WritesTheChangesOfAFrameTogetherAndOnlyThen) {
    PreferenceStore& store = Start();
    store.PutInteger("coins", -7);
    store.PutText("name", "سالم\n\"x\"");
    store.PutText("room", "gone");
    store.Erase("room");
    EXPECT_EQ(files.writes, 0);
    runtime->RunFrame(0.02F);
    // Puts the value already held, so the second frame has nothing to write and the count stays at
    // one.
    store.PutInteger("coins", -7);
    runtime->RunFrame(0.02F);
    EXPECT_EQ(files.writes, 1);

    const PreferenceStore& reloaded = Start();
    EXPECT_EQ(reloaded.Integer("coins"), -7);
    EXPECT_EQ(reloaded.Text("name"), "سالم\n\"x\"");
    EXPECT_FALSE(reloaded.Has("room"));
    EXPECT_EQ(reloaded.Integer("name", 5), 5);
}

TEST_F(PreferenceStoreTest, KeepsChangesUntilAFullDiskHasRoomAgain) {
    Start().PutInteger("coins", 9);
    files.full = true;
    // Ten frames make 0.2 seconds with a single attempt: a failed write is not tried again each
    // frame, but is by the five-second frame below.
    for (int frame = 0; frame < 10; ++frame) runtime->RunFrame(0.02F);
    EXPECT_EQ(files.writes, 1);
    files.full = false;
    runtime->RunFrame(5);
    EXPECT_EQ(Start().Integer("coins"), 9);
}

TEST_F(PreferenceStoreTest, SetsADamagedFileAsideAndStartsEmpty) {
    for (const char* damaged : {"", R"({"a": 1, "b": "x)", "[1]", R"({"a": 1, "b": [2]})",
                                R"({"a": 1, "b": 99999999999})", "\xff\xfe"}) {
        SCOPED_TRACE(damaged);
        files.files = {{PreferenceStore::kFile, BytesOf(damaged)}};
        // Three of the cases hold a readable "a" before the fault, and even that must not be kept.
        EXPECT_FALSE(Start().Has("a"));
        EXPECT_EQ(files.Read(PreferenceStore::kDamagedFile), BytesOf(damaged));
    }
}

TEST(DeviceIdentityTest, IsMadeOnceForEachFolderAndReplacedOnlyWhenDamaged) {
    support::TestRuntime device;
    support::TestRuntime other;
    const std::string identifier = DeviceIdentity(device.runtime).Identifier();
    EXPECT_EQ(identifier.size(), 32U);
    EXPECT_EQ(DeviceIdentity(device.runtime).Identifier(), identifier);
    EXPECT_NE(DeviceIdentity(other.runtime).Identifier(), identifier);

    device.files.files[DeviceIdentity::kFile] = BytesOf("guessable");
    EXPECT_EQ(DeviceIdentity(device.runtime).Identifier().size(), 32U);
    EXPECT_EQ(device.files.Read(DeviceIdentity::kDamagedFile), BytesOf("guessable"));
}

}  // namespace
}  // namespace platform
