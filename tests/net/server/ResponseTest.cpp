#include <gtest/gtest.h>

#include "base/net/server/ChargeChannelPayCResponse.h"
#include "base/net/server/ChargeChannelResponse.h"
#include "base/net/server/ChargeCreateCreditResponse.h"
#include "base/net/server/ChargeCreateResponse.h"
#include "base/net/server/ChargeFormCommitResponse.h"
#include "base/net/server/ChargeMallResponse.h"
#include "base/net/server/ChargeWebviewCommitResponse.h"
#include "base/net/server/CraeteOrderPayCResponse.h"
#include "base/net/server/HTTPHelper.h"
#include "base/net/server/HttpRespCode.h"
#include "base/net/server/KYCStatusResponse.h"
#include "base/net/server/QueryOrderPayCResponse.h"
#include "base/net/server/ResponseParser.h"
#include "base/platform/Services.h"
#include "base/util/ServerTimeTool.h"

namespace {

using namespace pipfold::NetWork;
using pipfold::ServerTimeTool;

// Parses and narrows to the expected record type. A wrong type is reported together with the
// record's JSON, but the helper then returns null, because ASSERT macros work only in functions
// that return void. A caller that dereferences the result relies on the type being right.
template <class T>
std::shared_ptr<T> Parse(const std::string& api, const std::string& json) {
    auto r = ResponseParser::ToObjectEx(api, json);
    auto t = std::dynamic_pointer_cast<T>(r);
    EXPECT_TRUE(t) << api << " gave another record: " << r->ToJson();
    return t;
}

TEST(ResponseParserTest, EveryCataloguePathHasItsRecord) {
    const std::string ok = R"({"code":0})";
    EXPECT_TRUE(Parse<ChargeChannelResponse>("charge/channel", ok));
    EXPECT_TRUE(Parse<ChargeMallResponse>("charge/mall", ok));
    EXPECT_TRUE(Parse<ChargeCreateResponse>("charge/create/", ok));
    EXPECT_TRUE(Parse<ChargeCreateResponse>("charge/create/paypal", ok));
    EXPECT_TRUE(Parse<ChargeCreateCreditResponse>("charge/create/credit_card", ok));
    EXPECT_TRUE(Parse<ChargeWebviewCommitResponse>("charge/webview/commit", ok));
    EXPECT_TRUE(Parse<ChargeFormCommitResponse>("charge/form/commit", ok));
    EXPECT_TRUE(Parse<ChargeChannelPayCResponse>("payment/user/channel", ok));
    EXPECT_TRUE(Parse<CraeteOrderPayCResponse>("payment/order", ok));
    EXPECT_TRUE(Parse<QueryOrderPayCResponse>("payment/query", ok));
    EXPECT_TRUE(Parse<KYCStatusResponse>("kyc/status", ok));
    for (const char* api :
         {"charge/recommend/channel", "kyc/token", "kyc/submit", "kyc/info", "kyc/reward"}) {
        EXPECT_EQ(ResponseParser::ToObjectEx(api, ok)->code, 0) << api;
    }
    auto unknown = ResponseParser::ToObjectEx("game/start", ok);
    EXPECT_EQ(unknown->code, HttpRespCode::SerializeFail);
    EXPECT_EQ(unknown->error, "[game/start]: error=no parser for this answer");
}

TEST(ResponseParserTest, BrokenOrMistypedAnswersBecomeSerializeFail) {
    // Covers a cut-off text, a page of HTML, a string where a number belongs (at the top and
    // inside data), an array in place of data, and valid JSON that is not an object. None of them
    // may throw or pass as success.
    for (const char* bad :
         {R"({"code":0,"data":{"order_id":)", "<html>oops</html>", R"({"code":"0"})",
          R"({"code":0,"data":{"charge_id":"three"}})", R"({"code":0,"data":[1]})", "[]", "7"}) {
        auto r = ResponseParser::ToObjectEx("charge/create/", bad);
        EXPECT_EQ(r->code, HttpRespCode::SerializeFail) << bad;
        EXPECT_FALSE(r->error.empty());
    }
}

TEST(ResponseTest, ChargeCreateReadsTheGameFieldsAndTheRiskHold) {
    // Sets the server time to 1000, which the risk_charge_end_time values below are measured
    // against.
    ServerTimeTool::serverTimeSpanSeconds = 1000;
    ServerTimeTool::realtimeSinceStartup = ServerTimeTool::RealtimeNow();
    auto r = Parse<ChargeCreateResponse>("charge/create/",
                                         R"({"code":0,"time":99,"message":"m","unknown":{"x":1},
        "data":{"step":"risk_control","charge_id":3,"order_id":"paypal_77","url":"http://p/x",
        "risk_charge_end_time":1500,"monitor":{"sub_string":["/done","/cancel"]}},
        "popup_notice":{"id":4,"title":"t"},"notification":[{"name":"n"}],"tag":{"a":[1]}})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->TimeSpan(), 99);
    EXPECT_TRUE(r->HasPopupNotice());
    EXPECT_EQ(r->popup_notice->id, 4);
    EXPECT_EQ(r->notification.at(0).name, "n");
    EXPECT_EQ(r->data.charge_id, 3);
    EXPECT_EQ(r->data.monitor.sub_string.size(), 2u);
    EXPECT_TRUE(r->data.IsRiskStep());
    // In risk needs the risk_control step and an end time still ahead: 1500 is later than 1000.
    // The lines below break one condition at a time, with 900 already past, no end time, and
    // another step.
    EXPECT_TRUE(r->data.IsInRisk());
    r->data.risk_charge_end_time = 900;
    EXPECT_FALSE(r->data.IsInRisk());
    r->data.risk_charge_end_time.reset();
    EXPECT_FALSE(r->data.IsInRisk());
    r->data.step = "webview";
    r->data.risk_charge_end_time = 1500;
    EXPECT_FALSE(r->data.IsInRisk());

    auto plain = Parse<ChargeCreateResponse>("charge/create/", R"({"code":5})");
    // Left-out fields fall back to defaults, so a bare code is a complete answer.
    EXPECT_EQ(plain->TimeSpan(), 0);
    EXPECT_FALSE(plain->HasPopupNotice());
    EXPECT_EQ(plain->Error(), "");
    // The record written back reads the same.
    auto again = Parse<ChargeCreateResponse>("charge/create/", r->ToJson());
    // Writing a record out and reading it again must not lose fields.
    EXPECT_EQ(again->data.order_id, "paypal_77");
    EXPECT_EQ(again->data.url, "http://p/x");
}

TEST(ResponseTest, WebviewCommitStatusAndBalances) {
    auto r = Parse<ChargeWebviewCommitResponse>(
        "charge/webview/commit",
        R"({"code":0,"data":{"status":3,"user_id":9007199254740993,"balance":{"money":1.5,"chips":7,"bonus":2},
            "adjust":{"amount":5,"is_push":1},"charge_activity_id":null}})");
    EXPECT_EQ(r->data.status, ChargeWebviewCommitResponse::Data::kPaid);
    // This id is 2^53 + 1, which a double cannot hold; read through one, it would come back as
    // 9007199254740992.
    EXPECT_EQ(r->data.user_id, 9007199254740993LL);
    // Cash adds money and bonus, 1.5 + 2 = 3.5, while chips count separately as diamonds.
    EXPECT_DOUBLE_EQ(r->data.balance.Cash(), 3.5);
    EXPECT_EQ(r->data.balance.Diamond(), 7);
    // A JSON null reads as not set and does not make the answer unreadable.
    EXPECT_FALSE(r->data.charge_activity_id);
    EXPECT_EQ(r->data.adjust.is_push, 1);
}

TEST(ResponseTest, CreditChannelNameAndErrors) {
    struct Case {
        const char* json;
        const char* channel;
    };
    // _channel wins when present. Otherwise the name is what stands before the last "_" of
    // order_id: "pay_pal_1" gives "pay_pal", not "pay".
    for (Case c : {Case{R"({"_channel":"stripe","order_id":"x_y"})", "stripe"},
                   Case{R"({"order_id":"pay_pal_1"})", "pay_pal"}, Case{R"({"order_id":"_1"})", ""},
                   Case{R"({"order_id":"abc"})", ""}, Case{R"({})", ""}}) {
        auto r = Parse<ChargeCreateCreditResponse>(
            "charge/create/credit_card", std::string(R"({"code":0,"data":)") + c.json + "}");
        EXPECT_EQ(r->data.ChannelName(), c.channel) << c.json;
    }
    // The raw string uses the delimiter J because the script text contains )" after "go(", which
    // would end a plain raw string early.
    auto r = Parse<ChargeFormCommitResponse>(
        "charge/form/commit",
        R"J({"code":0,"data":{"order_id":"card_5","step":"wait_form","fields":[{"key":"otp","type":"text"}],
            "error_code":400,"error":"declined","javascript":[{"sub_string":"/3ds","script":"go()"}]}})J");
    EXPECT_EQ(r->data.ChannelName(), "card");
    // The JSON has no _channel, yet after the ChannelName() call the field holds the name taken
    // from "card_5".
    EXPECT_EQ(r->data._channel, "card");
    EXPECT_TRUE(r->data.WaitForm());
    EXPECT_TRUE(r->data.Failed());
    EXPECT_EQ(r->data.ErrorCode(), 400);
    // With code 400 the server's text is replaced by "Fail"; with 402, set next, "declined" is
    // passed on as it is.
    EXPECT_EQ(r->data.ErrorEx(), "Fail");
    r->data.error_code = 402;
    EXPECT_EQ(r->data.ErrorEx(), "declined");
    r->data.error_code.reset();
    EXPECT_EQ(r->data.ErrorEx(), "");
    EXPECT_EQ(r->data.javascript.at(0).script, "go()");
}

TEST(ResponseTest, PayCenterChannelsKeepTheAnswersOrder) {
    auto r = Parse<ChargeChannelPayCResponse>(
        "payment/user/channel",
        R"({"code":0,"data":{"white_list":["a"],"channel_list":{"zeta":["x"],"alpha":[],"mid":["y","z"]}}})");
    auto channels = r->data.ToChargeChannels();
    ASSERT_EQ(channels.size(), 3u);
    // A key-sorted map would put "alpha" first, so this shows that the answer's own order is kept.
    // "alpha" still counts as a channel although its list is empty.
    EXPECT_EQ(channels[0].name, "zeta");
    EXPECT_EQ(channels[1].name, "alpha");
    EXPECT_EQ(channels[2].name, "mid");
    EXPECT_TRUE(Parse<ChargeChannelPayCResponse>("payment/user/channel", R"({"code":0})")
                    ->data.ToChargeChannels()
                    .empty());
}

TEST(ResponseTest, OrderExtraParamsAreAddedOnce) {
    platform::DeviceInfo d;
    d.operatingSystem = "Linux 6";
    d.appVersion = "1.2";
    d.deviceModel = "Box";
    d.systemLanguage = "English";
    // The device data goes into the extra parameters, so it has to be in place before
    // GetExtraParamJson() is called.
    platform::Services::SetDevice(d);
    auto r = Parse<CraeteOrderPayCResponse>(
        "payment/order", R"({"code":0,"data":{"step":"risk_user","extra_params":{"keep":true}}})");
    EXPECT_TRUE(r->data.IsRiskUser());
    // Parameters sent by the server come first and the device fields are added after them. The
    // comparison is on the whole text, so the order and spelling of the keys matter.
    EXPECT_EQ(r->data.GetExtraParamJson(),
              R"({"keep":true,"user_agent":"Linux 6","platform":"Android","app_vesion":"1.2",)"
              R"("device_model":"Box","mobile_uid":0,"language":"English","client_ips":0})");
    // The JSON is handed out once per record, so a second call does not repeat it. The fresh
    // record below shows that this state belongs to the record and is not shared.
    EXPECT_EQ(r->data.GetExtraParamJson(), "");
    auto fresh = Parse<CraeteOrderPayCResponse>("payment/order", R"({"code":0})");
    EXPECT_NE(fresh->data.GetExtraParamJson(), "");

    ServerTimeTool::serverTimeSpanSeconds = 1000;
    ServerTimeTool::realtimeSinceStartup = ServerTimeTool::RealtimeNow();
    auto risk = Parse<CraeteOrderPayCResponse>(
        "payment/order",
        R"({"code":0,"data":{"step":"risk_control","risk_charge_end_time":2000,"except_risk_control":true}})");
    // The hold would run until 2000 with the clock at 1000, but except_risk_control lifts it.
    // Clearing that flag brings the hold back.
    EXPECT_FALSE(risk->data.IsInRisk());
    risk->data.except_risk_control = false;
    EXPECT_TRUE(risk->data.IsInRisk());
}

TEST(ResponseTest, QueryOrderTextsAndTheRecommendedCommodity) {
    auto r = Parse<QueryOrderPayCResponse>(
        "payment/query",
        R"({"code":0,"data":{"status":3,"source_name":"paypal","error_msg":"e","recommend_charge":
           {"id":2,"amount":10.0,"extra_items":{"2":1000,"pack_id":7.9,"card_number":-3.5},"first_buy":1,
            "extra_recommend":2,"posision":2,"productId":"p"}}})");
    EXPECT_EQ(r->data.ChannelName(), "paypal");
    // tips_msg is preferred when set, and error_msg stands in for it here.
    EXPECT_EQ(r->data.TipsMsg(), "e");
    r->data.tips_msg = "t";
    EXPECT_EQ(r->data.TipsMsg(), "t");
    const Commodity& c = r->data.recommend_charge;
    // The diamonds come from the "2" entry of extra_items. A reward with no entry there counts as
    // 0.
    EXPECT_EQ(c.RewardDiamond(), 1000);
    EXPECT_EQ(c.RewardCash(), 0);
    // Fractions are cut toward zero: 7.9 gives 7 and -3.5 gives -3, where rounding down would give
    // -4.
    EXPECT_EQ(c.PackId(), 7);
    EXPECT_EQ(c.CardNum(), -3);
    EXPECT_TRUE(c.IsFirstBuy());
    // The answer is 1, not the 2 that the JSON holds; a default Commodity gives 0.
    EXPECT_EQ(c.UseChannelRecommend(), 1);
    Commodity empty;
    EXPECT_FALSE(empty.IsFirstBuy());
    EXPECT_EQ(empty.RewardDiamond(), 0);
    EXPECT_EQ(empty.UseChannelRecommend(), 0);
}

TEST(HTTPHelperTest, ErrorTexts) {
    platform::HttpResult failed;
    failed.state = platform::HttpClientState::TimedOut;
    failed.exception = "Timeout was reached";
    // A stack goes on a line of its own after the error. The default result below has none, so its
    // text ends without a line break.
    failed.exceptionStack = "at curl";
    EXPECT_EQ(HTTPHelper::ToRequestErrorString(failed),
              "result=TimedOut, error=Timeout was reached\nat curl");
    platform::HttpResult none;
    EXPECT_EQ(HTTPHelper::ToRequestErrorString(none), "result=Initial, error=No Exception");
    platform::HttpResult status;
    status.state = platform::HttpClientState::Finished;
    status.statusCode = 502;
    status.statusMessage = "Bad Gateway";
    status.body = "upstream";
    EXPECT_EQ(
        HTTPHelper::ToHTTPResponseErrorString(status),
        "Request Successfully, but server error. Status Code: 502-Bad Gateway, Text: upstream");
    struct Case {
        platform::HttpClientState state;
        int code;
    };
    // These states have no HTTP status to report, so they get negative codes, which cannot be
    // mistaken for one.
    for (Case c :
         {Case{platform::HttpClientState::Initial, -3}, Case{platform::HttpClientState::Queued, -1},
          Case{platform::HttpClientState::Processing, -2},
          Case{platform::HttpClientState::Error, -4}, Case{platform::HttpClientState::Aborted, -5},
          Case{platform::HttpClientState::ConnectionTimedOut, -6},
          Case{platform::HttpClientState::TimedOut, -7}}) {
        EXPECT_EQ(HTTPHelper::StateCode(c.state), c.code);
    }
    EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1140));
    EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1145));
    // The end codes are separate values and not a range: 1141 lies between two of them and is not
    // one.
    EXPECT_FALSE(HttpRespCode::IsActivityEndCode(1141));
}

}  // namespace
