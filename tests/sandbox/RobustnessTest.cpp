// Bad input, a corrupt order file, settings and secrets, and the program itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "GameServerApi.h"
#include "OrderStore.h"
#include "PayCenterApi.h"
#include "SandboxFixture.h"
#include "SandboxSettings.h"
#include "Signer.h"

namespace pipfold::sandbox::test {
namespace {

// gtest builds a new fixture object for each test, so the clock, the nonce counter and the
// temporary folder start over every time.
class BadInput : public SandboxFixture {};

TEST_F(BadInput, MalformedRequestsGetAClearErrorAndTheServerKeepsServing) {
    struct Case {
        const char* path;
        const char* type;
        std::string body;
    };
    // Each entry fails at a different stage: percent decoding, JSON parsing, the shape of the
    // JSON, the type of a field, or the content type. The two-byte body states its length because
    // a bare literal would end at its leading zero byte and be sent empty.
    const std::vector<Case> cases = {
        {"/api/charge/mall", "application/x-www-form-urlencoded", "a=%zz&b=%4"},
        {"/api/charge/mall", "application/json", "{\"timestamp\":"},
        {"/api/charge/mall", "application/json", "[1,2,3]"},
        {"/api/charge/mall", "application/json", R"({"a":{"nested":1}})"},
        {"/api/charge/mall", "application/json",
         R"({"encrypted":"!!!","timestamp":1,"signature":"x"})"},
        {"/api/charge/mall", "application/json", R"({"encrypted":5})"},
        {"/api/charge/mall", "text/plain", "hello"},
        {"/api/v1/payments/paypal", "application/x-www-form-urlencoded", "nonce=%"},
        {"/api/v1/payments/paypal", "application/json", "{\"nonce\":[1]}"},
        {"/api/v1/payments/paypal", "application/octet-stream", std::string("\0\xff", 2)},
        {"/api/v1/client/orders/query", "application/x-www-form-urlencoded", ""},
    };
    auto client = Client();
    for (const auto& c : cases) {
        auto res = client.Post(c.path, c.body, c.type);
        ASSERT_TRUE(res) << c.body;
        // The bound is loose on purpose of the table: a refusal may travel under any status below
        // 500, so the JSON body decides below whether the request was refused.
        EXPECT_LT(res->status, 500) << c.body;
        const auto answer = ParseBody(res);
        ASSERT_TRUE(answer.is_object()) << res->body;
        // The two APIs report success differently: an answer with "code" succeeds at 0, the other
        // kind succeeds at "status" 1. So {"code":1099} counts as refused, and so does
        // {"status":0}.
        const bool refused = answer.contains("code") ? answer["code"] != 0 : answer["status"] != 1;
        EXPECT_TRUE(refused) << c.body << " -> " << res->body;
        EXPECT_TRUE(answer.contains("error")) << res->body;
    }
    // Asked after the whole table, so it fails if any of the bodies above stopped the server.
    EXPECT_EQ(client.Get("/__sandbox/health")->status, 200);
}

// Signed with our own signer: the bytes are not text, so the Python peer cannot take them.
ParamList ToParams(const Peer::Pairs& pairs) {
    // Both callers sign before they append the signature, so the pairs copied here never contain
    // it.
    ParamList params;
    for (const auto& [k, v] : pairs) params.Add(k, v);
    return params;
}

// Every request carries a correct signature and a current timestamp, so the bytes themselves are
// what is left to refuse. The order count around the loop shows that the refusal comes before a
// write.
TEST_F(BadInput, BytesThatAreNotUtf8AreRefusedBeforeAnythingIsWritten) {
    const std::string bad = "A\xff\xfe";  // also: an overlong "/" and a lone surrogate
    // The two bytes decode to 0x2F, which UTF-8 requires to be written as one byte.
    const std::string overlong = "\xc0\xaf";
    // The three bytes decode to U+D800, a surrogate, which UTF-8 does not allow even though the
    // bit pattern is well formed.
    const std::string surrogate = "\xed\xa0\x80";
    auto pay = [&](Pairs extra) {
        // The counter gives each request its own nonce, so no case can be mistaken for a repeat of
        // another.
        Pairs pairs = {{"nonce", "n" + std::to_string(++nonceCounter_)},
                       {"app_key", kAppKey},
                       {"app_user_id", "4242"}};
        pairs.insert(pairs.end(), extra.begin(), extra.end());
        // The timestamp comes from the clock the test sets, and must be added before signing
        // because the signature covers it.
        pairs.emplace_back("timestamp", std::to_string(now_.load()));
        pairs.emplace_back("signature", Signer::PayCenterSignature(ToParams(pairs), kAppSecret));
        return pairs;
    };
    // isGet has to match how the pairs are sent: the signature differs between GET and POST, and a
    // mismatch would be refused for the signature instead of the bytes.
    auto game = [&](Pairs pairs, bool isGet) {
        pairs.emplace_back("timestamp", std::to_string(now_.load()));
        pairs.emplace_back("signature",
                           Signer::GameServerSignature(ToParams(pairs), isGet, kAuthKey));
        return pairs;
    };
    auto paypal = [&](const std::string& orderId) {
        return Pairs{
            {"app_order_id", orderId}, {"amount", "5"}, {"callback_url", "x"}, {"currency", "USD"}};
    };
    // Only session_id is bad here; the same pairs are sent as a form, a query and a multipart
    // body.
    const Pairs order = {{"name", "paypal"},
                         {"charge_id", "1"},
                         {"use_channel_recommend", "0"},
                         {"session_id", bad}};
    // Query is sent as a GET with the pairs in the URL; the other two are POSTs.
    enum class Body { Form, Query, Multipart };
    struct Case {
        const char* what;
        std::string path;
        Body body;
        Pairs pairs;
    };
    // Bad bytes appear in values, in a key and in the path. In the two path cases the pairs are
    // plain text and %FF in the path decodes to the single byte 0xFF. All the signatures are made
    // while this table is built, which works because the clock stands still during the test.
    const std::vector<Case> cases = {
        {"paypal form value", "/api/v1/payments/paypal", Body::Form, pay(paypal(bad))},
        {"paypal query value", "/api/v1/payments/paypal", Body::Query, pay(paypal(overlong))},
        {"paypal multipart value", "/api/v1/payments/paypal", Body::Multipart,
         pay(paypal(surrogate))},
        {"paypal key", "/api/v1/payments/paypal", Body::Form, pay([&] {
             auto p = paypal("key-ok");
             p.emplace_back(bad, "1");
             return p;
         }())},
        {"pay center path", "/api/v1/payments%FFpaypal", Body::Form, pay(paypal("path-ok"))},
        {"game order form value", "/api/payment/order", Body::Form, game(order, false)},
        {"game order query value", "/api/payment/order", Body::Query, game(order, true)},
        {"game order multipart value", "/api/payment/order", Body::Multipart, game(order, false)},
        {"game charge value", "/api/charge/create/paypal", Body::Form,
         game({{"name", "paypal"}, {"charge_id", "1"}, {"note", surrogate}}, false)},
        {"game server path", "/api/charge/create/pay%FFpal", Body::Form,
         game({{"name", "paypal"}, {"charge_id", "1"}}, false)},
    };
    const size_t before = server_->orders().Count();
    auto client = Client();
    for (const auto& c : cases) {
        auto send = [&] {
            // FormBody percent-encodes the bad bytes, so 0xFF leaves as %FF and the server meets
            // the raw byte only after decoding.
            if (c.body == Body::Query)
                return client.Get((c.path + "?" + FormBody(c.pairs)).c_str());
            if (c.body == Body::Form) {
                return client.Post(c.path.c_str(), FormBody(c.pairs),
                                   "application/x-www-form-urlencoded");
            }
            // Multipart has no percent encoding, so here the bad bytes go over the wire as they
            // are. An empty file name makes each item an ordinary field.
            httplib::MultipartFormDataItems items;
            for (const auto& [k, v] : c.pairs) items.push_back({k, v, "", ""});
            return client.Post(c.path.c_str(), items);
        };
        auto res = send();
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, 400) << c.what << ": " << res->body;
        const auto answer = ParseBody(res);
        ASSERT_TRUE(answer.is_object()) << c.what << ": " << res->body;
        // A match at position 0 means the path starts with the prefix. "/api/v1/payments%FFpaypal"
        // therefore expects the payment center's error object, while
        // "/api/charge/create/pay%FFpal" expects the game server's code.
        if (c.path.rfind("/api/v1/", 0) == 0) {
            const auto& error = answer["error"];
            // An error that is not an object counts as 0, so the case fails with its name instead
            // of throwing out of the loop.
            EXPECT_EQ(error.is_object() ? error.value("error_code", 0) : 0,
                      PayCenterApi::kMalformedRequest)
                << c.what;
        } else {
            EXPECT_EQ(answer["code"], GameServerApi::kCommonError) << c.what;
        }
    }
    EXPECT_EQ(server_->orders().Count(), before);

    // A game-server attachment is raw bytes and is not signed: it is no text to check.
    httplib::MultipartFormDataItems items;
    // The text fields are signed first and the file is appended afterwards, so the signature does
    // not cover it.
    for (const auto& [k, v] : game({{"kyc_level", "1"}, {"kyc_type", "1"}}, false)) {
        items.push_back({k, v, "", ""});
    }
    // The length 6 keeps the final zero byte, which a bare literal would drop. The 0xFF inside
    // would be refused in a text field.
    items.push_back({"file", std::string("\x89PNG\xff\x00", 6), "id.png", "image/png"});
    auto upload = client.Post("/api/kyc/submit", items);
    ASSERT_TRUE(upload);
    EXPECT_EQ(ParseBody(upload)["code"], 0) << upload->body;
}

TEST_F(BadInput, ControlPathsCheckTheirInput) {
    auto client = Client();
    EXPECT_EQ(client.Get("/__sandbox/orders/NOPE")->status, 404);
    // The body is valid, so the 404 can only be about the unknown order number.
    EXPECT_EQ(
        client.Post("/__sandbox/orders/NOPE/status", "{\"status\":3}", "application/json")->status,
        404);
    EXPECT_EQ(client.Post("/__sandbox/paypal", "{\"instant\":1}", "application/json")->status, 400);
    EXPECT_EQ(client.Get("/__sandbox/nothing")->status, 404);
}

// The order is created by a signed call, changed through the control path, then read back both by
// a signed query and by the control path, so both views must show the same state.
TEST_F(BadInput, ControlPathSetsAnOrderState) {
    const auto launch = PayPost("payments/paypal", SignedPay({{"app_order_id", "ctl"},
                                                              {"amount", "5"},
                                                              {"callback_url", "x"},
                                                              {"currency", "USD"}}));
    const std::string orderNo = launch["data"]["order_no"];
    auto client = Client();
    auto res = client.Post(("/__sandbox/orders/" + orderNo + "/status").c_str(), "{\"status\":1}",
                           "application/json");
    ASSERT_EQ(res->status, 200);
    const auto query = PayGet("client/orders/query", SignedPay({{"order_no", orderNo}}));
    EXPECT_EQ(query["data"]["status"], 1);
    EXPECT_EQ(ParseBody(client.Get(("/__sandbox/orders/" + orderNo).c_str()))["status"], 1);
}

TEST(OrderFile, CorruptFileIsReportedAndLeftAlone) {
    pipfold::test::TempDir dir;
    const std::string path = dir.File("orders.sqlite");
    // An SQLite file starts with a fixed header string, so a block of one repeated letter cannot
    // be taken for a database or for an empty file.
    const std::string junk(4096, 'J');
    // The temporary stream closes at the end of this statement, so all the bytes are on disk
    // before the store opens the file.
    std::ofstream(path, std::ios::binary) << junk;
    try {
        OrderStore store(path);
        FAIL() << "a corrupt file was accepted";
    } catch (const std::runtime_error& e) {
        // The message has to name the file, so that a user knows which one to repair or move away.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, junk);
}

TEST(OrderFile, OrdersSurviveARestart) {
    pipfold::test::TempDir dir;
    const std::string path = dir.File("orders.sqlite");
    {
        // The inner block destroys this store before the second one opens the same path, which
        // stands in for a restart.
        OrderStore store(path);
        Order o;
        o.orderNo = "PC1";
        o.service = "paycenter";
        o.appOrderId = "A1";
        o.channel = "paypal";
        o.amount = "5";
        ASSERT_TRUE(store.Insert(o));
        // Inserting the same order again must report false and leave the first one in place.
        EXPECT_FALSE(store.Insert(o));
        ASSERT_TRUE(store.SetStatus("PC1", 3, 1234));
    }
    OrderStore store(path);
    // The status was set by order number but the order is looked up by service and application
    // order id, so both must lead to the same stored row.
    auto found = store.FindByAppOrderId("paycenter", "A1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->status, 3);
    EXPECT_EQ(found->payAt, 1234);
}

// Environment variables for the length of a test.
class ScopedEnv {
  public:
    // Keeps the name as a pointer, so it must outlive the object, as the string literals used here
    // do. A null value means the variable is unset for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, because the pointer from getenv may no longer hold
        // after setenv or unsetenv.
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Objects for the same name must end in reverse order of creation. In a test that sets
    // PIPFOLD_AUTH_KEY, its own object first removes the test's value, then the fixture's member
    // puts back what was there before the test.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class Settings : public ::testing::Test {
  protected:
    pipfold::test::TempDir dir_;
    // These three clear the variables for every test in the suite, so secrets in the developer's
    // own environment cannot decide a result.
    ScopedEnv a_{"PIPFOLD_PAY_CENTER_APP_SECRET", nullptr};
    ScopedEnv b_{"PIPFOLD_MESSAGE_ENCRYPT_KEY", nullptr};
    ScopedEnv c_{"PIPFOLD_AUTH_KEY", nullptr};
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_.File(name)) << text;
        return dir_.File(name);
    }
    // Sets all three secrets, so whatever neither the environment nor a secrets file supplies
    // falls back to this file. The first two are 32 and 16 characters long.
    std::string DevFile() {
        return Write("dev.json", R"({"payCenterAppSecret":"dev-secret-0123456789abcdef01234",
                                     "messageEncryptKey":"dev-key-01234567","authKey":"dev-auth"})");
    }
};

// Each source supplies one secret: the environment authKey, the secrets file messageEncryptKey,
// the development file payCenterAppSecret. The development file holds all three, so the first two
// also show that it comes last.
TEST_F(Settings, EachSecretComesFromTheEnvironmentThenTheFileThenTheDefaults) {
    const std::string config =
        Write("pipfold.json", R"({"payCenterUrl":"http://127.0.0.1:9911","payCenterAppKey":"k1",
                                  "buildCode":"7","other":{"x":1}})");
    const std::string secrets = Write("s.json", R"({"messageEncryptKey":"file-key-0123456"})");
    ScopedEnv auth("PIPFOLD_AUTH_KEY", "env-auth");
    const auto s = SandboxSettings::Load(config, secrets, DevFile());
    EXPECT_EQ(s.payCenterAppKey, "k1");
    EXPECT_EQ(s.buildCode, "7");
    // The port is taken from payCenterUrl, which ends in :9911.
    EXPECT_EQ(s.configuredPort, 9911);
    EXPECT_EQ(s.authKey, "env-auth");
    EXPECT_EQ(s.messageEncryptKey, "file-key-0123456");
    EXPECT_EQ(s.payCenterAppSecret, "dev-secret-0123456789abcdef01234");
    // Only the secret that fell through to the development file is listed.
    EXPECT_EQ(s.defaultedSecrets, std::vector<std::string>{"payCenterAppSecret"});
}

TEST_F(Settings, LocalSecretsFileBesideTheConfigurationIsRead) {
    const std::string config = Write("pipfold.json", "{}");
    Write("secrets.local.json", R"({"authKey":"local-auth"})");
    // No secrets path is given, so the file is found by its name in the configuration's folder.
    const auto s = SandboxSettings::Load(config, std::nullopt, DevFile());
    EXPECT_EQ(s.authKey, "local-auth");
    // authKey came from the local file, which leaves two secrets to the development file.
    EXPECT_EQ(s.defaultedSecrets.size(), 2u);
}

// No development file is compiled in: a secret set nowhere is made fresh for the
// run, a different one on every load, fit for the cipher it keys.
TEST_F(Settings, ASecretSetNowhereIsMadeFreshForTheRun) {
    const std::string config = Write("pipfold.json", "{}");
    Write("secrets.local.json", R"({"authKey":"local-auth"})");
    // Two loads of identical input, so any difference between a and b comes from the generated
    // values.
    const auto a = SandboxSettings::Load(config, std::nullopt);
    const auto b = SandboxSettings::Load(config, std::nullopt);
    EXPECT_EQ(a.authKey, "local-auth");
    EXPECT_EQ(a.freshSecrets,
              (std::vector<std::string>{"payCenterAppSecret", "messageEncryptKey"}));
    // Generated secrets are reported apart from those taken from a development file.
    EXPECT_TRUE(a.defaultedSecrets.empty());
    EXPECT_EQ(a.payCenterAppSecret.size(), 32u);
    // 16 bytes is the key length of AES-128.
    EXPECT_EQ(a.messageEncryptKey.size(), 16u);
    EXPECT_NE(a.payCenterAppSecret, b.payCenterAppSecret);
    EXPECT_NE(a.messageEncryptKey, b.messageEncryptKey);
}

TEST_F(Settings, BadSettingsNameTheSettingButNeverTheValue) {
    const std::string config = Write("pipfold.json", "{}");
    // This is 20 characters long, while an AES key has 16, 24 or 32 bytes.
    ScopedEnv key("PIPFOLD_MESSAGE_ENCRYPT_KEY", "secret-of-odd-length");
    try {
        (void)SandboxSettings::Load(config, std::nullopt, DevFile());
        FAIL() << "a 20-character AES key was accepted";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("messageEncryptKey"), std::string::npos) << what;
        EXPECT_EQ(what.find("secret-of-odd-length"), std::string::npos) << what;
    }
    // The string is never closed. A JSON parser's message may quote the text it last read, which
    // would carry the secret into the error.
    const std::string broken = Write("broken.json", R"({"authKey": "leak-me)");
    try {
        (void)SandboxSettings::Load(config, broken, DevFile());
        FAIL() << "a broken secrets file was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).find("leak-me"), std::string::npos) << e.what();
    }
}

// The program: prints its port, serves, never prints a secret, ends on SIGTERM.
TEST(Program, PrintsItsPortServesAndKeepsSecretsOutOfItsOutput) {
    pipfold::test::TempDir dir;
    std::ofstream(dir.File("pipfold.json")) << R"({"payCenterAppKey":"prog-key"})";
    const std::string secrets[] = {"prog-secret-0123456789abcdef0123", "prog-msg-key-016",
                                   "prog-auth-key"};
    std::ofstream(dir.File("s.json")) << nlohmann::json{
        {"payCenterAppSecret", secrets[0]},
        {"messageEncryptKey", secrets[1]},
        {"authKey", secrets[2]}}.dump();
    // The inner shell prints its process id and exec then puts the program in its place under the
    // same id, which popen does not reveal. The single quotes stop the outer shell from expanding
    // $$ itself. Standard error is merged in, so the search for secrets covers both streams.
    const std::string command = "sh -c 'echo $$; exec " + std::string(PIPFOLD_SANDBOX_BINARY) +
                                " --port 0 --db " + dir.File("o.sqlite") + " --config " +
                                dir.File("pipfold.json") + " --secrets " + dir.File("s.json") +
                                " --fault /api/charge/mall=http:418 2>&1'";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[512];
    ASSERT_NE(fgets(line, sizeof(line), out), nullptr);
    const pid_t pid = std::atoi(line);
    // atoi gives 0 for a line that is not a number, and kill with 0 would signal the whole process
    // group, the test included.
    ASSERT_GT(pid, 0);
    std::string all;
    int port = 0;
    char token[128] = "";
    // Stops at the "listening" line or at the end of the output. The token must be printed before
    // that line, or it would not be read here.
    while (port == 0 && fgets(line, sizeof(line), out) != nullptr) {
        all += line;
        // At most 127 characters are read, leaving room for the terminator in the 128-byte buffer.
        if (std::sscanf(line, "control token %127s", token) == 1) continue;
        if (std::sscanf(line, "listening on 127.0.0.1:%d", &port) != 1) port = 0;
    }
    ASSERT_GT(port, 0) << all;
    ASSERT_GE(std::strlen(token), 32u) << all;  // a fresh random one, told before "listening"
    httplib::Client control("127.0.0.1", port);
    // The control paths refuse a client without the token; the client for the API calls below
    // sends none and is still served.
    EXPECT_EQ(control.Get("/__sandbox/health")->status, 403);
    control.set_default_headers({{"X-Sandbox-Token", token}});
    EXPECT_EQ(control.Get("/__sandbox/health")->status, 200);
    httplib::Client client("127.0.0.1", port);
    auto res = client.Post("/api/charge/mall", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 418);  // the fault given on the command line
    // The fault was spent on the request before, so this one reaches the API and gets its own
    // refusal.
    auto refused = client.Post("/api/charge/mall", "timestamp=1&signature=x",
                               "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(nlohmann::json::parse(refused->body)["code"], 1099);
    // After the signal the rest of the output is read to its end, so text printed during shutdown
    // is searched too and the program cannot block on a full pipe.
    kill(pid, SIGTERM);
    while (fgets(line, sizeof(line), out) != nullptr) all += line;
    // 0 means the program handled the signal and exited normally; being killed by it would give
    // another status.
    EXPECT_EQ(pclose(out), 0) << all;
    for (const auto& secret : secrets) EXPECT_EQ(all.find(secret), std::string::npos) << all;
}

TEST(Program, RefusesBadArgumentsWithExitCode2) {
    // In order: a missing value, a value that is no number, a port above 65535, an unknown option
    // and an unknown kind of fault.
    for (const char* args :
         {"--port", "--port abc", "--port 70000", "--bogus", "--fault /api/x=boom"}) {
        const std::string command =
            std::string(PIPFOLD_SANDBOX_BINARY) + " " + args + " >/dev/null 2>&1";
        // Returns only if the program ends by itself, so it must refuse before it starts serving.
        // A missing binary would give the shell's 127, not 2.
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
}

}  // namespace
}  // namespace pipfold::sandbox::test
