#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <string>

#include "base/engine/Log.h"
#include "base/engine/PrefsStore.h"
#include "support/TempDir.h"

namespace {

using engine::PrefsStore;

TEST(PrefsTransactionTest, CommitLandsEveryKeyAndRollbackKeepsNone) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    {
        PrefsStore p(path);
        p.SetInt("coins", 10);
        {
            PrefsStore::Transaction tx(p);
            p.SetInt("coins", 510);
            p.SetString("orders", "A-1");
            EXPECT_TRUE(tx.Commit());
        }
        {
            PrefsStore::Transaction tx(p);
            p.SetInt("coins", 9999);
            p.SetString("orders", "A-1,B-2");
            p.DeleteKey("coins");
            // Left without a commit.
        }
        EXPECT_EQ(p.GetInt("coins"), 510) << "memory goes back with the file";
        EXPECT_EQ(p.GetString("orders"), "A-1");
        p.SetInt("after", 1);  // writes outside a transaction commit on their own again
    }
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("coins"), 510);
    EXPECT_EQ(again.GetString("orders"), "A-1");
    EXPECT_EQ(again.GetInt("after"), 1);
}

TEST(PrefsTransactionTest, ATransactionCommitsFullySyncedAndSingleWritesStayNormal) {
    pipfold::test::TempDir dir;
    PrefsStore p(dir.File("prefs.sqlite3"));
    int atCommit = 0;
    p.SetBeforeCommit([&] { atCommit = p.SyncLevel(); });
    const int before = p.SyncLevel();
    {
        PrefsStore::Transaction tx(p);
        p.SetInt("coins", 1);
        ASSERT_TRUE(tx.Commit());
    }
    EXPECT_EQ(before, 1);
    EXPECT_EQ(atCommit, 2);
    EXPECT_EQ(p.SyncLevel(), 1);
}

// The value of a key as another connection to the file reads it; -1 when absent.
int OnDisk(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    int value = -1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT ivalue FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// A batch's writes show in memory at once and reach the file together, in one
// commit, when it closes; a batch inside a batch or a transaction adds nothing.
TEST(PrefsTransactionTest, ABatchReachesTheFileInOneCommitWhenItCloses) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    PrefsStore p(path);
    p.SetInt("score", 1);
    const long start = p.commits();
    {
        PrefsStore::Batch batch(p);
        p.SetInt("score", 2);
        p.SetInt("lifetime", 2);
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
        {
            PrefsStore::Batch inner(p);
            p.SetInt("score", 3);
        }
        EXPECT_EQ(p.GetInt("score"), 3);
        EXPECT_EQ(OnDisk(path, "score"), 1) << "an inner batch does not commit the outer";
        EXPECT_EQ(p.commits(), start + 1) << "only the deletion, which goes at once";
    }
    p.Flush();  // the store's writer commits a closed batch
    EXPECT_EQ(OnDisk(path, "score"), 3);
    EXPECT_EQ(OnDisk(path, "lifetime"), 2);
    EXPECT_EQ(OnDisk(path, "gone"), -1) << "a key deleted in the batch stays deleted";
    EXPECT_EQ(p.commits(), start + 2) << "the deletion, then the batch";
    p.SetInt("score", 4);  // on its own again
    EXPECT_EQ(OnDisk(path, "score"), 4);
    EXPECT_EQ(p.commits(), start + 3);
}

// Money never waits on a batch, nor is refused because one is open: the
// batch's writes are committed first, then the transaction begins as usual.
TEST(PrefsTransactionTest, ATransactionBegunInsideABatchCommitsTheBatchFirst) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    PrefsStore p(path);
    int atCommit = 0;
    p.SetBeforeCommit([&] { atCommit = p.SyncLevel(); });
    {
        PrefsStore::Batch batch(p);
        p.SetInt("score", 7);
        {
            PrefsStore::Transaction tx(p);
            EXPECT_EQ(OnDisk(path, "score"), 7);
            p.SetInt("coins", 500);
            EXPECT_TRUE(tx.Commit());
        }
        EXPECT_EQ(OnDisk(path, "coins"), 500);
        p.SetInt("score", 8);  // after the money, a plain write
        EXPECT_EQ(OnDisk(path, "score"), 8);
    }
    EXPECT_EQ(atCommit, 2) << "the transaction is synced as money is";
    EXPECT_EQ(OnDisk(path, "score"), 8);
}

// Another process holds the file's write lock for the whole transaction.
TEST(PrefsTransactionTest, ATransactionThatCannotBeginLandsNothingNotEvenPiecemeal) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    PrefsStore p(path);
    p.SetInt("coins", 10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool committed = true;
    {
        engine::LogCapture quiet;
        PrefsStore::Transaction tx(p);
        p.SetInt("coins", 510);
        // The lock goes before the order record is written: a store writing
        // outside its transaction would now save the record alone.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        p.SetString("orders", "A-1");
        committed = tx.Commit();
    }
    sqlite3_close(other);
    EXPECT_FALSE(committed);
    EXPECT_EQ(p.GetInt("coins"), 10);
    EXPECT_FALSE(p.HasKey("orders"));
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("coins"), 10);
    EXPECT_FALSE(again.HasKey("orders"));
}

TEST(PrefsTransactionTest, OnlyOneTransactionAtATime) {
    pipfold::test::TempDir dir;
    PrefsStore p(dir.File("prefs.sqlite3"));
    PrefsStore::Transaction outer(p);
    engine::LogCapture capture;
    PrefsStore::Transaction inner(p);
    EXPECT_FALSE(inner.Commit());
    p.SetInt("coins", 5);
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(p.GetInt("coins"), 5);
}

// A process killed inside a transaction, before or after its commit: the
// balance and the order record are found both or neither, never one alone.
TEST(PrefsTransactionTest, AKillLeavesBothKeysOrNeither) {
    struct Case {
        const char* name;
        bool killBeforeCommit;
        int coins;
        std::string orders;
    };
    const Case cases[] = {
        {"killed before the commit", true, 10, ""},
        {"killed after the commit", false, 510, "A-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pipfold::test::TempDir dir;
        std::string path = dir.File("prefs.sqlite3");
        {
            PrefsStore seed(path);
            seed.SetInt("coins", 10);
        }
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::Log::SetEchoToStderr(false);
            PrefsStore p(path);
            if (c.killBeforeCommit) p.SetBeforeCommit([] { raise(SIGKILL); });
            PrefsStore::Transaction tx(p);
            p.SetInt("coins", 510);
            p.SetString("orders", "A-1");
            tx.Commit();
            raise(SIGKILL);  // no clean shutdown either way
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        PrefsStore p(path);
        EXPECT_EQ(p.GetInt("coins"), c.coins);
        EXPECT_EQ(p.GetString("orders"), c.orders);
    }
}

}  // namespace
