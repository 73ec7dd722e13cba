// The game server against requests signed by hand (Python peer), its envelope built with
// openssl and Python.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameServerApi.h"
#include "SandboxFixture.h"
#include "base/payment/ProductCatalogue.h"

namespace pipfold::sandbox::test {
namespace {

// Sends signed requests to the game server's paths and checks the JSON answers, where code 0 means
// success. SignedGame adds a timestamp and a signature to the parameters, its flag choosing the
// GET or the POST signing rule, and the tests shift the clock now_ to make requests stale. The
// first suite sends forms and queries. The second puts the same signed pairs into a JSON body,
// either plain or sealed in an encrypted envelope with a signature of its own.
class GameServer : public SandboxFixture {};

TEST_F(GameServer, EveryPathAnswersASignedFormPost) {
    // One signed request per path of the catalogue, with the parameters the requests carry.
    struct Case {
        std::string api;
        Pairs params;
        const char* dataMember;  // a member the answer's data must hold ("" for an array)
    };
    const std::vector<Case> cases = {
        {"charge/channel", {}, ""},
        {"charge/mall", {}, "list"},
        {"charge/create/", {{"name", "paypal"}, {"charge_id", "3"}}, "order_id"},
        {"charge/create/card", {{"name", "credit_card"}, {"charge_id", "1"}}, "url"},
        {"charge/create/credit_card", {}, "fields"},
        {"charge/recommend/channel", {}, "channel"},
        {"payment/user/channel", {}, "channel_list"},
        {"payment/order",
         {{"name", "paypal"},
          {"charge_id", "2"},
          {"use_channel_recommend", "0"},
          {"session_id", "abcdefghijklmnopqrstuvwxyz012345"}},
         "app_order_id"},
        {"kyc/token", {{"kyc_level", "1"}}, "token"},
        {"kyc/submit", {{"kyc_level", "1"}, {"kyc_type", "2"}}, "kyc_status"},
        {"kyc/info", {{"kyc_level", "1"}}, "need_kyc"},
        {"kyc/reward", {{"kyc_level", "1"}}, "reward_bonus"},
        {"kyc/status", {{"kyc_level", "1"}}, "kyc_level"},
        {"game/start", {}, nullptr},
        {"client/report", {}, nullptr},
    };
    for (const auto& c : cases) {
        const auto answer = GamePost(c.api, SignedGame(c.params, false));
        // A missing code reads as -1 and fails here, and ASSERT stops before the data of a failed
        // answer is looked at.
        ASSERT_EQ(answer.value("code", -1), 0) << c.api << ": " << answer.dump();
        EXPECT_TRUE(answer["time"].is_number_integer()) << c.api;
        // A null dataMember (game/start, client/report) means only code and time are checked; this
        // must come before the pointer is read below.
        if (c.dataMember == nullptr) continue;
        if (*c.dataMember == '\0') {
            EXPECT_TRUE(answer["data"].is_array()) << c.api;
        } else {
            EXPECT_TRUE(answer["data"].contains(c.dataMember)) << c.api << ": " << answer.dump();
        }
    }
}

TEST_F(GameServer, ChargeCreateThenCommitReportsTheOrderState) {
    const auto create =
        GamePost("charge/create/", SignedGame({{"name", "paypal"}, {"charge_id", "3"}}, false));
    ASSERT_EQ(create["code"], 0) << create.dump();
    const std::string orderId = create["data"]["order_id"];
    EXPECT_EQ(orderId.rfind("paypal_", 0), 0u);
    EXPECT_EQ(create["data"]["charge_id"], 3);

    // Paid on the page, then committed with the end address.
    auto pay = PressButton(orderId, "pay");
    ASSERT_TRUE(pay);
    const auto commit = GamePost(
        "charge/webview/commit",
        SignedGame(
            {{"order_id", orderId}, {"end_url", server_->BaseUrl() + "/checkout/return/paid"}},
            false));
    ASSERT_EQ(commit["code"], 0) << commit.dump();
    EXPECT_EQ(commit["data"]["status"], 3);
    EXPECT_EQ(commit["data"]["balance"]["chips"], pipfold::ProductCatalogue::Sold(3)->depositCoins);

    // A page left without paying is closed as cancelled.
    const auto other =
        GamePost("charge/create/", SignedGame({{"name", "paypal"}, {"charge_id", "1"}}, false));
    const auto left = GamePost("charge/webview/commit",
                               SignedGame({{"order_id", other["data"]["order_id"]}}, false));
    EXPECT_EQ(left["data"]["status"], 9);
}

TEST_F(GameServer, GetQueryIsSignedAsSentWithThePictureRule) {
    // picture_url is signed with its "&" already escaped, name with the plain "&".
    const Pairs params = {{"kyc_level", "a&b"}, {"picture_url", "x&y"}};
    const auto answer = GameGet("kyc/status", SignedGame(params, true));
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    // The "&" has to survive the query: read as a separator, it would leave only "a".
    EXPECT_EQ(answer["data"]["kyc_level"], "a&b");
}

TEST_F(GameServer, DuplicateKeysAndFileFieldFollowTheSigningRules) {
    // Both duplicates are signed; "file" is sent but not signed.
    Pairs params = {{"kyc_level", "1"}, {"tag", "b"}, {"tag", "a"}, {"file", "raw bytes"}};
    // The server has to put both tag values into its base string; keeping one per key would give
    // another signature.
    EXPECT_EQ(GamePost("kyc/status", SignedGame(params, false))["code"], 0);
    auto pairs = SignedGame({{"kyc_level", "1"}, {"tag", "b"}}, false);
    // Added after signing, this pair must alter the server's base string. A lookup that kept only
    // the first tag would miss it.
    pairs.emplace_back("tag", "unsigned");
    EXPECT_EQ(GamePost("kyc/status", pairs)["code"], GameServerApi::kSignError);
}

TEST_F(GameServer, RefusesBadSignaturesAndStaleTimestampsWith1099) {
    auto good = SignedGame({{"kyc_level", "1"}}, false);
    auto badSig = good;
    // SignedGame puts the signature last. The replacement has the 40 characters of a SHA-1 in hex,
    // so its content is wrong and not its length.
    badSig.back().second = std::string(40, 'f');
    auto noTs = Pairs{{"kyc_level", "1"}, {"signature", good.back().second}};
    // The clock goes back only while this request is signed, so its signature is right for its
    // timestamp and age is the one thing wrong with it.
    now_ -= 301;
    auto stale = SignedGame({{"kyc_level", "1"}}, false);
    now_ += 301;
    // The timestamp is current and the signature well formed, which leaves the key as the only
    // fault.
    Pairs otherKey = {{"kyc_level", "1"}, {"timestamp", std::to_string(now_.load())}};
    otherKey.emplace_back("signature", Peer::PythonGameServerSignature(otherKey, "wrong", false));
    for (const auto& [name, pairs] :
         std::vector<std::pair<std::string, Pairs>>{{"bad signature", badSig},
                                                    {"no timestamp", noTs},
                                                    {"stale", stale},
                                                    {"other key", otherKey}}) {
        const auto answer = GamePost("kyc/status", pairs);
        EXPECT_EQ(answer.value("code", -1), GameServerApi::kSignError) << name << answer.dump();
        EXPECT_FALSE(answer.value("error", "").empty()) << name;
    }
    // A retry of the same signed request is fine: the game server keeps no nonces.
    EXPECT_EQ(GamePost("kyc/status", good)["code"], 0);
    EXPECT_EQ(GamePost("kyc/status", good)["code"], 0);
}

TEST_F(GameServer, GzCompressAnswersBase64OfAZlibStream) {
    auto client = Client();
    // Posted by hand, since the body is not JSON until it has been unpacked.
    auto result =
        client.Post("/api/charge/mall", FormBody(SignedGame({{"gz_compress", "1"}}, false)),
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    // The Base64 alphabet has no brace, so finding one would mean the JSON was sent as it is.
    EXPECT_EQ(result->body.find('{'), std::string::npos);
    const auto text = Peer::PythonZlibDecompress(Peer::PythonBase64Decode(result->body));
    const auto answer = nlohmann::json::parse(text);
    EXPECT_EQ(answer["code"], 0);
    EXPECT_EQ(answer["data"]["list"].size(), 8u);
}

// The mall sells what the game's store sells: every pack of the catalogue, with
// its charge id, price and coins.
TEST_F(GameServer, TheMallListsTheCataloguesPacks) {
    const auto answer = GamePost("charge/mall", SignedGame({}, false));
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    std::size_t sold = 0;
    for (const auto& row : pipfold::ProductCatalogue::rows) {
        if (!row.sold()) continue;
        ++sold;
        SCOPED_TRACE(row.productId);
        const auto& list = answer["data"]["list"];
        const auto it = std::find_if(list.begin(), list.end(), [&](const nlohmann::json& c) {
            return c["productId"] == row.productId;
        });
        ASSERT_NE(it, list.end());
        EXPECT_EQ((*it)["id"], row.index);
        EXPECT_EQ((*it)["posision"], row.index);
        EXPECT_EQ((*it)["amount"], row.amount);
        EXPECT_EQ((*it)["extra_items"]["2"], row.depositCoins);
    }
    EXPECT_EQ(answer["data"]["list"].size(), sold);
}

// Builds JSON request bodies in layers: PlainBody makes the signed inner document, Seal encrypts
// it and signs the wrapper, and Send posts either of them and parses the answer.
class Envelope : public SandboxFixture {
  protected:
    // The client's raw body: every value a JSON string, "signature" last.
    std::string PlainBody(const Pairs& extra) {
        // ordered_json keeps insertion order, which leaves the signature last; the default json
        // type would sort the keys. A key given twice would keep only its last value.
        nlohmann::ordered_json body;
        for (const auto& [k, v] : SignedGame(extra, false)) body[k] = v;
        return body.dump();
    }
    // {"encrypted": Base64(zlib(Base64(IV + AES-CBC(plain)))), "timestamp": T, "signature"}
    // built with openssl (AES) and Python (Base64, zlib, SHA-1).
    nlohmann::ordered_json Seal(const std::string& plain, const std::string& key,
                                int64_t timestamp) {
        // CBC needs a 16-byte IV. It travels in front of the ciphertext, so the receiver can take
        // it from the first 16 decoded bytes.
        const std::string iv = "fedcba9876543210";
        const std::string cipher = Peer::OpensslAesEncrypt(key, iv, plain);
        const std::string inner = Peer::PythonBase64(iv + cipher);
        // The Base64 text is what gets compressed, not the raw bytes, so the receiver has to undo
        // Base64, zlib and Base64 in that order before decrypting.
        const std::string encrypted = Peer::PythonBase64(Peer::PythonZlibCompress(inner));
        nlohmann::ordered_json env;
        env["encrypted"] = encrypted;
        env["timestamp"] = timestamp;
        // The outer signature covers the Base64 text without URL escaping, and the timestamp as
        // decimal digits though it is a JSON number, with the key appended directly.
        env["signature"] = Peer::PythonSha1("encrypted=" + encrypted +
                                            "&timestamp=" + std::to_string(timestamp) + kAuthKey);
        return env;
    }
    nlohmann::json Send(const std::string& api, const std::string& body) {
        return ParseBody(Client().Post(("/api/" + api).c_str(), body, "application/json"));
    }
};

TEST_F(Envelope, PlainJsonBodyIsAccepted) {
    // The signature inside the body is enough here; encryption is optional.
    const auto answer = Send("kyc/status", PlainBody({{"kyc_level", "2"}}));
    EXPECT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(answer["data"]["kyc_level"], "2");
}

TEST_F(Envelope, SealedBodyRoundTrips) {
    const auto answer =
        Send("kyc/status", Seal(PlainBody({{"kyc_level", "3"}}), kEncryptKey, now_).dump());
    EXPECT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(answer["data"]["kyc_level"], "3");
}

TEST_F(Envelope, TamperedOrMisKeyedEnvelopesAreRefused) {
    const std::string plain = PlainBody({{"kyc_level", "3"}});
    auto badSig = Seal(plain, kEncryptKey, now_);
    // Only the outer signature is replaced; the encrypted part would still open with the right
    // key.
    badSig["signature"] = std::string(40, '0');
    EXPECT_EQ(Send("kyc/status", badSig.dump())["code"], GameServerApi::kSignError);

    // Seal signs this timestamp properly, so the outer signature matches and the refusal comes
    // from comparing the two layers.
    auto otherTs = Seal(plain, kEncryptKey, now_ + 1);  // differs from the signed inner one
    EXPECT_EQ(Send("kyc/status", otherTs.dump())["code"], GameServerApi::kSignError);

    // The outer signature does not depend on the encryption key and still matches. Decryption with
    // the wrong key may fail at the padding or yield garbage, so the check below asks only for a
    // code other than 0.
    auto wrongKey = Seal(plain, "another-key-0016", now_);
    const auto refused = Send("kyc/status", wrongKey.dump());
    EXPECT_NE(refused.value("code", 0), 0);

    // A client whose encryption failed sends an empty "encrypted".
    nlohmann::ordered_json empty;
    empty["encrypted"] = "";
    empty["timestamp"] = now_.load();
    empty["signature"] =
        Peer::PythonSha1("encrypted=&timestamp=" + std::to_string(now_.load()) + kAuthKey);
    const auto emptyAnswer = Send("kyc/status", empty.dump());
    // The signature over the empty text is correct, so the answer is the common error and not the
    // signature error.
    EXPECT_EQ(emptyAnswer["code"], GameServerApi::kCommonError) << emptyAnswer.dump();
}

}  // namespace
}  // namespace pipfold::sandbox::test
