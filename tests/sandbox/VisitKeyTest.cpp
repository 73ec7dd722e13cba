#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "PayCenterApi.h"
#include "SandboxFixture.h"
#include "VisitKeys.h"
#include "base/util/RequestSignature.h"

namespace pipfold::sandbox::test {
namespace {

// The browser game's page signs with the key of its visit, named by a cookie its scripts
// cannot read; the desktop game keeps signing with the application's secret.
class VisitKeyTest : public SandboxFixture {
  protected:
    void Configure(SandboxServer::Options& options) override {
        std::filesystem::create_directories(dir_.File("web"));
        std::ofstream(dir_.File("web/index.html")) << "<!doctype html>";
        options.webRoot = dir_.File("web");
    }

    struct Visit {
        std::string cookie;  // "pipfold_visit=…", as the browser sends it back
        std::string key;
    };

    Visit Open(const std::string& cookie = "") {
        httplib::Headers headers = {{"Sec-Fetch-Site", "same-origin"}};
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        auto r = BareClient().Post("/visit-key", headers, "", "text/plain");
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(200, r->status);
        const std::string set = r->get_header_value("Set-Cookie");
        for (const char* flag : {"HttpOnly", "SameSite=Strict", "Path=/"}) {
            EXPECT_NE(std::string::npos, set.find(flag)) << set;
        }
        const std::string value = VisitKeys::CookieIn(set.substr(0, set.find(';')));
        auto doc = ParseBody(r);
        return {std::string(VisitKeys::kCookie) + "=" + value, doc.value("key", "")};
    }

    Pairs SignedWith(const std::string& secret) {
        Pairs pairs = {{"nonce", "visit-nonce" + std::to_string(++nonceCounter_)},
                       {"app_key", kAppKey},
                       {"app_user_id", "4242"},
                       {"group", "web"},
                       {"timestamp", std::to_string(now_.load())}};
        // The signing itself is pinned elsewhere against a peer; here only the key counts.
        Pairs sorted = pairs;
        std::sort(sorted.begin(), sorted.end());
        pairs.emplace_back("signature", RequestSignature::PayCenterSignature(sorted, secret));
        return pairs;
    }

    // The merchant query, signed with `secret`, sent with `cookie`; its error code or 0.
    int Merchant(const std::string& secret, const std::string& cookie) {
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        auto r = BareClient().Post("/api/v1/pay/merchant", headers, FormBody(SignedWith(secret)),
                                   "application/x-www-form-urlencoded");
        auto doc = ParseBody(r);
        if (doc.value("status", 0) == 1) return 0;
        return doc.contains("error") ? doc["error"].value("error_code", -1) : -1;
    }
};

TEST_F(VisitKeyTest, OnlyTheVisitsOwnKeySignsWhatItsPageSends) {
    const Visit visit = Open();
    const Visit other = Open();
    ASSERT_EQ(32u, visit.key.size());
    EXPECT_NE(visit.key, other.key);
    EXPECT_NE(visit.cookie, other.cookie);
    // The key is not the secret, and the cookie does not carry it.
    EXPECT_NE(kAppSecret, visit.key);
    EXPECT_EQ(std::string::npos, visit.cookie.find(visit.key));

    struct Case {
        const char* what;
        std::string secret;
        std::string cookie;
        int error;
    };
    const Case cases[] = {
        {"the page with its visit's key", visit.key, visit.cookie, 0},
        {"the desktop with the application's secret", kAppSecret, "", 0},
        {"a key without its visit", visit.key, "", PayCenterApi::kBadSignature},
        {"a key with another visit", visit.key, other.cookie, PayCenterApi::kBadSignature},
        {"no key at all", "", visit.cookie, PayCenterApi::kBadSignature},
        {"the secret from a visit", kAppSecret, visit.cookie, PayCenterApi::kBadSignature},
        {"a visit never handed out", visit.key, std::string(VisitKeys::kCookie) + "=made-up",
         PayCenterApi::kUnknownVisit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.error, Merchant(c.secret, c.cookie));
    }

    // The game server's signature takes the same key.
    Pairs game = {{"timestamp", std::to_string(now_.load())}};
    game.emplace_back("signature", Peer::PythonGameServerSignature(game, visit.key, false));
    for (const auto& [cookie, code] :
         {std::pair{visit.cookie, 0}, std::pair{std::string(), 1099}}) {
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        auto r = BareClient().Post("/api/charge/channel", headers, FormBody(game),
                                   "application/x-www-form-urlencoded");
        EXPECT_EQ(code, ParseBody(r).value("code", -1)) << cookie;
    }
}

TEST_F(VisitKeyTest, AKeyLastsWhileItIsUsedAndEndsWhenItIsNot) {
    const Visit visit = Open();
    // Used every twenty minutes, it lives on; asked again, the same visit keeps its key.
    for (int i = 0; i < 3; ++i) {
        now_ += 20 * 60;
        EXPECT_EQ(0, Merchant(visit.key, visit.cookie));
    }
    EXPECT_EQ(visit.key, Open(visit.cookie).key);
    // Left alone past half an hour it is over, and the page gets a new one.
    now_ += 31 * 60;
    EXPECT_EQ(PayCenterApi::kUnknownVisit, Merchant(visit.key, visit.cookie));
    const Visit again = Open(visit.cookie);
    EXPECT_NE(visit.key, again.key);
    EXPECT_EQ(0, Merchant(again.key, again.cookie));
    // Never past a day, however often it is used.
    for (int i = 0; i < 3 * 24; ++i) {
        now_ += 20 * 60;
        (void)Merchant(again.key, again.cookie);
    }
    EXPECT_EQ(PayCenterApi::kUnknownVisit, Merchant(again.key, again.cookie));
}

TEST_F(VisitKeyTest, AnotherSitesPageGetsNoKey) {
    for (const char* site : {"cross-site", "same-site"}) {
        auto r = BareClient().Post("/visit-key", {{"Sec-Fetch-Site", site}}, "", "text/plain");
        ASSERT_TRUE(r);
        EXPECT_EQ(403, r->status) << site;
        EXPECT_FALSE(r->has_header("Set-Cookie"));
        EXPECT_EQ(std::string::npos, r->body.find("key\""));
    }
}

TEST(VisitKeysTest, TheCookieIsFoundAmongOthers) {
    struct Case {
        const char* header;
        const char* value;
    };
    const Case cases[] = {
        {"pipfold_visit=abc", "abc"},     {"a=1; pipfold_visit=abc; b=2", "abc"},
        {"a=1;pipfold_visit=abc", "abc"}, {"xpipfold_visit=abc", ""},
        {"pipfold_visitor=abc", ""},      {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, VisitKeys::CookieIn(c.header)) << c.header;
}

TEST(VisitKeysTest, AFullBookMakesRoomWithTheVisitNearestItsEnd) {
    VisitKeys keys(100, 1000, 2);
    const auto first = keys.Issue("", 0);
    const auto second = keys.Issue("", 50);
    const auto third = keys.Issue("", 60);
    EXPECT_FALSE(keys.KeyOf(first.visitId, 61));
    EXPECT_EQ(second.key, keys.KeyOf(second.visitId, 61));
    EXPECT_EQ(third.key, keys.KeyOf(third.visitId, 61));
}

}  // namespace
}  // namespace pipfold::sandbox::test
