/*
 * Keeps the orders of both services and the verification states in one SQLite file, on a single
 * connection that worker threads share. Queries run under the mutex, and rows are copied out
 * before it is released. Order rows are written and read through one column list, which ties the
 * INSERT to ReadOrder by position. Races between requests are settled in SQL: a unique index
 * decides which of two inserts wins, and ChangeStatus tests the old state in the same UPDATE that
 * sets the new one.
 */
#include "OrderStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace pipfold::sandbox {

namespace {

// The unique index leaves out rows with an empty app_order_id, so many orders may go without one.
// IF NOT EXISTS lets the script run on each open, but an existing table then keeps its old columns
// when this text changes.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS orders (
  order_no TEXT PRIMARY KEY,
  service TEXT NOT NULL,
  app_order_id TEXT NOT NULL,
  channel TEXT NOT NULL,
  charge_id INTEGER NOT NULL,
  amount TEXT NOT NULL,
  currency TEXT NOT NULL,
  status INTEGER NOT NULL,
  step TEXT NOT NULL,
  url TEXT NOT NULL,
  user_id INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  pay_at INTEGER NOT NULL,
  request_id TEXT NOT NULL,
  callback_url TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS orders_app_order ON orders(service, app_order_id)
  WHERE app_order_id <> '';
CREATE TABLE IF NOT EXISTS kyc (
  level TEXT PRIMARY KEY,
  status INTEGER NOT NULL,
  reward_claimed INTEGER NOT NULL
);
)sql";

// Position matters here: Insert binds its 15 values in this order, counting from 1, and ReadOrder
// reads them in it, counting from 0. A new column needs a change in kSchema, here, in Insert's
// placeholders and binds, and in ReadOrder.
constexpr const char* kColumns =
    "order_no, service, app_order_id, channel, charge_id, amount, currency, status, step, url, "
    "user_id, created_at, pay_at, request_id, callback_url";

// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("order store: ") + sqlite3_errmsg(db));
        }
    }
    // In the store's methods the Statement is declared after the lock, so it is finalised before
    // the mutex is released.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& value) {
        sqlite3_bind_text(stmt_, index, value.c_str(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    int Step() { return sqlite3_step(stmt_); }
    // SQL NULL comes back as an empty string. The byte count is asked for after the text, since
    // sqlite3_column_text may convert the value.
    [[nodiscard]] std::string Text(int col) const {
        const auto* text = sqlite3_column_text(stmt_, col);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
                    : std::string();
    }
    [[nodiscard]] int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

Order ReadOrder(const Statement& s) {
    Order o;
    o.orderNo = s.Text(0);
    o.service = s.Text(1);
    o.appOrderId = s.Text(2);
    o.channel = s.Text(3);
    o.chargeId = static_cast<int>(s.Int(4));
    o.amount = s.Text(5);
    o.currency = s.Text(6);
    o.status = static_cast<int>(s.Int(7));
    o.step = s.Text(8);
    o.url = s.Text(9);
    o.userId = s.Int(10);
    o.createdAt = s.Int(11);
    o.payAt = s.Int(12);
    o.requestId = s.Text(13);
    o.callbackUrl = s.Text(14);
    return o;
}

}  // namespace

OrderStore::OrderStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite hands back a handle even when opening fails, except when it has no memory for
        // one. The handle carries the message and must still be closed, so the text is copied
        // first.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open order database " + path + ": " + message);
    }
    // Another process can hold the file's lock; a statement then waits up to 2000 ms before it
    // fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    char* error = nullptr;
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                     &error) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        // The copy has to come before sqlite3_free and sqlite3_close, which end the life of both
        // possible sources. The close is done here because the destructor does not run for a
        // constructor that throws.
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("order database " + path + " is unusable: " + message);
    }
}

OrderStore::~OrderStore() {
    sqlite3_close(db_);
}

bool OrderStore::Insert(const Order& o) {
    std::lock_guard lock(mutex_);
    Statement s(db_, std::string("INSERT INTO orders (") + kColumns +
                         ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    s.Bind(1, o.orderNo)
        .Bind(2, o.service)
        .Bind(3, o.appOrderId)
        .Bind(4, o.channel)
        .Bind(5, static_cast<int64_t>(o.chargeId))
        .Bind(6, o.amount)
        .Bind(7, o.currency)
        .Bind(8, static_cast<int64_t>(o.status))
        .Bind(9, o.step)
        .Bind(10, o.url)
        .Bind(11, o.userId)
        .Bind(12, o.createdAt)
        .Bind(13, o.payAt)
        .Bind(14, o.requestId)
        .Bind(15, o.callbackUrl);
    const int rc = s.Step();
    // A taken order_no, or a taken pair of service and app_order_id, ends here, so a caller can
    // tell a lost race from a database error, which throws.
    if (rc == SQLITE_CONSTRAINT) return false;
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("order store: ") + sqlite3_errmsg(db_));
    return true;
}

std::optional<Order> OrderStore::Find(const std::string& orderNo) {
    std::lock_guard lock(mutex_);
    Statement s(db_, std::string("SELECT ") + kColumns + " FROM orders WHERE order_no = ?");
    s.Bind(1, orderNo);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return ReadOrder(s);
}

std::optional<Order> OrderStore::FindByAppOrderId(const std::string& service,
                                                  const std::string& appOrderId) {
    // Orders without an app order id are outside the unique index, so an empty id could match
    // several of them and names none.
    if (appOrderId.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    Statement s(db_, std::string("SELECT ") + kColumns +
                         " FROM orders WHERE service = ? AND app_order_id = ?");
    s.Bind(1, service).Bind(2, appOrderId);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return ReadOrder(s);
}

// Sets the state whatever it was before, unlike ChangeStatus. State 3 is kPaySuccess: it stamps
// pay_at with now, again if the order was already paid, and other states leave pay_at alone.
bool OrderStore::SetStatus(const std::string& orderNo, int status, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "UPDATE orders SET status = ?, pay_at = CASE WHEN ? = 3 THEN ? ELSE pay_at END "
                "WHERE order_no = ?");
    s.Bind(1, static_cast<int64_t>(status))
        .Bind(2, static_cast<int64_t>(status))
        .Bind(3, now)
        .Bind(4, orderNo);
    if (s.Step() != SQLITE_DONE)
        throw std::runtime_error(std::string("order store: ") + sqlite3_errmsg(db_));
    return sqlite3_changes(db_) > 0;
}

std::optional<OrderStore::Change> OrderStore::ChangeStatus(const std::string& orderNo,
                                                           std::initializer_list<int> from, int to,
                                                           int64_t now,
                                                           const std::optional<std::string>& step) {
    std::string states;
    // {0, 1} gives "0,1" and so status IN (0,1). The values are ints, so they can go into the SQL
    // as text without quoting. An empty list gives IN (), which SQLite accepts and which matches
    // no row.
    for (int state : from) states += (states.empty() ? "" : ",") + std::to_string(state);
    std::lock_guard lock(mutex_);
    Statement update(db_, std::string("UPDATE orders SET status = ?1, pay_at = CASE WHEN ?1 = 3 "
                                      "THEN ?2 ELSE pay_at END") +
                              (step ? ", step = ?4" : "") + " WHERE order_no = ?3 AND status IN (" +
                              states + ")");
    update.Bind(1, static_cast<int64_t>(to)).Bind(2, now).Bind(3, orderNo);
    if (step) update.Bind(4, *step);
    if (update.Step() != SQLITE_DONE)
        throw std::runtime_error(std::string("order store: ") + sqlite3_errmsg(db_));
    Change change;
    // order_no is the primary key, so the count is 0 or 1. It belongs to the connection's latest
    // write, which is why it is read under the same lock as the update.
    change.changed = sqlite3_changes(db_) == 1;
    // Answer from the row as it now is, whoever changed it.
    Statement read(db_, "SELECT status FROM orders WHERE order_no = ?");
    read.Bind(1, orderNo);
    if (read.Step() != SQLITE_ROW) return std::nullopt;
    change.status = static_cast<int>(read.Int(0));
    return change;
}

bool OrderStore::SetStep(const std::string& orderNo, const std::string& step) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE orders SET step = ? WHERE order_no = ?");
    s.Bind(1, step).Bind(2, orderNo);
    if (s.Step() != SQLITE_DONE)
        throw std::runtime_error(std::string("order store: ") + sqlite3_errmsg(db_));
    return sqlite3_changes(db_) > 0;
}

OrderStore::Kyc OrderStore::GetKyc(const std::string& level) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT status, reward_claimed FROM kyc WHERE level = ?");
    s.Bind(1, level);
    // A level with no row yet keeps the defaults, status 0 and reward not claimed.
    Kyc kyc;
    if (s.Step() == SQLITE_ROW) {
        kyc.status = static_cast<int>(s.Int(0));
        kyc.rewardClaimed = s.Int(1) != 0;
    }
    return kyc;
}

// Inserts the level or replaces both its fields, so a caller that changes one must pass the
// current value of the other.
void OrderStore::SetKyc(const std::string& level, const Kyc& kyc) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO kyc (level, status, reward_claimed) VALUES (?, ?, ?) "
                "ON CONFLICT(level) DO UPDATE SET status = excluded.status, "
                "reward_claimed = excluded.reward_claimed");
    s.Bind(1, level)
        .Bind(2, static_cast<int64_t>(kyc.status))
        .Bind(3, static_cast<int64_t>(kyc.rewardClaimed ? 1 : 0));
    if (s.Step() != SQLITE_DONE)
        throw std::runtime_error(std::string("order store: ") + sqlite3_errmsg(db_));
}

size_t OrderStore::Count() {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM orders");
    return s.Step() == SQLITE_ROW ? static_cast<size_t>(s.Int(0)) : 0;
}

// Takes no lock of its own: InState locks the mutex, and std::mutex cannot be locked twice by one
// thread.
std::vector<Order> OrderStore::Paid(const std::string& service) {
    return InState(service, 3);
}

std::vector<Order> OrderStore::InState(const std::string& service, int status) {
    std::lock_guard lock(mutex_);
    Statement s(db_, std::string("SELECT ") + kColumns +
                         " FROM orders WHERE service = ? AND status = ? ORDER BY created_at");
    s.Bind(1, service).Bind(2, static_cast<int64_t>(status));
    std::vector<Order> out;
    while (s.Step() == SQLITE_ROW) out.push_back(ReadOrder(s));
    return out;
}

std::vector<int> OrderStore::PaidChargeIds(const std::string& service) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT charge_id FROM orders WHERE service = ? AND status = 3");
    s.Bind(1, service);
    std::vector<int> ids;
    while (s.Step() == SQLITE_ROW) ids.push_back(static_cast<int>(s.Int(0)));
    return ids;
}

}  // namespace pipfold::sandbox
