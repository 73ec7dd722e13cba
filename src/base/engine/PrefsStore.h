#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store behind PlayerPrefs: integers and strings by
// key in one SQLite file (WAL, synchronous=NORMAL). Outside a Transaction or
// a Batch every write is its own committed transaction, so a value written
// survives the process being killed right after. Reads come from a copy kept in memory.
//
// Only a damaged file (not a database, failing its integrity check, or empty)
// is moved aside under a new name and replaced by a fresh store. A healthy file
// that cannot be used now (locked by another process, read-only, disk full) is
// left untouched: the store then runs in memory and logs why.
class PrefsStore {
  public:
    explicit PrefsStore(std::string path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    // The stored value, or `fallback` when the key is absent or holds the other type.
    [[nodiscard]] int GetInt(const std::string& key, int fallback = 0) const;
    [[nodiscard]] std::string GetString(const std::string& key,
                                        const std::string& fallback = "") const;
    [[nodiscard]] bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Several writes that land together or not at all. While one is open every
    // write of the store goes into it; the commit is synced to disk
    // (synchronous=FULL), since what it holds is money. Destroyed without
    // Commit, it rolls back, the values in memory included. One at a time.
    class Transaction {
      public:
        explicit Transaction(PrefsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // False (and rolled back) when the file refused the commit.
        bool Commit();

      private:
        PrefsStore* store_;
        bool open_ = false;
    };
    // Several writes that reach the file in one commit, synced as any single
    // write (synchronous=NORMAL), each key with its last value: values that
    // change together cost one trip to disk instead of one per write. The
    // commit is made by the store's writer thread once the batch closes, off
    // the frame that closed it; batches closed before it is done join it. Any
    // other use of the file (a plain write, a deletion, a Transaction, Flush)
    // waits for it first, so writes land in the order they were made. Nothing
    // is rolled back; the values in memory change at once as always. Inside
    // another batch or a Transaction it adds nothing, and a Transaction begun
    // inside it commits it first.
    class Batch {
      public:
        explicit Batch(PrefsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PrefsStore* store_;
        bool open_ = false;
    };
    // Waits until every closed batch is in the file.
    void Flush() const;
    // Commits that reached the file since the store was opened: what writing costs.
    [[nodiscard]] long commits() const {
        Flush();
        return commits_;
    }
    // The file's current sync setting (1 NORMAL, 2 FULL); -1 in memory.
    [[nodiscard]] int SyncLevel() const;
    // SQLite would copy its log into the file in whichever commit made the log
    // long (a frame of several milliseconds now and then); here the engine
    // calls this once a frame, `quiet` when nobody touches the game, and the
    // log is copied once it has stayed quiet for kQuietFrames, by the writer
    // thread where the store has one. A log that grows past kLogPagesAtMost
    // without a quiet moment is copied at its commit, as SQLite would.
    void CheckpointWhenQuiet(bool quiet);
    static constexpr int kQuietFrames = 120;
    static constexpr int kLogPagesAtMost = 1000;
    // Pages written to the log since it was last copied into the file.
    [[nodiscard]] int logPages() const {
        Flush();
        return logPages_;
    }
    // Checkpoints that copied the log into the file.
    [[nodiscard]] long checkpoints() const {
        Flush();
        return checkpoints_;
    }
    // Runs inside every transaction right before its commit (a test dies there).
    void SetBeforeCommit(std::function<void()> hook) { beforeCommit_ = std::move(hook); }

    [[nodiscard]] const std::string& path() const { return path_; }
    // False when the store could not be opened on disk and lives in memory only.
    [[nodiscard]] bool persistent() const { return db_ != nullptr; }
    // Where a damaged file was moved, when one was.
    [[nodiscard]] const std::optional<std::string>& movedAsideTo() const { return movedAside_; }

  private:
    using Value = std::variant<int, std::string>;
    enum class Outcome { Opened, Damaged, Unavailable };
    struct Attempt {
        Outcome outcome;
        std::string why;
    };
    Attempt Open();
    Attempt Fail(int rc, const char* doing);
    // Makes a new, empty store beside the store's name and renames it into place.
    void CreateWhole();
    bool LoadAll();
    void Close();
    bool MoveAside(const std::string& reason);
    int Exec(const char* sql);
    void Write(const std::string& key, const Value& value);
    // One upsert as the file stands (inside a transaction or committing alone).
    bool Upsert(const std::string& key, const Value& value);
    bool Begin();
    bool CommitOpen();
    bool BeginBatch();
    void EndBatch();
    // Writes a closed batch into the file, in one commit when there are several.
    void CommitWrites(const std::vector<std::pair<std::string, Value>>& writes);
    void Rollback();
    // The thread that commits closed batches and copies the log; while it
    // works nothing else touches the file.
    struct Writer;
    void HandToWriter(std::vector<std::pair<std::string, Value>> writes, bool checkpoint);
    void RunWriter();
    void StopWriter();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    // The two statements that bracket a batch's writes, prepared once: a frame may close one.
    sqlite3_stmt* beginBatch_ = nullptr;
    sqlite3_stmt* commitBatch_ = nullptr;
    std::map<std::string, Value, std::less<>> cache_;
    std::optional<std::string> movedAside_;
    // The values in memory when the open transaction began.
    std::optional<std::map<std::string, Value, std::less<>>> before_;
    bool writeFailed_ = false;
    bool txOnDisk_ = false;  // the open transaction began in the file
    bool batching_ = false;
    // A batch's writes, one per key, for the file when it closes.
    std::vector<std::pair<std::string, Value>> pending_;
    long commits_ = 0;
    std::function<void()> beforeCommit_;
    static int OnLogWritten(void* self, sqlite3* db, const char* name, int pages);
    bool Checkpoint();
    // Set by whichever thread commits, read by the frame.
    std::atomic<int> logPages_ = 0;
    std::atomic<int> quietFrames_ = 0;
    long checkpoints_ = 0;
    std::unique_ptr<Writer> writer_;
};

}  // namespace engine
