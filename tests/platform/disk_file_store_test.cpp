/*
 * Checks that stored files are replaced as a whole or not at all, on the calling thread and in the
 * background. A hook in the store is called before each step of a write; the tests use it to hold
 * a step up or make it fail, and then read back what is on disk.
 */
#include "platform/storage/disk_file_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <semaphore>

#include "engine/runtime/routine_group.h"
#include "support/temporary_folder.h"
#include "support/test_runtime.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::Bytes;

class DiskFiles : public testing::Test {
protected:
    support::TemporaryFolder root;
    // Neither of these folders exists yet, so the first write has to create them.
    const fs::path folder = root.Path() + "/not/yet";
    DiskFileStore store{folder};
};

TEST_F(DiskFiles, AreReplacedWholeAndKeptFromOtherUsers) {
    EXPECT_EQ(store.Read("game"), std::nullopt);
    store.Write("game", Bytes(100'000, 1));
    EXPECT_EQ(store.Read("game"), Bytes(100'000, 1));

    std::ofstream(folder / "game.new") << "left behind by a crash";
    // A temporary file left over must not get in the way, and nothing of the longer old content
    // may remain behind the single new byte.
    store.Write("game", Bytes{2});
    store.Rename("game", "old");
    EXPECT_EQ(store.Read("game"), std::nullopt);
    EXPECT_EQ(store.Read("old"), Bytes{2});
    EXPECT_EQ(fs::status(folder / "old").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
}

TEST_F(DiskFiles, ABackgroundWriteLetsFramesGoOn) {
    std::binary_semaphore diskIsReady(0);
    store.failsAt = [&](DiskFileStore::WriteStep step) {
        // Holds the write just before its sync. If that ran on the thread of the frames, RunFrame
        // below would never return. The result false lets the step go ahead.
        if (step == DiskFileStore::WriteStep::Sync) diskIsReady.acquire();
        return false;
    };
    support::TestRuntime device;
    engine::RoutineGroup routines(device.runtime.GetScheduler());
    const auto writing = routines.Run(store.WriteInBackground("picture", Bytes{1, 2}));
    device.runtime.RunFrame(1);
    EXPECT_TRUE(writing.IsRunning());

    // Released before the loop, which would otherwise run for ever; the routine notices the
    // finished write in a later frame.
    diskIsReady.release();
    while (writing.IsRunning()) device.runtime.RunFrame(1);
    EXPECT_EQ(store.Read("picture"), (Bytes{1, 2}));
}

TEST_F(DiskFiles, AWriteThatFailsAtAnyStepLeavesTheOldContent) {
    using enum DiskFileStore::WriteStep;
    // Written before the hook is set, so this first content goes through undisturbed.
    store.Write("game", Bytes{1, 2, 3});
    for (const auto failing : {Create, Write, Sync, Rename}) {
        store.failsAt = [&](DiskFileStore::WriteStep step) {
            // This is also what a crash just before the step would leave.
            EXPECT_EQ(store.Read("game"), (Bytes{1, 2, 3}));
            return step == failing;
        };
        EXPECT_THROW(store.Write("game", Bytes{4}), engine::FileError);
        EXPECT_EQ(store.Read("game"), (Bytes{1, 2, 3}));
        // Only the old file is left, so the failed write has also removed its temporary one.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    }
}

TEST_F(DiskFiles, NamesCannotLeaveTheFolder) {
    for (const char* name : {"../game", "/tmp/game", "..", ""}) {
        EXPECT_THROW(store.Write(name, Bytes{1}), engine::FileError) << name;
        // Reading a bad name throws too, instead of reporting a missing file.
        EXPECT_THROW(store.Read(name), engine::FileError) << name;
    }
}

}  // namespace
}  // namespace platform
