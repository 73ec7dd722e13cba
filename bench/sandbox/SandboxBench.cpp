// The sandbox answering signed queries on loopback: requests per second.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>

#include "OrderStore.h"
#include "ParamList.h"
#include "SandboxServer.h"
#include "Signer.h"
#include "base/util/Crypto.h"

namespace {

using pipfold::Crypto;
using pipfold::sandbox::Order;
using pipfold::sandbox::OrderStore;
using pipfold::sandbox::ParamList;
using pipfold::sandbox::SandboxServer;
using pipfold::sandbox::Signer;

// The server is configured with these two values and the benchmarks sign with them, so both sides
// must go on using the same constants.
constexpr const char* kAuthKey = "bench-auth-key";
constexpr const char* kAppSecret = "bench-app-secret-0123456789abcde";

struct Sandbox {
    Sandbox() {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("pipfold-sandbox-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // The path is kept in its own member because options is moved into the server, and the
        // destructor needs it to find the folder again.
        db = (dir / "orders.sqlite").string();
        SandboxServer::Options options;
        options.dbPath = db;
        options.settings.payCenterAppKey = "bench";
        options.settings.payCenterAppSecret = kAppSecret;
        options.settings.messageEncryptKey = "bench-msg-key-16";
        options.settings.authKey = kAuthKey;
        server = std::make_unique<SandboxServer>(std::move(options));
        // The server has to be started before a benchmark asks it for its port.
        server->Start();
    }
    ~Sandbox() {
        server->Stop();
        std::filesystem::remove_all(std::filesystem::path(db).parent_path());
    }
    std::string db;
    std::unique_ptr<SandboxServer> server;
};

Sandbox& Shared() {
    // Built on the first call and kept until the process exits, so both HTTP benchmarks talk to
    // one server and orders launched by one call are still there in the next.
    static Sandbox sandbox;
    return sandbox;
}

std::string Now() {
    return std::to_string(time(nullptr));
}

// A signed game-server GET of kyc/status over one kept-alive connection.
void BM_GameServerSignedGet(benchmark::State& state) {
    auto& sandbox = Shared();
    httplib::Client client("127.0.0.1", sandbox.server->port());
    client.set_keep_alive(true);
    // Without this, Nagle's algorithm could hold back a small packet until an earlier one is
    // acknowledged, and the benchmark would time that wait.
    client.set_tcp_nodelay(true);
    // The client sends the path exactly as it is put together below, so the values on the wire are
    // the ones that were signed.
    client.set_url_encode(false);
    for (auto _ : state) {
        ParamList p;
        p.Add("kyc_level", "1");
        p.Add("timestamp", Now());
        // The signature is taken while the list holds only kyc_level and timestamp, and is then
        // added to the URL by hand.
        const std::string sig = Signer::GameServerSignature(p, true, kAuthKey);
        // The timestamp is read back from the list and not taken from Now() again: a second call
        // could fall in the next second, and the value sent would differ from the one signed.
        auto res = client.Get(("/api/kyc/status?signature=" + sig +
                               "&kyc_level=1&timestamp=" + p.Get("timestamp").value())
                                  .c_str());
        if (!res || res->status != 200) state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time is what counts here, as the server works on other threads and the client's thread
// spends much of a request blocked on the socket, which its CPU time would leave out.
BENCHMARK(BM_GameServerSignedGet)->UseRealTime();

// A signed payment-center order query (fresh nonce each time) of an existing order.
void BM_PayCenterSignedQuery(benchmark::State& state) {
    auto& sandbox = Shared();
    httplib::Client client("127.0.0.1", sandbox.server->port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_url_encode(false);
    // The list is taken by value, so the signature is computed over the pairs without itself and
    // the caller's list stays unsigned.
    auto sign = [](ParamList p) {
        p.Add("signature", Signer::PayCenterSignature(p, kAppSecret));
        return p;
    };
    ParamList launch;
    launch.Add("nonce", Crypto::RandomText(16, "abcdefghijklmnopqrstuvwxyz0123456789"));
    launch.Add("app_key", "bench");
    launch.Add("app_user_id", "1");
    // The benchmark library may call this function several times with growing iteration counts
    // while the store stays the same, so a random part keeps the order ids of these launches
    // apart.
    launch.Add("app_order_id", "bench-" + Crypto::RandomText(8, "abcdef0123456789"));
    launch.Add("amount", "5");
    launch.Add("callback_url", "http://");
    launch.Add("currency", "USD");
    launch.Add("timestamp", Now());
    httplib::Params form;
    const ParamList signedLaunch = sign(launch);
    for (const auto& [k, v] : signedLaunch.pairs()) form.emplace(k, v);
    auto launched = client.Post("/api/v1/payments/paypal", form);
    // With the last argument false, text that is not JSON gives a discarded value instead of an
    // exception. That value, and the null used when no answer came, both fail the is_object test
    // below.
    const auto body =
        launched ? nlohmann::json::parse(launched->body, nullptr, false) : nlohmann::json();
    if (!body.is_object() || !body.contains("data")) {
        state.SkipWithError("launch failed");
        return;
    }
    const std::string orderNo = body["data"]["order_no"];
    for (auto _ : state) {
        ParamList p;
        // A new nonce changes the signed text, so every query is signed afresh and the cost of
        // signing is part of the measured time.
        p.Add("nonce", Crypto::RandomText(16, "abcdefghijklmnopqrstuvwxyz0123456789"));
        p.Add("app_key", "bench");
        p.Add("app_user_id", "1");
        p.Add("order_no", orderNo);
        p.Add("timestamp", Now());
        const ParamList signed_ = sign(p);
        std::string query;
        // The separator is left out only while the query is still empty, giving
        // "nonce=...&app_key=bench&..." with the signature last.
        for (const auto& [k, v] : signed_.pairs())
            query += (query.empty() ? "" : "&") + k + "=" + v;
        auto res = client.Get(("/api/v1/client/orders/query?" + query).c_str());
        if (!res || res->status != 200) state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PayCenterSignedQuery)->UseRealTime();

// An order file of 1,000 open orders for the state-change benchmarks.
struct Orders {
    Orders() {
        dir = std::filesystem::temp_directory_path() /
              ("pipfold-sandbox-orders-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        store = std::make_unique<OrderStore>((dir / "orders.sqlite").string());
        for (int i = 0; i < kCount; ++i) {
            // The status is left at its default. BM_OrderChangeStatus counts on that being 0,
            // since its first round moves each order from 0 to 1.
            Order o;
            o.orderNo = "BENCH" + std::to_string(i);
            o.service = "paycenter";
            o.appOrderId = o.orderNo;
            o.channel = "paypal";
            o.amount = "5";
            store->Insert(o);
        }
    }
    ~Orders() {
        // The store is closed before the folder with its file is removed.
        store.reset();
        std::filesystem::remove_all(dir);
    }
    static constexpr int kCount = 1000;
    std::filesystem::path dir;
    std::unique_ptr<OrderStore> store;
};

// Opening and closing orders as the pages used to: read the state, then write the new one.
void BM_OrderReadThenSet(benchmark::State& state) {
    Orders orders;
    int i = 0;
    for (auto _ : state) {
        const std::string orderNo = "BENCH" + std::to_string(i % Orders::kCount);
        auto order = orders.store->Find(orderNo);
        // An order in state 0 goes to 1, and one in another state, or not found, goes to 0. Each
        // pass thus costs two calls to the store, a read and a write.
        const int to = order && order->status == 0 ? 1 : 0;
        orders.store->SetStatus(orderNo, to, 1);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OrderReadThenSet);

// The same changes as one conditional update each, answered with the state after it.
void BM_OrderChangeStatus(benchmark::State& state) {
    // The orders must be new for each call, because i starts again at 0 and the expected state is
    // worked out from i alone. Orders left over from an earlier call could be in the other state.
    Orders orders;
    int i = 0;
    for (auto _ : state) {
        const std::string orderNo = "BENCH" + std::to_string(i % Orders::kCount);
        // For i from 0 to 999 this is true and each order goes from 0 to 1; from 1000 to 1999 it
        // is false and they go back. BENCH0 is met at i = 0, 1000 and 2000, each time in the state
        // the last round left.
        const bool open = (i / Orders::kCount) % 2 == 0;
        auto change = orders.store->ChangeStatus(orderNo, {open ? 0 : 1}, open ? 1 : 0, 1);
        if (!change || !change->changed) state.SkipWithError("the order was not in its state");
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OrderChangeStatus);

}  // namespace
