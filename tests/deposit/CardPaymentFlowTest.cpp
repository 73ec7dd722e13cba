// The card form in the game scene, typed into and pressed like a player does,
// against the sandbox's payment center with its test cards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OrderStore.h"
#include "PurchaseScene.h"
#include "SandboxServer.h"
#include "TestCards.h"
#include "base/engine/Log.h"
#include "base/engine/SecretMemory.h"
#include "base/engine/Transform.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/RectTransform.h"
#include "base/net/paycenter/LaunchCreditCardResponse.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/platform/CurlHttpClient.h"
#include "base/platform/Reachability.h"
#include "base/platform/Services.h"
#include "base/platform/UrlOpener.h"
#include "net/NetFixture.h"
#include "net/TestSandbox.h"
#include "scenes/CreditCardLayout.h"
#include "scenes/GameScene.h"
#include "support/RecordingHttpClient.h"
#include "support/RecordingUrlOpener.h"
#include "support/ScriptedSocialService.h"
#include "support/TempDir.h"
#include "ui/deposit/card/CreditCardUI.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/store/iap/OrderBook.h"
#include "ui/store/iap/PendingOrderWatcher.h"

namespace pipfold::test {
namespace {

using CompleteProject::IAP;
using sandbox::TestCards;

constexpr const char* kForm = "CreditCardUI";
constexpr const char* kFailedNotice = "ShowNotification = The payment did not go through";
constexpr const char* kDeclinedNotice = "ShowNotification = The card was declined";
// The status number a paid order has in the sandbox's store. Tests compare with it and also set
// it, to let an order be paid without visiting a page.
constexpr int kPaid = 3;

// What the buyer types. Distinctive, so a log line carrying one is found.
struct Buyer {
    // The defaults make a charge that goes through. Tests that want another outcome replace the
    // number with another of the sandbox's test cards.
    std::string number = std::string(TestCards::kSuccess);
    std::string date = "1230";  // shown as 12/30
    std::string cvc = "7319";
    std::string first = "Zephyrine";
    std::string last = "Quillfeather";
    std::string email = "zephyrine.q@example.de";
};

// Whether `line` holds `value` as a whole: not followed by a letter or digit.
// A random hex signature may begin with the CVC's digits ("signature=7319a..."),
// and that is no leak.
bool Carries(std::string_view line, std::string_view value) {
    // A match that runs on into a letter or digit is passed over and the search goes on one place
    // later. In "signature=73197319x cvc=7319" the first "=7319" is followed by a 7, the second
    // ends the line and counts. What stands before the match is not looked at, so callers put "="
    // or a quote into the value.
    for (auto at = line.find(value); at != std::string_view::npos; at = line.find(value, at + 1)) {
        const std::size_t end = at + value.size();
        // The cast is needed because isalnum() is undefined for negative values, which a plain
        // char can have in UTF-8 text.
        if (end == line.size() || !std::isalnum(static_cast<unsigned char>(line[end]))) return true;
    }
    return false;
}

// The leak check after each flow test rests on Carries(), so it is tested by itself: too strict,
// it would miss leaks; too loose, it would fail on random signatures.
TEST(CardLogScan, AFieldValueIsFoundWholeAndNotInsideAnotherValue) {
    struct Case {
        const char* line;
        const char* value;
        bool carries;
    };
    const Case cases[] = {
        {"PayCenterRequest api=payments/credit_card signature=731935172a234713</color>", "=7319",
         false},
        {"cvc=7319&year=2030", "=7319", true},
        {"<color=red>cvc=7319</color>", "=7319", true},
        {"cvc=7319", "=7319", true},
        {"{\"cvc\":\"7319\"}", "\"7319\"", true},
        {"signature=73197319x cvc=7319", "=7319", true},
        {"Zephyrine Quillfeather", "Zephyrine", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Carries(c.line, c.value), c.carries) << c.line << " / " << c.value;
    }
}

// Every form the buyer's input takes in memory, for the scan below: the number as typed, as
// the form groups it (whole and in part), as the signature encodes it, the CVC as the body
// carries it and encoded, the names and the e-mail.
std::vector<std::string_view> CardForms(std::string_view number, char* arena, std::size_t size) {
    std::vector<std::string_view> forms;
    std::size_t used = 0;
    auto put = [&](std::string_view text) {
        if (used + text.size() > size) return;
        std::memcpy(arena + used, text.data(), text.size());
        forms.emplace_back(arena + used, text.size());
        used += text.size();
    };
    auto grouped = [&](std::size_t digits) {
        const std::size_t start = used;
        for (std::size_t i = 0; i < digits && used < size; ++i) {
            if (i && i % 4 == 0) arena[used++] = ' ';
            arena[used++] = number[i];
        }
        forms.emplace_back(arena + start, used - start);
    };
    auto base64 = [&](std::string_view text) {
        static constexpr char kAlphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const std::size_t start = used;
        for (std::size_t i = 0; i < text.size() && used + 4 <= size; i += 3) {
            unsigned v = static_cast<unsigned char>(text[i]) << 16;
            if (i + 1 < text.size()) v |= static_cast<unsigned char>(text[i + 1]) << 8;
            if (i + 2 < text.size()) v |= static_cast<unsigned char>(text[i + 2]);
            arena[used++] = kAlphabet[(v >> 18) & 63];
            arena[used++] = kAlphabet[(v >> 12) & 63];
            arena[used++] = i + 1 < text.size() ? kAlphabet[(v >> 6) & 63] : '=';
            arena[used++] = i + 2 < text.size() ? kAlphabet[v & 63] : '=';
        }
        forms.emplace_back(arena + start, used - start);
    };
    put(number);
    grouped(number.size());
    grouped(12);
    base64(number);
    put("cvc=7319");
    base64("7319");
    put("Zephyrine");
    put("Quillfeather");
    put("zephyrine.q@example.de");
    return forms;
}

// Where the process's writable memory (heap, stacks of every thread, data) still holds one of
// `forms`, read through /proc/self/mem; the scan's own pages are left out.
std::vector<std::string> FoundInMemory(const std::vector<std::string_view>& forms,
                                       const void* arena) {
    constexpr std::size_t kChunk = 1 << 20;
    void* page =
        ::mmap(nullptr, kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return {"no page to read into"};
    auto* chunk = static_cast<char*>(page);
    std::size_t longest = 0;
    for (auto f : forms) longest = std::max(longest, f.size());
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> regions;
    std::vector<std::string> names;
    {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            std::istringstream in(line);
            std::string range, perms, offset, device, inode, name;
            in >> range >> perms >> offset >> device >> inode;
            std::getline(in >> std::ws, name);
            if (perms.size() < 2 || perms[0] != 'r' || perms[1] != 'w') continue;
            if (name == "[vvar]" || name == "[vsyscall]") continue;
            const auto dash = range.find('-');
            const auto from = std::stoull(range.substr(0, dash), nullptr, 16);
            const auto to = std::stoull(range.substr(dash + 1), nullptr, 16);
            const auto own = [&](const void* p) {
                const auto at = reinterpret_cast<std::uintptr_t>(p);
                return at >= from && at < to;
            };
            if (own(page) || own(arena)) continue;
            regions.emplace_back(from, to);
            names.push_back(name.empty() ? "anonymous" : name);
        }
    }
    std::vector<std::string> found;
    const int mem = ::open("/proc/self/mem", O_RDONLY);
    for (std::size_t r = 0; r < regions.size() && mem >= 0; ++r) {
        for (std::uintptr_t at = regions[r].first; at < regions[r].second;) {
            const std::size_t want = std::min<std::uintptr_t>(kChunk, regions[r].second - at);
            const ssize_t got = ::pread(mem, chunk, want, static_cast<off_t>(at));
            if (got <= 0) break;
            for (const auto& f : forms) {
                const void* hit =
                    ::memmem(chunk, static_cast<std::size_t>(got), f.data(), f.size());
                // Only the first few: a report holds the form itself, and a scan could find it.
                if (hit && found.size() < 8) {
                    char at_[32];
                    std::snprintf(
                        at_, sizeof at_, "%#zx",
                        static_cast<std::size_t>(
                            at + static_cast<std::size_t>(static_cast<const char*>(hit) - chunk)));
                    char range[64];
                    std::snprintf(range, sizeof range, " (%#zx-%#zx)",
                                  static_cast<std::size_t>(regions[r].first),
                                  static_cast<std::size_t>(regions[r].second));
                    found.push_back("form " + std::to_string(&f - forms.data()) + " in " +
                                    names[r] + range + " at " + at_);
                }
            }
            const auto n = static_cast<std::size_t>(got);
            if (n < want || at + n >= regions[r].second) break;
            at += n - (longest - 1);  // a form across the chunk's end is read whole next
        }
    }
    if (mem >= 0) ::close(mem);
    ::munmap(page, kChunk);
    return found;
}

// Drives the real form over real HTTP to a sandbox server started for each test. Results are read
// from four places: the scene's coins, the server's order store, the recorded routes and links,
// and the captured log, whose lines also serve to count requests.
class CardPaymentFlowTest : public ::testing::Test {
  protected:
    CardPaymentFlowTest() {
        platform::Services::SetNetwork(std::make_shared<platform::FixedReachability>(true));
        platform::Services::SetSocial(std::make_shared<platform::ScriptedSocialService>(true));
        // Attached before the server and the scene start, so their first lines are searched for
        // card data as well.
        logId_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view text) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(text);
        });
        auto o = TestSandboxOptions(dir_.File("orders.sqlite"), "card-flow-test");
        server_ = std::make_unique<sandbox::SandboxServer>(o);
        server_->Start();
        fx_ = std::make_unique<NetFixture>(http_, TestConfig(server_->BaseUrl()));
        GameScene::Register();
        h().engine().LoadSceneNow(GameScene::kName);
        h().Step(3);
        // The scene's own IAP credits and its order watcher settles what a card
        // payment leaves open.
        scene_ = std::make_unique<PurchaseScene>();
        h().Step();
        // Links for the browser are recorded here and not opened.
        platform::UrlOpener::Set(opener_);
        PanelRoutes& routes = PanelRoutes::Get();
        // These two routes lead to panels outside the card form. They only note their arguments,
        // so a test can see which panel was asked for and with what.
        routes.showDeposit = [this](const NetWork::Commodity& c) { deposits_.push_back(c); };
        routes.showWebView = [this](const NetWork::Commodity& c, const WebViewParams& p) {
            webViews_.emplace_back(c, p);
        };
    }
    ~CardPaymentFlowTest() override {
        // The routes hold lambdas that captured this fixture, so they go first. After that the
        // scene goes before the network fixture, and that before the server it talks to. The log
        // listener writes into a member and is removed before the members are destroyed.
        PanelRoutes::Get().showDeposit = nullptr;
        PanelRoutes::Get().showWebView = nullptr;
        platform::UrlOpener::Set(nullptr);
        scene_.reset();
        fx_.reset();
        server_->Stop();
        engine::Log::RemoveListener(logId_);
        platform::Services::SetNetwork(nullptr);
        platform::Services::SetSocial(nullptr);
    }
    void TearDown() override {
        // Whatever the flow, no field the buyer typed reaches a log line.
        const Buyer b;
        // The number is searched for as typed and as grouped on screen. Four CVC digits alone
        // could turn up by chance in an amount or a time, so they count only after "=" or ":" or
        // between quotes.
        const std::string values[] = {b.number,    "4242 4242", b.first,
                                      b.last,      b.email,     "12/30",
                                      "=" + b.cvc, ":" + b.cvc, "\"" + b.cvc + "\""};
        std::lock_guard lock(logMutex_);
        for (const std::string& line : log_) {
            for (const std::string& v : values) {
                EXPECT_FALSE(Carries(line, v)) << "a log line carries " << v << ": " << line;
            }
        }
    }

    Harness& h() { return fx_->harness(); }
    CreditCardUI* form() { return CreditCardUI::Instance(); }
    [[nodiscard]] bool FormShown() { return form() && form()->gameObject()->activeSelf(); }

    // Presses at a screen position, the centre of the object's rectangle, and does not call the
    // button's handler directly.
    void Tap(const std::string& path) {
        engine::GameObject* go = h().Find(std::string(kForm) + "/" + path);
        ASSERT_TRUE(go) << path;
        auto center = go->GetComponent<engine::RectTransform>()->CanvasRect().center();
        h().TapScreen(center.x, center.y);
    }
    engine::InputField* Field(const char* name) {
        return h().FindComponent<engine::InputField>(name);
    }
    // The tap gives the field the focus, and the typing goes to whatever has it. Nothing is
    // cleared first, so the callers start from a form that was just opened.
    void Fill(const char* name, const std::string& text) {
        Tap(std::string("No_Main/ScrollView/Content/") + name);
        h().Type(text);
    }
    void FillAll(const Buyer& b) {
        Fill("InputField_Number", b.number);
        Fill("InputField_Date", b.date);
        Fill("InputField_CVC", b.cvc);
        Fill("InputField_First", b.first);
        Fill("InputField_Last", b.last);
        Fill("InputField_Email", b.email);
        // Gives the form one more frame to check the last field before the confirm button is
        // looked at.
        h().Step();
    }
    engine::Button* Confirm() { return h().FindComponent<engine::Button>("No_Main/OnConfirm"); }
    void Open(const NetWork::Commodity& pack) {
        // Goes through the route, as another panel would, so a form that failed to fill it is
        // noticed here.
        ASSERT_TRUE(PanelRoutes::Get().showCreditCard);
        PanelRoutes::Get().showCreditCard(pack);
        h().Step();
    }
    // Fills the form with `b`, presses confirm and waits for every answer.
    void Pay(const Buyer& b) {
        FillAll(b);
        // Checked before the tap, so a field the form refused shows up here and not later as a
        // charge that never came.
        ASSERT_TRUE(Confirm()->interactable);
        Tap("No_Main/OnConfirm");
        ASSERT_TRUE(fx_->Settle(5));
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int Count(const std::string& part) {
        std::lock_guard lock(logMutex_);
        int n = 0;
        for (const std::string& line : log_) n += line.find(part) != std::string::npos;
        return n;
    }
    // Requests are counted by their log lines over the whole test. Where an earlier order has
    // already been queried, compare with a count taken beforehand.
    int Queries() { return Count("PayCenterRequest api=client/orders/query"); }
    int Launches() { return Count("PayCenterRequest api=payments/credit_card"); }
    // Gives an empty string for no pending order and also for several, so one check for empty
    // covers both.
    std::string OnlyOrderNo() {
        auto orders = OrderBook::Pending();
        return orders.size() == 1 ? orders.front().order_no : std::string();
    }
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // Declared before the server and so destroyed after it: the order database lies in this
    // directory.
    TempDir dir_;
    std::unique_ptr<sandbox::SandboxServer> server_;
    // Wraps a real curl client, so requests do reach the sandbox, while a test can hold back the
    // answers.
    std::shared_ptr<RecordingHttpClient> http_ =
        std::make_shared<RecordingHttpClient>(std::make_shared<platform::CurlHttpClient>());
    std::unique_ptr<NetFixture> fx_;
    std::unique_ptr<PurchaseScene> scene_;
    std::shared_ptr<platform::RecordingUrlOpener> opener_ =
        std::make_shared<platform::RecordingUrlOpener>();
    std::vector<NetWork::Commodity> deposits_;
    std::vector<std::pair<NetWork::Commodity, WebViewParams>> webViews_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
    int logId_ = 0;
    const NetWork::Commodity pack_ = PackOf(IAP::kProductI4000CoinsInAndroid);  // 1000 coins
};

TEST_F(CardPaymentFlowTest, ConfirmIsEnabledExactlyInTheFrameTheSixthFieldPasses) {
    ASSERT_TRUE(PanelRoutes::Get().showCreditCard);
    PanelRoutes::Get().showCreditCard(pack_);
    // Drawn before the form's first check runs: off already.
    EXPECT_FALSE(Confirm()->interactable) << "a form opens with its confirm button off";
    h().Step();
    ASSERT_TRUE(FormShown());
    for (const char* name : {"InputField_Number", "InputField_Date", "InputField_CVC",
                             "InputField_First", "InputField_Last", "InputField_Email"}) {
        engine::Transform* notice = h().Find(name)->transform()->Find("Notice");
        EXPECT_FALSE(notice->gameObject()->activeSelf()) << name << ": an empty field has no mark";
    }
    const Buyer b;
    Fill("InputField_Number", b.number);
    Fill("InputField_Date", b.date);
    Fill("InputField_CVC", b.cvc);
    Fill("InputField_First", b.first);
    Fill("InputField_Last", b.last);
    h().Step();
    // The form is stepped once more, so the button is off because of the missing field and not
    // because no check has run yet.
    EXPECT_FALSE(Confirm()->interactable) << "five of six";
    EXPECT_EQ(form()->checkCount, 5);
    Tap("No_Main/ScrollView/Content/InputField_Email");
    engine::InputField* email = Field("InputField_Email");
    for (char c : b.email) {
        h().Type(std::string(1, c));  // one character a frame
        EXPECT_EQ(Confirm()->interactable, email->text() == b.email) << email->text();
    }
    EXPECT_TRUE(Confirm()->interactable);
    EXPECT_EQ(form()->checkCount, 6);
    // Taking a character off the CVC's three makes it wrong again in that frame.
    Tap("No_Main/ScrollView/Content/InputField_CVC");
    h().PressKey(engine::KeyCode::Backspace);
    // It takes two presses: 7319 without its last digit is 731, which is still a valid length.
    h().PressKey(engine::KeyCode::Backspace);
    EXPECT_EQ(Field("InputField_CVC")->text(), "73");
    EXPECT_FALSE(Confirm()->interactable);
    EXPECT_TRUE(h().Find("InputField_CVC/Notice/W")->activeSelf());
    // Shown again over a complete form: emptied, and its button off at once.
    h().Type("1");
    // "73" and the 1 make 731, so all six fields pass again and the button is on when the form is
    // shown anew.
    ASSERT_TRUE(Confirm()->interactable);
    PanelRoutes::Get().showCreditCard(pack_);
    // No frame is stepped in between, so the emptying and the switched-off button must come from
    // the showing itself.
    EXPECT_EQ(Field("InputField_CVC")->text(), "");
    EXPECT_FALSE(Confirm()->interactable) << "a form shown again keeps no enabled button";
}

TEST_F(CardPaymentFlowTest, ACompletedChargeCreditsOnceAndClosesWithoutReturning) {
    // Two year digits are sent as 20YY: the sandbox refuses a year that is not four digits.
    for (const char* date : {"1230", "122031"}) {
        SCOPED_TRACE(date);
        // Both rounds run in one scene, so coins and queries are compared with their values before
        // the round.
        const int before = scene_->coins();
        const int queries = Queries();
        Open(pack_);
        Buyer b;
        b.date = date;
        Pay(b);
        EXPECT_EQ(scene_->coins(), before + 1000);
        // The launch alone does not credit: the form asks about the order once, and that answer
        // settles it.
        EXPECT_EQ(Queries(), queries + 1);
        EXPECT_FALSE(FormShown());
        EXPECT_TRUE(deposits_.empty()) << "a confirmed charge does not reopen the deposit panel";
        EXPECT_TRUE(OrderBook::Pending().empty());
        EXPECT_EQ(Field("InputField_Number")->text(), "") << "emptied after a confirmed order";
        // Taken from the form's stored answer, because a credited order is no longer in the
        // pending list.
        const std::string orderNo = form()->launchCreditCardPayResponse->data.order_no;
        EXPECT_TRUE(OrderBook::IsCredited(orderNo));
        ASSERT_TRUE(server_->orders().Find(orderNo));
        EXPECT_EQ(server_->orders().Find(orderNo)->status, kPaid);
        EXPECT_EQ(Count(std::string("OnConfirm_PayC.order_no => ") + orderNo), 1);
    }
}

TEST_F(CardPaymentFlowTest, ADeclineCreditsNothingAndLeavesTheFormAsItWas) {
    Open(pack_);
    Buyer b;
    b.number = std::string(TestCards::kDecline);
    Pay(b);
    EXPECT_EQ(scene_->coins(), 0);
    EXPECT_EQ(Queries(), 1) << "the declined launch names its order, which is asked about once";
    EXPECT_TRUE(FormShown());
    EXPECT_EQ(Field("InputField_Number")->text(), "4000 0000 0000 0002 ");
    EXPECT_EQ(Count(kDeclinedNotice), 1);
    EXPECT_EQ(Count(kFailedNotice), 0) << "the buyer is told the card was declined, nothing vaguer";
    EXPECT_EQ(Count("OnChargeFailed productId = " + pack_.productId), 1);
    EXPECT_TRUE(OrderBook::Pending().empty()) << "a refused order is over";
    EXPECT_TRUE(Confirm()->interactable) << "the buyer may correct the card and try again";

    Tap("No_Main/_OnClose_");
    EXPECT_FALSE(FormShown());
    ASSERT_EQ(deposits_.size(), 1u);
    EXPECT_EQ(deposits_[0].productId, pack_.productId);
    EXPECT_EQ(deposits_[0].amount, pack_.amount);
    Open(pack_);
    EXPECT_EQ(Field("InputField_Number")->text(), "") << "a reopened form is empty";
    EXPECT_EQ(Field("InputField_Email")->text(), "");
}

// What the buyer typed is gone from memory once the form has emptied, after a paid order and
// after a declined one, and while the form holds it the process makes no core dump.
TEST_F(CardPaymentFlowTest, TheCardDetailsLeaveNoTraceInMemoryOnceTheFormEmpties) {
    if (!engine::SecretMemory::FreedBlocksAreWiped()) {
        GTEST_SKIP() << "the sanitizers' allocator keeps freed blocks itself";
    }
    ASSERT_TRUE(engine::SecretMemory::NoCoreDumps::ProcessDumpable());
    constexpr std::size_t kArena = 4096;
    void* arena =
        ::mmap(nullptr, kArena, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(arena, MAP_FAILED);
    for (std::string_view number : {TestCards::kSuccess, TestCards::kDecline}) {
        SCOPED_TRACE(number == TestCards::kSuccess ? "paid" : "declined");
        Open(pack_);
        EXPECT_FALSE(engine::SecretMemory::NoCoreDumps::ProcessDumpable())
            << "no core dump while the form is shown";
        {
            Buyer b;
            b.number = std::string(number);
            Pay(b);
            for (std::string* f : {&b.number, &b.date, &b.cvc, &b.first, &b.last, &b.email})
                engine::SecretMemory::Wipe(*f);
        }
        if (FormShown()) Tap("No_Main/_OnClose_");  // declined: the buyer gives up
        ASSERT_FALSE(FormShown());
        h().Step(3);
        EXPECT_TRUE(engine::SecretMemory::NoCoreDumps::ProcessDumpable());
        // The test's own record of the requests is no part of the game.
        std::vector<platform::HttpRequestSpec>().swap(http_->sent);
        const auto forms = CardForms(number, static_cast<char*>(arena), kArena);
        for (const std::string& where : FoundInMemory(forms, arena)) ADD_FAILURE() << where;
        explicit_bzero(arena, kArena);
    }
    ::munmap(arena, kArena);
}

TEST_F(CardPaymentFlowTest, AWaitFormStepIsOnlyAFailureNotice) {
    Open(pack_);
    Buyer b;
    b.number = std::string(TestCards::kWaitForm);
    Pay(b);
    // A step the form cannot carry out ends in the notice alone. Unlike a decline, it neither asks
    // about the order nor reports a failed charge, and both counts stay at zero.
    EXPECT_EQ(Count(kFailedNotice), 1);
    EXPECT_EQ(Queries(), 0);
    EXPECT_EQ(Count("OnChargeFailed"), 0);
    EXPECT_TRUE(FormShown());
    EXPECT_EQ(scene_->coins(), 0);
}

TEST_F(CardPaymentFlowTest, AWebViewStepOpensTheChargePageWithTheOrdersParameters) {
    Open(pack_);
    Buyer b;
    b.number = std::string(TestCards::kWebView);
    Pay(b);
    ASSERT_EQ(webViews_.size(), 1u);
    const auto& [commodity, p] = webViews_[0];
    // The pending entry is the reference for the page's parameters: both order numbers must match
    // it, or the page would settle some other order.
    auto pending = OrderBook::Pending();
    ASSERT_EQ(pending.size(), 1u) << "the order stays pending until the page ends";
    EXPECT_EQ(commodity.productId, pack_.productId);
    EXPECT_EQ(p.deposite_type, "credit_card");
    EXPECT_EQ(p.charge_id, pack_.id);
    EXPECT_EQ(p.order_id, pending[0].app_order_id);
    EXPECT_EQ(p.order_no, pending[0].order_no);
    EXPECT_FALSE(p.order_no.empty());
    EXPECT_NE(p.url.find("/checkout/" + p.order_no), std::string::npos) << p.url;
    EXPECT_EQ(p.currency, "USD");
    EXPECT_EQ(p.channel, "");
    ASSERT_TRUE(p.sub_string);
    // The address parts by which the page's outcome is told must include the sandbox's return path
    // for a paid order.
    EXPECT_NE(std::ranges::find(*p.sub_string, "/checkout/return/paid"), p.sub_string->end());
    ASSERT_TRUE(p.javascripts);
    ASSERT_EQ(p.javascripts->size(), 1u);
    EXPECT_EQ((*p.javascripts)[0].sub_string, "/checkout/");
    EXPECT_FALSE((*p.javascripts)[0].script.empty()) << "decrypted with the application secret";
    EXPECT_TRUE(FormShown()) << "the form stays beneath the page";
    EXPECT_EQ(Queries(), 0);

    // The page confirms the payment and closes the form through its route.
    ASSERT_TRUE(PanelRoutes::Get().closeCreditCard);
    // Closing through the route differs from the close button: the form goes away and the deposit
    // panel is not asked for.
    PanelRoutes::Get().closeCreditCard();
    EXPECT_FALSE(FormShown());
    EXPECT_TRUE(deposits_.empty());
}

TEST_F(CardPaymentFlowTest, ABrowserStepIsQueriedOnceWhenTheGameComesBack) {
    Open(pack_);
    Buyer b;
    b.number = std::string(TestCards::kBrowser);
    Pay(b);
    const std::string orderNo = OnlyOrderNo();
    ASSERT_FALSE(orderNo.empty());
    // The link is only recorded, so the payment itself is later made by setting the order's status
    // on the server.
    ASSERT_EQ(opener_->opened.size(), 1u);
    EXPECT_NE(opener_->opened[0].find("/checkout/" + orderNo), std::string::npos);
    EXPECT_TRUE(CreditCardUI::IsBrowserMode);
    // Thirty frames give a form that polls on its own the time to show itself.
    h().Step(30);
    EXPECT_EQ(Queries(), 0) << "nothing is asked while the game stays in front";

    // The buyer pays in the browser, then returns to the game.
    ASSERT_TRUE(server_->orders().SetStatus(orderNo, kPaid, Now()));
    // Losing the focus gets a frame of its own, so a query sent at this point would be counted
    // before the return.
    h().driver().SetFocus(false);
    h().Step();
    EXPECT_EQ(Queries(), 0) << "going to the background asks nothing";
    h().driver().SetFocus(true);
    ASSERT_TRUE(fx_->Settle(5));
    EXPECT_EQ(Queries(), 1);
    EXPECT_FALSE(CreditCardUI::IsBrowserMode);
    EXPECT_EQ(scene_->coins(), 1000);
    EXPECT_FALSE(FormShown());
    EXPECT_TRUE(OrderBook::IsCredited(orderNo));

    // The browser mode ended with the first return, so this one finds no order to ask about and
    // the coins stay as they are.
    h().driver().SetFocus(false);
    h().driver().SetFocus(true);
    ASSERT_TRUE(fx_->Settle(5));
    EXPECT_EQ(Queries(), 1) << "a second return asks nothing";
    EXPECT_EQ(scene_->coins(), 1000);
}

TEST_F(CardPaymentFlowTest, ABrowserReturnWaitsWhileAnotherQueryIsOnItsWay) {
    // Another query (the pending-order round) holds the one query path when the
    // game comes back; the form waits for it. When that query confirmed the
    // order, the form closes without asking again.
    for (bool confirmedMeanwhile : {true, false}) {
        SCOPED_TRACE(confirmedMeanwhile ? "confirmed meanwhile" : "not confirmed meanwhile");
        const int coins = scene_->coins();
        const int queries = Queries();
        Open(pack_);
        Buyer b;
        b.number = std::string(TestCards::kBrowser);
        Pay(b);
        const std::string orderNo = OnlyOrderNo();
        ASSERT_FALSE(orderNo.empty());
        ASSERT_TRUE(server_->orders().SetStatus(orderNo, kPaid, Now()));
        // A path listed here counts as having a request on its way, so the entry keeps the form
        // from sending its own query until it is erased.
        NetWorkPayC::PayCenterHttpManager::uniqueAPIs.insert("client/orders/query");
        h().driver().SetFocus(false);
        h().driver().SetFocus(true);
        h().Step(10);
        EXPECT_EQ(Queries(), queries) << "the path is busy";
        EXPECT_TRUE(FormShown());
        // Credits the order the way the other query would, while the form is still waiting. The
        // form then has to see that it is settled and close without a query.
        if (confirmedMeanwhile) scene_->hub->OnChargeSucc(orderNo, pack_);
        NetWorkPayC::PayCenterHttpManager::uniqueAPIs.erase("client/orders/query");
        ASSERT_TRUE(fx_->Settle(5));
        // After the path is free, an order credited meanwhile needs no further query and an open
        // one needs exactly one. The coins rise by 1000 in both rounds.
        EXPECT_EQ(Queries(), queries + (confirmedMeanwhile ? 0 : 1));
        EXPECT_EQ(scene_->coins(), coins + 1000) << "credited once either way";
        EXPECT_FALSE(FormShown());
        EXPECT_TRUE(OrderBook::Pending().empty());
    }
}

// Closing the form while its query waits for the path leaves the query to
// run: the paid order is credited as soon as the path is free, and once.
TEST_F(CardPaymentFlowTest, AWaitingQueryCreditsAtOnceAlsoAfterTheFormIsClosed) {
    Open(pack_);
    Buyer b;
    b.number = std::string(TestCards::kBrowser);
    Pay(b);
    const std::string orderNo = OnlyOrderNo();
    ASSERT_FALSE(orderNo.empty());
    ASSERT_TRUE(server_->orders().SetStatus(orderNo, kPaid, Now()));
    NetWorkPayC::PayCenterHttpManager::uniqueAPIs.insert("client/orders/query");
    h().driver().SetFocus(false);
    h().driver().SetFocus(true);
    h().Step(10);
    form()->OnCloseBtn();
    h().Step(10);
    EXPECT_FALSE(FormShown());
    NetWorkPayC::PayCenterHttpManager::uniqueAPIs.erase("client/orders/query");
    ASSERT_TRUE(fx_->Settle(5));
    EXPECT_EQ(Queries(), 1);
    EXPECT_EQ(scene_->coins(), 1000) << "credited while the game runs, not at the next start";
    EXPECT_TRUE(OrderBook::Pending().empty());
    h().driver().SetFocus(false);
    h().driver().SetFocus(true);
    ASSERT_TRUE(fx_->Settle(5));
    EXPECT_EQ(scene_->coins(), 1000);
}

// An order not yet paid in the browser: one return asks about it once (the
// form), not once more for the pending round.
TEST_F(CardPaymentFlowTest, OneReturnAsksOnceAboutAnOrderStillOpenInTheBrowser) {
    Open(pack_);
    Buyer b;
    b.number = std::string(TestCards::kBrowser);
    Pay(b);
    ASSERT_FALSE(OnlyOrderNo().empty());
    h().driver().SetFocus(false);
    h().driver().SetFocus(true);
    ASSERT_TRUE(fx_->Settle(5));
    EXPECT_EQ(Queries(), 1);
    EXPECT_EQ(scene_->coins(), 0);
    EXPECT_TRUE(FormShown()) << "an order still open leaves the form as it was";
    EXPECT_EQ(OrderBook::Pending().size(), 1u) << "still open: it waits";

    // Later returns leave it to the pending round, one query each.
    h().driver().SetFocus(false);
    h().driver().SetFocus(true);
    ASSERT_TRUE(fx_->Settle(5));
    EXPECT_EQ(Queries(), 2);
}

TEST_F(CardPaymentFlowTest, AnAnswerWithoutAnOrderEndsInTheFailureNotice) {
    struct Case {
        const char* what;
        sandbox::Fault fault;
    };
    sandbox::Fault unreadable;
    unreadable.kind = sandbox::Fault::Kind::Malformed;
    sandbox::Fault emptySuccess;  // status 1 and no data
    emptySuccess.kind = sandbox::Fault::Kind::Code;
    emptySuccess.value = 1;
    for (const Case& c :
         {Case{"unreadable", unreadable}, Case{"status 1 without data", emptySuccess}}) {
        SCOPED_TRACE(c.what);
        const int notices = Count(kFailedNotice);
        const std::size_t pending = OrderBook::Pending().size();
        server_->faults().Arm("/api/v1/payments/credit_card", c.fault);
        Open(pack_);
        Pay(Buyer{});
        EXPECT_EQ(Count(kFailedNotice), notices + 1);
        EXPECT_EQ(Queries(), 0);
        EXPECT_TRUE(FormShown());
        EXPECT_EQ(scene_->coins(), 0);
        // The center may have made the order: it waits, to be asked about by the game's name.
        const auto now = OrderBook::Pending();
        ASSERT_EQ(now.size(), pending + 1);
        EXPECT_EQ(now.back().order_no, "");
        EXPECT_EQ(now.back().road, OrderBook::kCard);
    }
}

TEST_F(CardPaymentFlowTest, CardDetailsAreNotSentOverPlainHttpToAnotherMachine) {
    const std::string saved = NetWorkPayC::PayCenterHttpManager::APIURL;
    // Plain HTTP to another host. The other tests talk to the sandbox on this machine, which the
    // rule allows.
    NetWorkPayC::PayCenterHttpManager::APIURL = "http://pay.example.com/api/v1";
    Open(pack_);
    Pay(Buyer{});
    // The address is static and shared with later tests, so it is put back before the results are
    // looked at.
    NetWorkPayC::PayCenterHttpManager::APIURL = saved;
    // No request line at all: the charge is stopped before it is sent, and the buyer still gets
    // the failure notice.
    EXPECT_EQ(Launches(), 0);
    EXPECT_EQ(Count("card details go only over HTTPS or to this machine"), 1);
    EXPECT_EQ(Count(kFailedNotice), 1);
    EXPECT_TRUE(OrderBook::Pending().empty()) << "nothing was launched";
    EXPECT_TRUE(FormShown());
}

TEST_F(CardPaymentFlowTest, AConfirmWhileTheLaunchIsOnItsWaySendsNothing) {
    Open(pack_);
    // Fills without Pay(), which would wait for the answer after the first press and leave no
    // launch to collide with.
    FillAll(Buyer{});
    // A loopback answer can come within a tap's frames; held, the launch is
    // surely still out when the second press lands.
    http_->holdAnswers = true;
    Tap("No_Main/OnConfirm");
    Tap("No_Main/OnConfirm");
    http_->holdAnswers = false;
    ASSERT_TRUE(fx_->Settle(5));
    // One launch and 1000 coins: the second press neither sent a request nor led to a second
    // credit.
    EXPECT_EQ(Launches(), 1);
    EXPECT_EQ(scene_->coins(), 1000);
}

TEST_F(CardPaymentFlowTest, TheCvcBubbleOpensAndClosesByItself) {
    Open(pack_);
    engine::GameObject* bubble = h().Find("InputField_CVC/FloatCVC");
    engine::GameObject* catcher = h().Find("CreditCardUI/ClickCVC");
    ASSERT_TRUE(bubble && catcher);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_FALSE(catcher->activeSelf());
    Tap("No_Main/ScrollView/Content/InputField_CVC/Title/HelpBtn");
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_TRUE(catcher->activeSelf());
    // Right after the tap the bubble is still growing, at less than half its height; 0.35 seconds
    // later it has its full size.
    EXPECT_LT(bubble->transform()->localScale().y, 0.5f);
    h().StepSeconds(0.35);
    EXPECT_NEAR(bubble->transform()->localScale().y, 1.0f, 1e-3);
    // This brings the time since the tap to about 2.15 seconds, and the next step to about 2.65.
    // The bubble has to close between the two.
    h().StepSeconds(1.8);
    EXPECT_TRUE(bubble->activeSelf()) << "it stays two seconds";
    h().StepSeconds(0.5);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_FALSE(catcher->activeSelf());

    // A tap anywhere while it is open closes it sooner.
    Tap("No_Main/ScrollView/Content/InputField_CVC/Title/HelpBtn");
    h().StepSeconds(0.35);
    Tap("ClickCVC");
    // Only about 0.65 seconds have gone by since it opened, so the closing comes from the tap and
    // not from the timer.
    h().StepSeconds(0.3);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_FALSE(catcher->activeSelf());
}

}  // namespace
}  // namespace pipfold::test

namespace pipfold::test {
namespace {

// The form reaches the other panels, and they reach it, only while it lives.
TEST(CardFormRoutesTest, TheRoutesFollowTheFormThatFilledThem) {
    platform::Services::SetNetwork(std::make_shared<platform::FixedReachability>(true));
    {
        Harness h;
        CreditCardUI* first = CreditCardLayout::Build();
        h.Step();
        ASSERT_EQ(CreditCardUI::Instance(), first);
        // A copy of the route, kept past the form's end, to see at the bottom that calling it then
        // has no effect.
        auto show = PanelRoutes::Get().showCreditCard;
        ASSERT_TRUE(show);
        ASSERT_TRUE(PanelRoutes::Get().closeCreditCard);

        // A second form gives way to the first and leaves its routes alone.
        CreditCardLayout::Build();
        h.Step(2);
        ASSERT_TRUE(PanelRoutes::Get().showCreditCard);
        // Shown and closed through the routes after the second form was built, the first form must
        // be the one that reacts.
        PanelRoutes::Get().showCreditCard(PackOf(IAP::kProductI1000CoinsInAndroid));
        EXPECT_TRUE(first->gameObject()->activeSelf());
        PanelRoutes::Get().closeCreditCard();
        EXPECT_FALSE(first->gameObject()->activeSelf());

        // The routes are emptied when their form goes, so a panel that tests a route before
        // calling it finds nothing to call.
        engine::Object::Destroy(first->gameObject());
        h.Step(2);
        EXPECT_FALSE(PanelRoutes::Get().showCreditCard);
        EXPECT_FALSE(PanelRoutes::Get().closeCreditCard);
        show(PackOf(IAP::kProductI1000CoinsInAndroid));  // a copy kept elsewhere does nothing
        EXPECT_EQ(CreditCardUI::Instance(), nullptr);
    }
    // Reset after the block, so the harness and its objects are gone before the network service
    // is.
    platform::Services::SetNetwork(nullptr);
}

}  // namespace
}  // namespace pipfold::test
