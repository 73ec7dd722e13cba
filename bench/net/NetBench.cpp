// Signing a game-server request and building the encrypted envelope.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/headless/HeadlessBackend.h"
#include "base/net/server/AESUtils.h"
#include "base/net/server/HttpRequest.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/payment/FunctionDefine.h"
#include "base/util/GameConfig.h"
#include "base/util/HelperFuncs.h"
#include "base/util/JsonHelper.h"

namespace {

using pipfold::NetWork::HttpRequest;

// An engine with the payment hub, so requests find their keys.
class World {
  public:
    World() {
        // The process id in the name gives benchmark processes that run at once a preferences file
        // each.
        prefs_ = std::filesystem::temp_directory_path() /
                 ("pipfold-net-bench-" + std::to_string(::getpid()) + ".sqlite3");
        engine::EngineOptions options;
        options.prefsPath = prefs_.string();
        engine::Log::SetEchoToStderr(false);
        engine_ =
            std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(), options);
        // The scope stays open to the end of the constructor, so the hub is both created and
        // configured inside it. The benchmarks hand no key to their requests, so a World has to
        // stand before the first one is signed or sealed.
        engine::BuildScope build(*engine_);
        auto* hub =
            engine::GameObject::Create("FunctionDefine")->AddComponent<pipfold::FunctionDefine>();
        pipfold::GameConfig c;
        c.authKey = "bench-auth-key-0123456789";
        c.messageEncryptKey = "0123456789abcdef";
        c.isOpenMessageEncrypt = true;
        hub->ApplyConfig(c);
    }
    ~World() {
        // The engine is destroyed first, so that it has let go of its preferences before the file
        // is deleted. SQLite can leave -wal and -shm files beside a database; remove just returns
        // false for one that does not exist.
        engine_.reset();
        std::filesystem::remove(prefs_);
        std::filesystem::remove(prefs_.string() + "-wal");
        std::filesystem::remove(prefs_.string() + "-shm");
    }

  private:
    std::filesystem::path prefs_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_SignTenParams(benchmark::State& state) {
    World world;
    HttpRequest base(nullptr);
    base.api = "charge/create/";
    base.needLog = 0;  // the debug line is logging, not signing
    const char* keys[] = {"name",   "charge_id", "order_id", "user_id", "session_id",
                          "amount", "currency",  "channel",  "method",  "extra"};
    for (int i = 0; i < 10; ++i) {
        // True for i = 1, 4 and 7, so charge_id, session_id and channel get the integers 100001,
        // 100004 and 100007. The other seven get text such as "value-of-parameter-0", which gives
        // the signature both kinds of value to format.
        if (i % 3 == 1)
            base.AddParam(keys[i], 100000 + i);
        else
            base.AddParam(keys[i], std::string("value-of-parameter-") + std::to_string(i));
    }
    base.AutoTimestampParam();
    for (auto _ : state) {
        // A new request for each pass, so nothing an earlier signing left in the object carries
        // over. The measured time therefore includes building the request and copying api and
        // Params, not GenSignature alone.
        HttpRequest req(nullptr);
        req.api = base.api;
        req.needLog = 0;
        req.Params = base.Params;  // insertion order, as on a first send
        req.GenSignature();
        benchmark::DoNotOptimize(req.signatured);
    }
}
BENCHMARK(BM_SignTenParams);

void BM_EnvelopeOfOneKilobyte(benchmark::State& state) {
    World world;
    HttpRequest base(nullptr);
    base.api = "payment/order";
    base.needLog = 0;
    base.UseEncrypt();
    std::string text;
    // The pieces have 9, 10 and then 11 characters: item0 to item99 make 990, and item100 brings
    // the text to 1001. The substr below cuts it to exactly 1000.
    for (int i = 0; text.size() < 1000; ++i) text += "item" + std::to_string(i) + ":ok;";
    base.AddParam("payload", text.substr(0, 1000));
    base.AutoTimestampParam();
    std::size_t bytes = 0;
    for (auto _ : state) {
        HttpRequest req(nullptr);
        req.api = base.api;
        req.needLog = 0;
        // Only api and Params are copied from base, so encryption has to be asked for again on
        // each new request.
        req.UseEncrypt();
        req.Params = base.Params;
        std::string body = pipfold::NetWork::ServerHttpManager::CheckUseEncryptData(req);
        // Each pass overwrites the size, so the counter shows the length of the last envelope, as
        // a plain number and not a rate.
        bytes = body.size();
        benchmark::DoNotOptimize(body);
    }
    state.counters["envelope_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EnvelopeOfOneKilobyte);

}  // namespace

namespace {

// The parts of the envelope, to see where its time goes.
std::string OneKilobyteText() {
    std::string text;
    for (int i = 0; text.size() < 1024; ++i) text += "item" + std::to_string(i) + ":ok;";
    return text.substr(0, 1024);
}

void BM_EnvelopePart_AesEncrypt(benchmark::State& state) {
    // No World is built here, because the key is passed straight to AESEncrypt; the log echo that
    // World would turn off is turned off by hand.
    engine::Log::SetEchoToStderr(false);
    const std::string text = OneKilobyteText();
    for (auto _ : state) {
        auto out = pipfold::NetWork::AESUtils::AESEncrypt("0123456789abcdef", text);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EnvelopePart_AesEncrypt);

void BM_EnvelopePart_ZipCompress(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    // The compressor is fed the cipher text, as it is inside the envelope, since plain repeating
    // text would shrink far more. Encryption runs once, outside the timed loop.
    const std::string text =
        *pipfold::NetWork::AESUtils::AESEncrypt("0123456789abcdef", OneKilobyteText());
    for (auto _ : state) {
        auto out = pipfold::HelperFuncs::ZipCompress(text);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EnvelopePart_ZipCompress);

}  // namespace

namespace {

// Reading an answer: the depth count on the text before the parser, against the
// parser alone, on an answer of the size the game gets (a mall list, about 4 KB).
std::string MallAnswer() {
    std::string list;
    for (int i = 0; i < 24; ++i) {
        if (!list.empty()) list += ',';
        // The raw strings keep their backslashes, so each title holds escaped quotes and a pair of
        // brackets inside a JSON string. A depth count has to skip these and not take them for
        // nesting.
        list += R"({"id":)" + std::to_string(i) +
                R"(,"price":4.99,"reward":{"2":1200},"product_id":"com.example.pack)" +
                std::to_string(i) + R"(","title":"Pack of coins [\"best\"]"})";
    }
    return R"({"code":0,"message":"","data":{"list":[)" + list +
           R"(],"config":{"diamond":"1"},"season_card_list":[]}})";
}

void BM_ReadAnswer_DepthLimitedParse(benchmark::State& state) {
    const std::string text = MallAnswer();
    for (auto _ : state) {
        auto doc = pipfold::JsonHelper::Parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAnswer_DepthLimitedParse);

void BM_ReadAnswer_ParserAlone(benchmark::State& state) {
    const std::string text = MallAnswer();
    for (auto _ : state) {
        auto doc = pipfold::Json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    // Set after the loop, when iterations() holds the number of passes done. Both parsers read the
    // same text, so their bytes per second compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAnswer_ParserAlone);

}  // namespace
