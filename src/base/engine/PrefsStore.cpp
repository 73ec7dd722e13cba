#include "base/engine/PrefsStore.h"

#include <sys/resource.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "base/engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, svalue TEXT)";

// Long enough to wait out another process's write (`pipfold net` storing the user id).
constexpr int kBusyTimeoutMs = 2000;

// Why SQLite refused, in words a player can act on.
std::string Describe(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "it is locked by another process";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "it cannot be written (read-only file or folder)";
        case SQLITE_CANTOPEN:
            return "it cannot be opened (missing or read-only folder)";
        case SQLITE_FULL:
            return "the disk is full";
        default:
            return sqlite3_errstr(rc);
    }
}

// Runs a prepared statement that returns no rows.
int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

struct PrefsStore::Writer {
    std::mutex lock;
    std::condition_variable work;
    std::condition_variable idle;
    // Closed batches not yet in the file, joined: each key with its last value.
    std::vector<std::pair<std::string, Value>> writes;
    bool checkpoint = false;
    bool busy = false;
    bool stop = false;
    std::thread thread;

    [[nodiscard]] bool Waiting() const { return !writes.empty() || checkpoint; }
};

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
    Attempt a = Open();
    if (a.outcome == Outcome::Damaged) {
        Close();
        cache_.clear();
        // A fresh store goes in only once the damaged file is safely out of the way.
        a = MoveAside(a.why) ? Open() : Attempt{Outcome::Unavailable, "it cannot be moved aside"};
    }
    if (a.outcome == Outcome::Opened) return;
    Close();
    Log::Error("preference store " + path_ + ": " + a.why +
                   "; the file is left as it is and preferences of this run will not be saved",
               LogAudience::Player);
}

PrefsStore::~PrefsStore() {
    EndBatch();  // a batch left open still lands
    StopWriter();
    Close();
}

void PrefsStore::HandToWriter(std::vector<std::pair<std::string, Value>> writes, bool checkpoint) {
#if defined(__EMSCRIPTEN__)
    // No threads in the browser: the frame writes.
    if (!writes.empty()) CommitWrites(writes);
    if (checkpoint) Checkpoint();
#else
    if (!writer_) {
        writer_ = std::make_unique<Writer>();
        writer_->thread = std::thread([this] { RunWriter(); });
    }
    {
        std::lock_guard guard(writer_->lock);
        auto& queued = writer_->writes;
        for (auto& write : writes) {
            auto it = std::find_if(queued.begin(), queued.end(),
                                   [&write](const auto& p) { return p.first == write.first; });
            if (it == queued.end()) {
                queued.push_back(std::move(write));
            } else {
                it->second = std::move(write.second);
            }
        }
        writer_->checkpoint = writer_->checkpoint || checkpoint;
    }
    writer_->work.notify_one();
#endif
}

void PrefsStore::RunWriter() {
    // Behind the frames: on a processor the game keeps busy this thread
    // waits rather than cut into a frame.
#if !defined(__EMSCRIPTEN__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
    Writer& w = *writer_;
    std::unique_lock guard(w.lock);
    for (;;) {
        w.work.wait(guard, [&w] { return w.stop || w.Waiting(); });
        if (!w.Waiting()) break;  // stopping, with nothing left to write
        auto writes = std::move(w.writes);
        w.writes.clear();
        const bool checkpoint = std::exchange(w.checkpoint, false);
        w.busy = true;
        guard.unlock();
        if (!writes.empty()) CommitWrites(writes);
        if (checkpoint) Checkpoint();
        guard.lock();
        w.busy = false;
        if (!w.Waiting()) w.idle.notify_all();
    }
}

void PrefsStore::Flush() const {
    if (!writer_) return;
    Writer& w = *writer_;
    std::unique_lock guard(w.lock);
    w.idle.wait(guard, [&w] { return !w.busy && !w.Waiting(); });
}

void PrefsStore::StopWriter() {
    if (!writer_) return;
    {
        std::lock_guard guard(writer_->lock);
        writer_->stop = true;
    }
    writer_->work.notify_one();
    writer_->thread.join();
    writer_.reset();
}

PrefsStore::Attempt PrefsStore::Fail(int rc, const char* doing) {
    int primary = rc & 0xff;
    std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    std::string why = Describe(rc) + " (" + doing + ": " + detail + ")";
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        return {Outcome::Damaged, "it is not a readable preference store (" + detail + ")"};
    }
    return {Outcome::Unavailable, why};
}

PrefsStore::Attempt PrefsStore::Open() {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // SQLite takes an empty file for a new database and deletes a write-ahead
    // log found beside it, which may hold the only copy of the values. A new
    // store is made whole beside its name and renamed into place (CreateWhole),
    // so an empty file under the store's name is damage, never a creation cut short.
    if (fs::is_regular_file(path_, ec) && fs::file_size(path_, ec) == 0 && !ec) {
        return {Outcome::Damaged, "it is empty"};
    }
    // SQLite's own name for a store that lives in memory is no file to make.
    if (path_ != ":memory:" && !fs::exists(path_, ec) && !ec) CreateWhole();
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "open");
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Read and check before the first write, so a damaged file is moved aside as it was.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "integrity check");
    rc = sqlite3_step(stmt);
    bool healthy =
        rc == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Fail(rc, "integrity check");
    if (!healthy) return {Outcome::Damaged, "it fails its integrity check"};
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Nothing can be saved, but what the file holds can still be shown.
        if (!LoadAll()) cache_.clear();
        return {Outcome::Unavailable, Describe(SQLITE_READONLY)};
    }
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable}) {
        rc = Exec(sql);
        if (rc != SQLITE_OK) return Fail(rc, sql);
    }
    // Our own hook in place of SQLite's automatic checkpoint (see CheckpointWhenQuiet).
    sqlite3_wal_hook(db_, &PrefsStore::OnLogWritten, this);
    rc = sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs(key, ivalue, svalue) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET ivalue = ?2, svalue = ?3",
                            -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &beginBatch_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "COMMIT", -1, &commitBatch_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "prepare");
    if (!LoadAll()) return Fail(sqlite3_errcode(db_), "read");
    return {Outcome::Opened, {}};
}

void PrefsStore::CreateWhole() {
    // A name of this process's own: two games starting at once must not share it.
    const std::string fresh = path_ + ".new-" + std::to_string(getpid());
    std::error_code ec;
    for (const std::string& f : {fresh, fresh + "-wal", fresh + "-shm"}) fs::remove(f, ec);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    for (const char* sql : {"PRAGMA journal_mode=WAL", kCreateTable}) {
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    // Closing the last connection folds the log into the file and removes it.
    if (db) sqlite3_close_v2(db);
    // A hard link never replaces a store another process made meanwhile; when it
    // fails, that store (or Open's own creation below) is the one used.
    if (rc == SQLITE_OK && link(fresh.c_str(), path_.c_str()) != 0) rc = SQLITE_CANTOPEN;
    // Whatever went wrong, Open goes on to open or create the store in place.
    for (const std::string& f : {fresh, fresh + "-wal", fresh + "-shm"}) fs::remove(f, ec);
}

bool PrefsStore::LoadAll() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, ivalue, svalue FROM prefs", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    cache_.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (sqlite3_column_type(stmt, 2) == SQLITE_TEXT) {
            cache_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
        } else {
            cache_[key] = static_cast<int>(sqlite3_column_int64(stmt, 1));
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

int PrefsStore::OnLogWritten(void* self, sqlite3* /*db*/, const char* /*name*/, int pages) {
    auto* store = static_cast<PrefsStore*>(self);
    store->logPages_ = pages;
    store->quietFrames_ = 0;
    if (pages >= kLogPagesAtMost) store->Checkpoint();
    return SQLITE_OK;
}

bool PrefsStore::Checkpoint() {
    int log = 0;
    int copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
    if (rc != SQLITE_OK) return false;
    ++checkpoints_;
    // A reader may hold some pages back; those wait for the next quiet moment.
    logPages_ = log > copied ? log - copied : 0;
    return true;
}

void PrefsStore::CheckpointWhenQuiet(bool quiet) {
    if (!db_ || logPages_ == 0) return;
    quietFrames_ = quiet ? quietFrames_ + 1 : 0;
    if (quietFrames_ < kQuietFrames || batching_ || before_) return;
    quietFrames_ = 0;
    if (writer_) {
        HandToWriter({}, true);
    } else {
        Checkpoint();
    }
}

void PrefsStore::Close() {
    for (sqlite3_stmt* stmt : {upsert_, remove_, beginBatch_, commitBatch_}) {
        if (stmt) sqlite3_finalize(stmt);
    }
    upsert_ = remove_ = beginBatch_ = commitBatch_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PrefsStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

bool PrefsStore::MoveAside(const std::string& reason) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string target = path_ + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; fs::exists(target); ++n) {
        target = path_ + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("preference store " + path_ + ": " + reason +
                       ", and it cannot be moved aside (" + ec.message() + ")",
                   LogAudience::Player);
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    movedAside_ = target;
    Log::Error("preference store " + path_ + ": " + reason + "; moved aside to " + target +
                   " and starting a fresh store",
               LogAudience::Player);
    return true;
}

void PrefsStore::Write(const std::string& key, const Value& value) {
    cache_[key] = value;
    if (!db_ || (before_ && !txOnDisk_)) return;
    if (batching_) {
        // Only the last value of a key reaches the file when the batch closes.
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&key](const auto& p) { return p.first == key; });
        if (it == pending_.end()) {
            pending_.emplace_back(key, value);
        } else {
            it->second = value;
        }
        return;
    }
    Flush();
    if (Upsert(key, value) && !before_) ++commits_;
}

bool PrefsStore::Upsert(const std::string& key, const Value& value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(upsert_, 2, *i);
        sqlite3_bind_null(upsert_, 3);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_null(upsert_, 2);
        sqlite3_bind_text(upsert_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const bool written = sqlite3_step(upsert_) == SQLITE_DONE;
    if (!written) {
        Log::Error(
            "preference store " + path_ + ": cannot write " + key + ": " + sqlite3_errmsg(db_),
            LogAudience::Player);
        if (before_) writeFailed_ = true;
    }
    sqlite3_reset(upsert_);
    return written;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : fallback;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : fallback;
}

bool PrefsStore::HasKey(const std::string& key) const {
    return cache_.contains(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
    cache_.erase(key);
    if (!db_ || (before_ && !txOnDisk_)) return;
    std::erase_if(pending_, [&key](const auto& p) { return p.first == key; });
    Flush();
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE) {
        Log::Error(
            "preference store " + path_ + ": cannot delete " + key + ": " + sqlite3_errmsg(db_),
            LogAudience::Player);
        if (before_) writeFailed_ = true;
    } else if (!before_) {
        ++commits_;
    }
    sqlite3_reset(remove_);
}

void PrefsStore::DeleteAll() {
    cache_.clear();
    if (before_ && !txOnDisk_) return;
    pending_.clear();
    Flush();
    if (db_ && Exec("DELETE FROM prefs") != SQLITE_OK) {
        Log::Error("preference store " + path_ + ": cannot delete all: " + sqlite3_errmsg(db_),
                   LogAudience::Player);
        if (before_) writeFailed_ = true;
    } else if (db_ && !before_) {
        ++commits_;
    }
}

PrefsStore::Batch::Batch(PrefsStore& store) : store_(&store) {
    open_ = store_->BeginBatch();
}

PrefsStore::Batch::~Batch() {
    if (open_) store_->EndBatch();
}

bool PrefsStore::BeginBatch() {
    if (!db_ || before_ || batching_) return false;
    batching_ = true;
    return true;
}

void PrefsStore::EndBatch() {
    if (!batching_) return;  // a Transaction closed it already
    batching_ = false;
    auto pending = std::move(pending_);
    pending_.clear();
    if (!pending.empty()) HandToWriter(std::move(pending), false);
}

void PrefsStore::CommitWrites(const std::vector<std::pair<std::string, Value>>& writes) {
    // One key is one write; more go inside one transaction of their own.
    const bool together = writes.size() > 1 && Run(beginBatch_) == SQLITE_OK;
    long landed = 0;
    for (const auto& [key, value] : writes) landed += Upsert(key, value) ? 1 : 0;
    if (!together) {
        commits_ += landed;
        return;
    }
    if (Run(commitBatch_) == SQLITE_OK) {
        ++commits_;
        return;
    }
    Log::Error("preference store " + path_ + ": cannot commit: " + sqlite3_errmsg(db_),
               LogAudience::Player);
    if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
}

PrefsStore::Transaction::Transaction(PrefsStore& store) : store_(&store) {
    open_ = store_->Begin();
}

PrefsStore::Transaction::~Transaction() {
    if (open_) store_->Rollback();
}

bool PrefsStore::Transaction::Commit() {
    if (!open_) return false;
    open_ = false;
    return store_->CommitOpen();
}

int PrefsStore::SyncLevel() const {
    if (!db_) return -1;
    Flush();
    sqlite3_stmt* stmt = nullptr;
    int level = -1;
    if (sqlite3_prepare_v2(db_, "PRAGMA synchronous", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        level = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return level;
}

bool PrefsStore::Begin() {
    if (before_) {
        Log::Error("preference store " + path_ + ": a transaction is already open");
        return false;
    }
    // What a batch holds is written first; it must not ride on the money.
    EndBatch();
    Flush();
    before_ = cache_;
    writeFailed_ = false;
    if (!db_) return true;
    // Set outside the transaction: SQLite ignores the change inside one.
    Exec("PRAGMA synchronous=FULL");
    if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        Log::Error("preference store " + path_ +
                   ": cannot begin a transaction: " + sqlite3_errmsg(db_));
        Exec("PRAGMA synchronous=NORMAL");
        // Still open, but doomed: its writes must not reach the file one by
        // one, and its commit rolls everything back.
        writeFailed_ = true;
        return true;
    }
    txOnDisk_ = true;
    return true;
}

bool PrefsStore::CommitOpen() {
    if (beforeCommit_) beforeCommit_();
    if (!db_) {
        before_.reset();
        return true;
    }
    if (writeFailed_) {
        Log::Error("preference store " + path_ +
                   ": the transaction could not begin or a write failed; it is rolled back");
        Rollback();
        return false;
    }
    if (Exec("COMMIT") != SQLITE_OK) {
        Log::Error("preference store " + path_ + ": cannot commit: " + sqlite3_errmsg(db_));
        Rollback();
        return false;
    }
    Exec("PRAGMA synchronous=NORMAL");
    before_.reset();
    txOnDisk_ = false;
    ++commits_;
    return true;
}

void PrefsStore::Rollback() {
    if (!before_) return;
    cache_ = std::move(*before_);
    before_.reset();
    txOnDisk_ = false;
    if (!db_) return;
    if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
    Exec("PRAGMA synchronous=NORMAL");
}

}  // namespace engine
