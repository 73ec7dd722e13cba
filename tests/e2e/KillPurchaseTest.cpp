// The real binary buys coin packs against a sandbox of the test's own and is
// killed with SIGKILL at the moments money is in flight: while the launch is at
// the server, right after its answer, inside the commits that follow the
// confirmation, and at random; by card and PayPal through the payment center
// and by PayPal through the game server. The next starts (one of them killed
// too, at random) must end with every order the servers hold as paid credited
// exactly once, and not a coin more.
//
// The size is the number of purchase cycles: 12 by default (one per kill
// moment and road), PIPFOLD_KILL_CYCLES=N for a longer campaign;
// PIPFOLD_KILL_SEED=S replays one.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "OrderStore.h"
#include "SandboxContext.h"
#include "SandboxServer.h"
#include "base/engine/Log.h"
#include "base/engine/PrefsStore.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kAppKey = "pipfold-e2e";
constexpr const char* kSecret = "e2e-secret-0123456789abcdef01234";
constexpr const char* kEncryptKey = "e2e-encrypt-key!";
constexpr const char* kAuthKey = "e2e-auth-key-for-the-store-run";

// The card and PayPal through the payment center; PayPal through the game
// server, paid on its page.
enum class Road { Card, Paypal, Server };
enum class Moment { AtLaunch, AfterAnswer, InCommit, Random };

const char* Name(Road r) {
    return r == Road::Card ? "card" : r == Road::Paypal ? "paypal" : "game server";
}
const char* Name(Moment m) {
    switch (m) {
        case Moment::AtLaunch:
            return "at the launch";
        case Moment::AfterAnswer:
            return "after the answer";
        case Moment::InCommit:
            return "inside the commits";
        case Moment::Random:
            return "at random";
    }
    return "";
}

// The pack each road buys, and what the center holds it as.
struct Pack {
    const char* button;
    const char* amount;
    int coins;
};
Pack PackOf(Road r) {
    return r == Road::Paypal ? Pack{"Buy20000Coins", "20", 2000} : Pack{"Buy4000Coins", "10", 1000};
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.File(name);
    std::ofstream(path) << text;
    return path;
}

// The card form filled with the sandbox's paying test card, and Confirm pressed.
const char* const kPayByCard = R"({"until": {"active": "CreditCardUI"}},
            {"type": {"into": "InputField_Number", "text": "4242424242424242"}},
            {"type": {"into": "InputField_Date", "text": "1231"}},
            {"type": {"into": "InputField_CVC", "text": "0417"}},
            {"type": {"into": "InputField_First", "text": "Quillonby"}},
            {"type": {"into": "InputField_Last", "text": "Harrowgate"}},
            {"type": {"into": "InputField_Email", "text": "quill.harrow@example.net"}},
            {"until": {"interactable": "CreditCardUI/No_Main/OnConfirm", "is": true}, "timeout": 1},
            {"tap": "CreditCardUI/No_Main/OnConfirm"},)";

std::string BuyScript(Road road) {
    const Pack pack = PackOf(road);
    std::string s =
        R"([{"until": {"active": "MainMenu"}, "timeout": 10},
            {"tap": "MainMenu/Shop"},
            {"until": {"active": "Store/Panel"}},
            {"wait": 0.5},
            {"tap": ")" +
        std::string(pack.button) + R"("},
            {"until": {"active": "DepositInfoUI"}},)";
    if (road == Road::Card) {
        s += R"({"tap": "DepositInfoUI/No_Main/Info/Channels/credit_card"},)";
        s += kPayByCard;
    } else if (road == Road::Paypal) {
        s += R"({"tap": "DepositInfoUI/No_Main/Info/Channels/paypal"},)";
    } else {
        s += R"({"tap": "DepositInfoUI/No_Main/Info/Channels/paypal"},
            {"until": {"active": "WebViewCanvas/MobilePlatform"}, "timeout": 20},
            {"until": {"log_contains": "WebViewCanvas PageFinished 200"}, "timeout": 20},
            {"web": {"eval": "document.getElementById('pay').click(); 'pressed'"}},)";
    }
    return s + R"({"until": {"pref": "SPECIALPOINTS", "equals": )" + std::to_string(pack.coins) +
           R"(}, "timeout": 60}, {"wait": 0.5}])";
}

// A start that only settles what an earlier run left.
const char* kRecoverScript =
    R"([{"until": {"active": "MainMenu"}, "timeout": 10},
        {"until": {"log_contains": "pending orders: settled for now"}, "timeout": 60}])";

// One run of the real binary; `killWhen` is polled until it says to kill
// (SIGKILL) or the run ends. The exit status, or minus the signal.
int Drive(const std::string& script, const std::string& dataDir, const std::string& config,
          const std::function<bool(Clock::duration)>& killWhen = nullptr,
          const std::string& webPage = "") {
    pid_t pid = fork();
    if (pid == 0) {
        // The steps' lines stay beside the run's data, for a failure to show.
        int out = open((dataDir + "/drive-out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0) out = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(out, 2);
        if (webPage.empty()) {
            execl(PIPFOLD_BINARY, PIPFOLD_BINARY, "drive", script.c_str(), "--data-dir",
                  dataDir.c_str(), "--config", config.c_str(), nullptr);
        } else {
            execl(PIPFOLD_BINARY, PIPFOLD_BINARY, "drive", script.c_str(), "--data-dir",
                  dataDir.c_str(), "--config", config.c_str(), "--web-page", webPage.c_str(),
                  nullptr);
        }
        _exit(127);
    }
    if (pid < 0) return -1000;
    const auto started = Clock::now();
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (Clock::now() - started > 120s || (killWhen && killWhen(Clock::now() - started))) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(200us);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// What the game's preference store holds of the money.
struct Book {
    int coins = 0;
    std::vector<std::string> credited;
    std::vector<std::string> pendingIds;  // both numbers of every pending order
};

Book BookOf(const std::string& dataDir) {
    engine::PrefsStore store(dataDir + "/prefs.sqlite3");
    Book b;
    b.coins = store.GetInt("SPECIALPOINTS");
    auto credited =
        nlohmann::json::parse(store.GetString("creditedOrderList", "{}"), nullptr, false);
    if (credited.is_object() && credited.contains("orders"))
        for (const auto& id : credited["orders"]) b.credited.push_back(id.get<std::string>());
    auto pending = nlohmann::json::parse(store.GetString("pendingOrders", "{}"), nullptr, false);
    if (pending.is_object() && pending.contains("orders")) {
        for (const auto& p : pending["orders"]) {
            b.pendingIds.push_back(p.value("app_order_id", ""));
            b.pendingIds.push_back(p.value("order_no", ""));
        }
    }
    return b;
}

bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return !id.empty() && std::find(list.begin(), list.end(), id) != list.end();
}

class KillPurchase : public ::testing::Test {
  protected:
    // A sandbox and a configuration of this cycle's own: each cycle's orders are its alone.
    void StartSandbox(Road road = Road::Card) {
        sandbox::SandboxServer::Options o;
        o.dbPath = work_.File("orders-" + std::to_string(++sandboxes_) + ".sqlite");
        o.controlToken = "kill-purchase";
        o.settings.payCenterAppKey = kAppKey;
        o.settings.buildCode = "1";
        o.settings.payCenterAppSecret = kSecret;
        o.settings.messageEncryptKey = kEncryptKey;
        o.settings.authKey = kAuthKey;
        // The page's Pay pays the order before the page ends on the paid marker, so the
        // game's commit from there finds it paid, however late the buyer's own look at the
        // orders comes: the headless game reaches the marker a few milliseconds after the
        // order is made.
        o.beforeServerAnswer = [this](const std::string& api, const sandbox::ParamList& params) {
            if (api != "charge/webview/commit" ||
                params.GetOr("end_url", "").find(sandbox::SandboxContext::kPaidMarker) ==
                    std::string::npos)
                return;
            if (auto order = server_->orders().Find(params.GetOr("order_id", "")))
                server_->orders().ChangeStatus(order->orderNo, {0, 1}, 3, order->createdAt);
        };
        if (server_) server_->Stop();
        server_ = std::make_unique<sandbox::SandboxServer>(o);
        server_->Start();
        server_->SetPaypalInstant(true);
        Write(work_, "secrets.local.json",
              std::string(R"({"payCenterAppSecret":")") + kSecret + R"(","messageEncryptKey":")" +
                  kEncryptKey + R"(","authKey":")" + kAuthKey + R"("})");
        config_ = Write(work_, "pipfold.json",
                        R"({"payCenterUrl":")" + server_->BaseUrl() + R"(","payCenterAppKey":")" +
                            kAppKey + R"(","buildCode":"1","isPayCenter":)" +
                            (road == Road::Server ? "false" : "true") +
                            R"(,"isOpenMessageEncrypt":false,
            "serverEmail":"support@pipfold.example","startSandbox":false,"links":{},
            "adsType":"MEDIATION","primaryAds":{"latencySeconds":0.2,"adSeconds":1},
            "secondaryAds":{"latencySeconds":0.2,"adSeconds":1}})");
        // The game server's page in drive runs: its Pay ends on the paid marker.
        webPage_ = Write(work_, "page.json",
                         R"js({"answers": [{"script_contains": "getElementById('pay').click()",
                                "result": "pressed", "go": ")js" +
                             server_->BaseUrl() + "/checkout/return/paid?order_no=scripted\"}]}");
    }
    // The buyer pays each game-server order on its page as soon as it is made (before
    // a kill after the launch's answer, too).
    void PayServerOrders() {
        for (const sandbox::Order& o : server_->orders().InState("gameserver", 0))
            server_->orders().SetStatus(o.orderNo, 3, o.createdAt);
    }
    void TearDown() override {
        if (server_) server_->Stop();
    }

    static std::string LaunchPath(Road r) {
        return r == Road::Card     ? "/api/v1/payments/credit_card"
               : r == Road::Paypal ? "/api/v1/payments/paypal"
                                   : "/api/charge/create/";
    }
    // The sandbox's line once it has answered that launch.
    static std::string Answered(Road r) {
        return r == Road::Server
                   ? "sandbox game server: POST charge/create/ -> code"
                   : "sandbox pay center: POST " + LaunchPath(r).substr(8) + " -> status";
    }

    // Every paid order of the cycle's center credited once, and no coin more;
    // none of them still waiting.
    void ExpectSettled(const std::string& dataDir) {
        const Book book = BookOf(dataDir);
        int expected = 0;
        for (const char* service : {"paycenter", "gameserver"}) {
            for (const sandbox::Order& o : server_->orders().Paid(service)) {
                ++paidOrders_;
                expected += o.amount == "10" ? 1000 : o.amount == "20" ? 2000 : 0;
                EXPECT_TRUE(Holds(book.credited, o.orderNo))
                    << "paid, never credited: " << o.orderNo;
                EXPECT_FALSE(Holds(book.pendingIds, o.orderNo) ||
                             Holds(book.pendingIds, o.appOrderId))
                    << "paid, still waiting: " << o.orderNo;
            }
        }
        EXPECT_EQ(book.coins, expected) << "coins credited against coins paid";
    }

    TempDir work_;
    std::unique_ptr<sandbox::SandboxServer> server_;
    std::string config_;
    std::string webPage_;
    int sandboxes_ = 0;
    int paidOrders_ = 0;
};

// The store's pack button up to the deposit panel, then `then` (drive steps).
std::string PackPress(const std::string& then) {
    return R"([{"until": {"active": "MainMenu"}, "timeout": 10},
        {"tap": "MainMenu/Shop"},
        {"until": {"active": "Store/Panel"}},
        {"wait": 0.5},
        {"tap": "Buy4000Coins"},)" +
           then + "]";
}

// Another process holding the preference store's file: the game runs on a
// copy in memory, where bought coins would vanish at exit. No purchase starts.
TEST_F(KillPurchase, NoPurchaseStartsWhileThePreferenceStoreCannotReachTheDisk) {
    StartSandbox();
    TempDir data;
    ASSERT_EQ(Drive(Write(work_, "recover.json", kRecoverScript), data.path(), config_), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() + "/prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string refused = PackPress(
        R"({"until": {"text": "Toast/Notice/Text", "contains": "cannot save"}, "timeout": 5},
           {"expect": {"inactive": "DepositInfoUI"}},
           {"wait": 1},
           {"expect": {"inactive": "DepositInfoUI"}})");
    const int status = Drive(Write(work_, "refused.json", refused), data.path(), config_);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(status, 0) << Read(data.File("pipfold.log")).substr(0, 4000);
    EXPECT_EQ(server_->orders().Count(), 0u) << "nothing was launched";

    // With the file free again the same press opens the deposit panel.
    EXPECT_EQ(Drive(Write(work_, "opens.json",
                          PackPress(R"({"until": {"active": "DepositInfoUI"}, "timeout": 5})")),
                    data.path(), config_),
              0);
}

// A loopback port bound but never listening: every connection is refused.
class RefusingPort {
  public:
    RefusingPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&a), len) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    [[nodiscard]] int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// No server behind the store's address: a press on a pay button (PayPal and
// the card through the payment center, PayPal through the game server) ends
// in the failure notice once the sends are spent, and the order waits for a
// later start.
TEST_F(KillPurchase, APayButtonAgainstAnUnreachableServerEndsInANotice) {
    StartSandbox();
    RefusingPort closed;
    ASSERT_GT(closed.port(), 0);
    std::string text = Read(config_);
    const std::string live = server_->BaseUrl();
    text.replace(text.find(live), live.size(), "http://127.0.0.1:" + std::to_string(closed.port()));
    const std::string config = Write(work_, "unreachable.json", text);
    std::string serverText = text;
    serverText.replace(serverText.find("\"isPayCenter\":true"), 18, "\"isPayCenter\":false");
    const std::string serverConfig = Write(work_, "unreachable-server.json", serverText);
    for (const char* channel : {"paypal", "credit_card", "server"}) {
        SCOPED_TRACE(channel);
        TempDir data;
        const bool server = std::string(channel) == "server";
        if (server) channel = "paypal";
        std::string steps = std::string(R"({"until": {"active": "DepositInfoUI"}},
            {"tap": "DepositInfoUI/No_Main/Info/Channels/)") +
                            channel + R"("},)";
        if (std::string(channel) == "credit_card") {
            steps += kPayByCard;
        }
        steps +=
            R"({"until": {"text": "Toast/Notice/Text", "contains": "did not go through"}, "timeout": 60},
            {"expect": {"pref": "SPECIALPOINTS", "equals": 0}})";
        EXPECT_EQ(Drive(Write(work_, "unreachable-run.json", PackPress(steps)), data.path(),
                        server ? serverConfig : config),
                  0)
            << Read(data.File("pipfold.log")).substr(0, 4000);
        const Book book = BookOf(data.path());
        EXPECT_EQ(book.pendingIds.size(), 2u) << "the order waits, without a number";
    }
}

// A buyer who pays only on the page, seen by nothing else: the game server's
// order is paid by the time the game commits it from the paid marker.
TEST_F(KillPurchase, AGameServerOrderPaidOnItsPageIsCreditedWithNoOtherLookAtTheOrders) {
    StartSandbox(Road::Server);
    TempDir data;
    ASSERT_EQ(Drive(Write(work_, "buy.json", BuyScript(Road::Server)), data.path(), config_,
                    nullptr, webPage_),
              0)
        << Read(data.File("drive-out.txt"));
    ExpectSettled(data.path());
    EXPECT_EQ(BookOf(data.path()).coins, PackOf(Road::Server).coins);
}

TEST_F(KillPurchase, EveryPaidOrderIsCreditedOnceWhereverTheGameDies) {
    engine::Log::SetEchoToStderr(false);
    int cycles = 12;
    if (const char* n = std::getenv("PIPFOLD_KILL_CYCLES")) cycles = std::max(1, std::atoi(n));
    unsigned seed = std::random_device{}();
    if (const char* s = std::getenv("PIPFOLD_KILL_SEED"))
        seed = static_cast<unsigned>(std::atol(s));
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("PIPFOLD_KILL_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);

    // Undisturbed, each road credits its pack once; how long that takes bounds the random kills.
    std::map<Road, Clock::duration> whole;
    for (Road road : {Road::Card, Road::Paypal, Road::Server}) {
        SCOPED_TRACE(Name(road));
        StartSandbox(road);
        TempDir data;
        const std::string buy = Write(work_, "buy.json", BuyScript(road));
        const auto started = Clock::now();
        const auto payOnly = [&](Clock::duration) {
            PayServerOrders();
            return false;
        };
        ASSERT_EQ(Drive(buy, data.path(), config_, payOnly, webPage_), 0)
            << Read(data.File("drive-out.txt"));
        whole[road] = Clock::now() - started;
        ExpectSettled(data.path());
        ASSERT_EQ(BookOf(data.path()).coins, PackOf(road).coins);
    }

    std::map<Moment, int> killed;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const auto moment = static_cast<Moment>(cycle % 4);
        const auto road = static_cast<Road>((cycle / 4) % 3);
        SCOPED_TRACE("cycle " + std::to_string(cycle) + ": " + Name(road) + ", killed " +
                     Name(moment));
        StartSandbox(road);
        TempDir data;
        const std::string log = data.File("pipfold.log");
        const std::string buy = Write(work_, "buy.json", BuyScript(road));
        engine::LogCapture sandboxLog;  // the sandbox serves from this process

        std::function<bool(Clock::duration)> when;
        // When the center answered the order query; the condition reads it while the game runs.
        std::optional<Clock::time_point> answered;
        if (moment == Moment::AtLaunch) {
            // The center holds the launch a while before it answers: the game
            // dies with its order made there and no answer seen.
            sandbox::Fault slow;
            slow.kind = sandbox::Fault::Kind::Delay;
            slow.value = 300;
            server_->faults().Arm(LaunchPath(road), slow);
            when = [&](Clock::duration) { return sandboxLog.Contains("sandbox fault: delay"); };
        } else if (moment == Moment::AfterAnswer) {
            const char* shown = road == Road::Server ? "WebViewCanvas Show order" : "order_no =>";
            when = [&, shown](Clock::duration) {
                return Read(log).find(shown) != std::string::npos;
            };
        } else if (moment == Moment::InCommit) {
            // Just after the center answered the order query: the credit's commits.
            const auto lag =
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(rng));
            when = [&, lag](Clock::duration) {
                if (!answered && sandboxLog.Contains(road == Road::Server
                                                         ? "charge/webview/commit -> code 0"
                                                         : "GET client/orders/query -> status 1"))
                    answered = Clock::now();
                return answered && Clock::now() - *answered >= lag;
            };
        } else {
            const auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole[road]);
            const std::chrono::microseconds at{
                std::uniform_int_distribution<long long>(0, span.count())(rng)};
            when = [at](Clock::duration since) { return since >= at; };
        }
        const auto pay = [&](Clock::duration since) {
            PayServerOrders();
            return when(since);
        };
        if (Drive(buy, data.path(), config_, pay, webPage_) < 0) ++killed[moment];
        if (moment == Moment::AtLaunch) {
            // The server finishes the launch the game no longer waits for.
            const auto deadline = Clock::now() + 10s;
            while (!sandboxLog.Contains(Answered(road)) && Clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
        }

        // The next start is killed too, half the time, somewhere in its first second.
        if (std::uniform_int_distribution<int>(0, 1)(rng) == 1) {
            const std::chrono::microseconds at{
                std::uniform_int_distribution<long long>(0, 1'000'000)(rng)};
            Drive(Write(work_, "recover.json", kRecoverScript), data.path(), config_,
                  [at](Clock::duration since) { return since >= at; });
        }
        ASSERT_EQ(Drive(Write(work_, "recover.json", kRecoverScript), data.path(), config_), 0);
        ExpectSettled(data.path());
        if (HasFailure()) break;
    }
    RecordProperty("paidOrders", paidOrders_);
    for (const auto& [moment, n] : killed) RecordProperty(Name(moment), n);
    EXPECT_GT(killed[Moment::AfterAnswer] + killed[Moment::AtLaunch], 0)
        << "no run was killed while its order was in flight";
}

}  // namespace
}  // namespace pipfold::test
