/*
 * Runs the network command in-process against a loopback server and checks its exit code, its two
 * output texts and the requests the server received. The fixture writes a configuration and a
 * secrets file into a temporary directory, and Run points the command at them. Answer sets what
 * the server replies, and seen returns what arrived. Exit code 0 stands for an answered request, 2
 * for a bad invocation and 3 for a request that was never answered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "app/net/NetCommand.h"
#include "base/engine/Paths.h"
#include "base/platform/CurlHttpClient.h"
#include "base/platform/Services.h"
#include "base/util/JsonHelper.h"
#include "net/NetFixture.h"
#include "platform/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using pipfold::app::NetCommand;
using pipfold::test::TestSecrets;

// A copy of the request, since the server's own object is gone once the handler returns. The
// multimap keeps repeated parameters.
struct Seen {
    std::string method, path;
    std::multimap<std::string, std::string> params;
};

class NetCommandTest : public ::testing::Test {
  protected:
    NetCommandTest() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a server thread while the test reads seen_ and sets answer_, so
            // all three places take the lock.
            std::lock_guard lock(mutex_);
            Seen s{req.method, req.path, {}};
            for (const auto& [k, v] : req.params) s.params.emplace(k, v);
            seen_.push_back(s);
            res.set_content(answer_, "application/json");
        };
        server_.server().Get(".*", handler);
        server_.server().Post(".*", handler);
        server_.Start();
        // The override holds for the whole process, so the destructor clears it for the tests that
        // follow.
        engine::Paths::SetDataDirOverride(dir_.path());
        config_ = dir_.File("pipfold.json");
        // Key "k" and build code "9" are the values the tests look for again as app_key and
        // version.
        std::ofstream(config_) << R"({"payCenterUrl":")" << server_.Url()
                               << R"(","payCenterAppKey":"k","buildCode":"9"})";
        std::ofstream(dir_.File("secrets.local.json"))
            << R"({"authKey":")" << TestSecrets::authKey << R"(","messageEncryptKey":")"
            << TestSecrets::messageEncryptKey << R"(","payCenterAppSecret":")"
            << TestSecrets::payCenterAppSecret << R"("})";
    }
    ~NetCommandTest() override { engine::Paths::ClearDataDirOverride(); }

    // Appends the configuration at the end, even behind a "--" that starts the extras, so the
    // command has to recognise it there as well. Both texts are cleared first and hold the output
    // of the latest run only.
    int Run(std::vector<std::string> args) {
        out.clear();
        err.clear();
        args.push_back("--config");
        args.push_back(config_);
        return NetCommand::Run(args, out, err);
    }
    void Answer(std::string body) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(body);
    }
    std::vector<Seen> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    pipfold::test::LoopbackServer server_;
    // A client of the test's own, closed before the server stops (kept-alive
    // connections would hold the server's shutdown).
    platform::Services::ScopedHttp http_{std::make_shared<platform::CurlHttpClient>()};
    pipfold::test::TempDir dir_;
    std::string config_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::string answer_ = R"({"code":0})";
    std::string out, err;
};

TEST_F(NetCommandTest, BadInvocationsExitTwoWithAMessage) {
    EXPECT_EQ(Run({}), 2);
    EXPECT_NE(err.find("usage:"), std::string::npos);
    EXPECT_EQ(Run({"NoSuchRequest"}), 2);
    EXPECT_NE(err.find("unknown request \"NoSuchRequest\""), std::string::npos);
    // The field name is wrong, and the message has to name the one that would be accepted.
    EXPECT_EQ(Run({"QueryOrderRequest", "order=1"}), 2);
    EXPECT_NE(err.find("order_no"), std::string::npos);
    // A number with trailing characters is refused, not cut down to 3.
    EXPECT_EQ(Run({"ChargeCreateRequest", "charge_id=3x"}), 2);
    // An extra without an equals sign is refused too.
    EXPECT_EQ(Run({"ChargeCreateRequest", "--", "novalue"}), 2);
    out.clear();
    // Calls the command directly, because the fixture's Run would add its own valid --config.
    std::vector<std::string> missing = {"KYCStatusRequest", "--config", dir_.File("none.json")};
    EXPECT_EQ(NetCommand::Run(missing, out, err), 2);
    EXPECT_NE(err.find("none.json"), std::string::npos);
    // None of the bad invocations above may have reached the server.
    EXPECT_TRUE(seen().empty());
}

TEST_F(NetCommandTest, PayCenterQueryGoesAsGetAndPrintsTheParsedRecord) {
    // The outer status is 1 and the inner one 3, so mixing them up would show. The field "extra"
    // is not part of the record and must be dropped from the output.
    Answer(R"({"status":1,"data":{"order_no":"A1","status":3,"extra":"ignored"}})");
    ASSERT_EQ(Run({"QueryOrderRequest", "order_no=A1"}), 0) << err;
    auto got = seen();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].path, "/api/v1/client/orders/query");
    EXPECT_EQ(got[0].params.find("order_no")->second, "A1");
    EXPECT_EQ(got[0].params.find("app_key")->second, "k");
    auto j = pipfold::Json::parse(out);
    EXPECT_EQ(j["status"], 1);
    EXPECT_EQ(j["data"]["status"], 3);
    EXPECT_EQ(j["data"]["order_no"], "A1");
    EXPECT_FALSE(j["data"].contains("extra"));
}

TEST_F(NetCommandTest, ConstructorArgumentsExtrasAndTheMethodSwitch) {
    Answer(R"({"code":0,"data":{"order_id":"paypal_1","url":"http://pay"}})");
    // Names with a leading underscore go to the request's constructor, which is how paypal arrives
    // as "name"; charge_id is a plain field, and what follows "--" is sent as extra parameters.
    ASSERT_EQ(Run({"ChargeCreateRequest", "_method=", "_channel=paypal", "charge_id=3", "--",
                   "extra=7", "price=1.50", "note=a b"}),
              0)
        << err;
    auto got = seen();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/api/charge/create/");
    EXPECT_EQ(got[0].params.find("name")->second, "paypal");
    EXPECT_EQ(got[0].params.find("charge_id")->second, "3");
    EXPECT_EQ(got[0].params.find("extra")->second, "7");
    // Sent as 1.50 but received as 1.5, so the value was turned into a number; the note with a
    // space stays text.
    EXPECT_EQ(got[0].params.find("price")->second, "1.5");
    EXPECT_EQ(got[0].params.find("note")->second, "a b");
    EXPECT_EQ(pipfold::Json::parse(out)["data"]["order_id"], "paypal_1");

    // The switch makes this request go out as GET. Its version parameter is the build code from
    // the configuration.
    ASSERT_EQ(Run({"GetMerchantRequest", "_group=g", "--get"}), 0) << err;
    EXPECT_EQ(seen().back().method, "GET");
    EXPECT_EQ(seen().back().path, "/api/v1/pay/merchant");
    EXPECT_EQ(seen().back().params.find("version")->second, "9");
}

TEST_F(NetCommandTest, ASwallowedAnswerIsNeverAnsweredAndExitsThree) {
    Answer(R"({"code":1204})");
    // The server does get the request, yet no callback comes, so the result is 3 and not the 2 of
    // a bad invocation.
    EXPECT_EQ(Run({"KYCStatusRequest", "kycLevel=1"}), 3);
    EXPECT_NE(err.find("never answered"), std::string::npos);
    EXPECT_TRUE(out.empty());
    // One request means that it was sent and not repeated.
    EXPECT_EQ(seen().size(), 1u);
}

}  // namespace
