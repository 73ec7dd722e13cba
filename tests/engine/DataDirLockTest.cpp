/*
 * Checks that DataDirLock lets one holder at a time have a folder, and that it tells a folder in
 * use from one where no lock file can be made. Taking the lock happens in the constructor; callers
 * then read held(), state() and reason(). The tests release it both by destroying the object and
 * by killing a forked process that holds it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "base/engine/DataDirLock.h"
#include "support/TempDir.h"

namespace {

using engine::DataDirLock;

TEST(DataDirLockTest, ASecondLockOnTheSameFolderIsRefusedUntilTheFirstIsReleased) {
    pipfold::test::TempDir dir;
    pipfold::test::TempDir other;
    // Held in an optional so that reset() can run the destructor in the middle of the test, while
    // second is still in scope.
    std::optional<DataDirLock> first(std::in_place, dir.path());
    ASSERT_TRUE(first->held()) << first->reason();
    EXPECT_TRUE(first->reason().empty());

    DataDirLock second(dir.path());
    EXPECT_EQ(second.state(), DataDirLock::State::HeldByAnother);
    // rfind with position 0 matches only at the start, so this asks whether the message begins
    // with the text. The process number may follow it.
    EXPECT_EQ(second.reason().rfind("another Pipfold is already running on " + dir.path(), 0), 0u)
        << second.reason();
    EXPECT_NE(second.reason().find(std::to_string(getpid())), std::string::npos)
        << "names the holder: " << second.reason();
    EXPECT_TRUE(DataDirLock(other.path()).held()) << "another folder is free";

    first.reset();
    EXPECT_TRUE(DataDirLock(dir.path()).held()) << "free again once released";
}

TEST(DataDirLockTest, AKilledHolderLeavesTheFolderFree) {
    pipfold::test::TempDir dir;
    // The child writes one byte once it has tried to lock. Without that signal the parent could
    // test the folder before the child holds it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        DataDirLock lock(dir.path());
        char ok = lock.held() ? 1 : 0;
        (void)!write(ready[1], &ok, 1);
        pause();  // killed here, lock still held
        // Leaves without running destructors or returning into the test runner, which would
        // otherwise continue twice.
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(ok, 1);
    DataDirLock whileAlive(dir.path());
    EXPECT_EQ(whileAlive.state(), DataDirLock::State::HeldByAnother);
    EXPECT_NE(whileAlive.reason().find("(process " + std::to_string(pid) + ")"), std::string::npos)
        << whileAlive.reason();

    // SIGKILL cannot be caught, so no destructor runs in the child and the release has to come
    // from the end of the process itself.
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone; kill only sends the signal, and a lock tried too early
    // could still find the holder.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(DataDirLock(dir.path()).held());
}

TEST(DataDirLockTest, AFolderThatCannotHoldTheFileIsReportedNotTakenForAnotherGame) {
    pipfold::test::TempDir dir;
    // The parent folder "missing" was never created, so the lock file has nowhere to go.
    DataDirLock lock(dir.File("missing/folder"));
    EXPECT_EQ(lock.state(), DataDirLock::State::Unavailable);
    EXPECT_NE(lock.reason().find("cannot create the lock file"), std::string::npos)
        << lock.reason();
}

}  // namespace
