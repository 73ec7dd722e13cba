// The fault switch: armed over the control path, from the command-line form, or at start.
#include <gtest/gtest.h>

#include "FaultSwitch.h"
#include "SandboxFixture.h"

namespace pipfold::sandbox::test {
namespace {

// Arms faults over HTTP and checks what clients of the sandbox then see. Arm posts a rule with a
// path, a kind and an optional value and count; the tests then call that path and look at the
// status, the body or the timeout. Each faulted call uses up one count, so the order of calls
// within a test matters. The last test needs no server: it parses the command-line form of a rule
// straight into a path and a Fault.
class Faults : public SandboxFixture {
  protected:
    // The ASSERT lines return only from this helper; a test whose rule was refused still runs on,
    // with a failure recorded.
    void Arm(const nlohmann::json& fault) {
        auto res = Client().Post("/__sandbox/fault", fault.dump(), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    // Hands back the raw result, since a faulted answer may have another status, no JSON or no
    // response at all.
    httplib::Result PostMall() {
        return Client().Post("/api/charge/mall", FormBody(SignedGame({}, false)),
                             "application/x-www-form-urlencoded");
    }
};

TEST_F(Faults, HttpStatusForTheNextNCallsThenNormal) {
    Arm({{"path", "/api/charge/mall"}, {"kind", "http"}, {"value", 500}, {"count", 2}});
    for (int i = 0; i < 2; ++i) {
        auto res = PostMall();
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 500) << i;
    }
    // With a count of 2, calls one and two got 500, and this third one finds the rule spent.
    auto res = PostMall();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(ParseBody(res)["code"], 0);
}

TEST_F(Faults, OnlyTheArmedPathIsFaulted) {
    Arm({{"path", "/api/charge/mall"}, {"kind", "http"}, {"value", 503}});
    // Called while the fault is still armed, to show that another path neither gets the fault nor
    // uses up its single count.
    EXPECT_EQ(GamePost("charge/channel", SignedGame({}, false))["code"], 0);
    EXPECT_EQ(PostMall()->status, 503);
}

TEST_F(Faults, AnyResponseCodeOnEitherService) {
    Arm({{"path", "/api/game/start"}, {"kind", "code"}, {"value", 1128}});
    EXPECT_EQ(GamePost("game/start", {})["code"], 1128);  // played before any check
    // The two services carry the value in different members: "code" for the game server, "status"
    // for the pay service, which adds an "error".
    Arm({{"path", "/api/v1/client/orders/query"}, {"kind", "code"}, {"value", 0}});
    const auto pay = PayGet("client/orders/query", {});
    EXPECT_EQ(pay["status"], 0);
    EXPECT_TRUE(pay.contains("error"));
}

TEST_F(Faults, MalformedBodyIsNotJson) {
    Arm({{"path", "/api/charge/mall"}, {"kind", "malformed"}, {"count", 1}});
    auto res = PostMall();
    ASSERT_TRUE(res);
    // The status stays 200, so a client can notice this fault only by parsing the body.
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(res->body, nullptr, false).is_discarded()) << res->body;
}

TEST_F(Faults, DelayOutlastsTheClientsTimeOut) {
    Arm({{"path", "/api/charge/mall"}, {"kind", "delay"}, {"value", 1500}});
    auto client = Client();
    // The arguments are seconds and microseconds: 300 ms, well under the armed delay of 1500 ms.
    // The limit is set on this client alone, so the later PostMall is not bound by it.
    client.set_read_timeout(0, 300'000);
    auto late = client.Post("/api/charge/mall", FormBody(SignedGame({}, false)),
                            "application/x-www-form-urlencoded");
    EXPECT_FALSE(late);
    EXPECT_EQ(late.error(), httplib::Error::Read);
    auto next = PostMall();  // the fault was used up by the slow call
    ASSERT_TRUE(next);
    EXPECT_EQ(ParseBody(next)["code"], 0);
}

TEST_F(Faults, ListAndClear) {
    Arm({{"path", "/api/charge/mall"}, {"kind", "http"}, {"count", 3}});
    auto list = ParseBody(Client().Get("/__sandbox/fault"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["count"], 3);
    // No value was armed, so this is the default for the http kind.
    EXPECT_EQ(list[0]["value"], 500);
    ASSERT_EQ(Client().Delete("/__sandbox/fault")->status, 200);
    // Three faulted calls were still due, so a normal answer shows that the delete dropped them.
    EXPECT_EQ(PostMall()->status, 200);
}

TEST_F(Faults, BadControlRequestsAreRefusedClearly) {
    auto client = Client();
    // In turn: an unknown kind, no path, a path without its leading slash, a zero count, a status
    // out of range, text that is not JSON, and JSON that is not an object.
    for (const char* body :
         {R"({"path":"/api/x","kind":"explode"})", R"({"kind":"http"})",
          R"({"path":"api/x","kind":"http"})", R"({"path":"/api/x","kind":"http","count":0})",
          R"({"path":"/api/x","kind":"http","value":42})", "not json", "[1,2]"}) {
        auto res = client.Post("/__sandbox/fault", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << body;
        EXPECT_TRUE(ParseBody(res).contains("error")) << body;
    }
}

TEST(FaultSpec, CommandLineForm) {
    struct Case {
        const char* rule;
        bool ok;
        std::string path;
        Fault::Kind kind;
        int value;
        int count;
    };
    // The form is path=kind, then an optional :value and *count. Left out, the count is 1 and the
    // http value 500. A code may be negative, as -7 shows, while an http value of 99 is refused.
    const std::vector<Case> cases = {
        {"/api/v1/payments/paypal=http:500*2", true, "/api/v1/payments/paypal",
         Fault::Kind::HttpStatus, 500, 2},
        {"/api/charge/mall=http", true, "/api/charge/mall", Fault::Kind::HttpStatus, 500, 1},
        {"/api/charge/mall=delay:20000", true, "/api/charge/mall", Fault::Kind::Delay, 20000, 1},
        {"/api/game/start=code:1128*4", true, "/api/game/start", Fault::Kind::Code, 1128, 4},
        {"/api/charge/mall=malformed*3", true, "/api/charge/mall", Fault::Kind::Malformed, 0, 3},
        {"/api/x=code:-7", true, "/api/x", Fault::Kind::Code, -7, 1},
        {"/api/x", false, "", Fault::Kind::HttpStatus, 0, 0},
        {"/api/x=boom", false, "", Fault::Kind::HttpStatus, 0, 0},
        {"/api/x=http:abc", false, "", Fault::Kind::HttpStatus, 0, 0},
        {"/api/x=http*0", false, "", Fault::Kind::HttpStatus, 0, 0},
        {"/api/x=http:99", false, "", Fault::Kind::HttpStatus, 0, 0},
        {"api/x=http", false, "", Fault::Kind::HttpStatus, 0, 0},
        {"/api/\xff=http", false, "", Fault::Kind::HttpStatus, 0, 0},
    };
    for (const auto& c : cases) {
        std::string path;
        Fault fault;
        // The returned optional holds the error text, so an empty one means the rule was accepted
        // and path and fault are filled in.
        const auto error = FaultSwitch::ParseSpec(c.rule, path, fault);
        EXPECT_EQ(!error.has_value(), c.ok) << c.rule << " " << error.value_or("");
        // For refused rules the other expected fields mean nothing and are not compared.
        if (!c.ok || error) continue;
        EXPECT_EQ(path, c.path) << c.rule;
        EXPECT_EQ(fault.kind, c.kind) << c.rule;
        EXPECT_EQ(fault.value, c.value) << c.rule;
        EXPECT_EQ(fault.remaining, c.count) << c.rule;
    }
}

}  // namespace
}  // namespace pipfold::sandbox::test
