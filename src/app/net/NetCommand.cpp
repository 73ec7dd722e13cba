/*
 * Sends one request, chosen by name on the command line, and prints its answer as indented JSON.
 * Run looks the name up in Catalogue, whose entries know which constructor arguments a request
 * takes and how to build it, then sorts the remaining arguments into constructor values, extra
 * parameters and options. Only when these are in order does it load the configuration, build a
 * headless engine with the two HTTP managers and step it until the request's path is free again.
 * Server and PayC fit two unrelated request families into the one Entry type, so the sending code
 * is shared. The status is 0 for an answer, 2 for bad arguments or configuration and 3 when no
 * answer came.
 */
#include "app/net/NetCommand.h"

#include <charconv>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/headless/HeadlessBackend.h"
#include "base/net/paycenter/GetMerchantRequest.h"
#include "base/net/paycenter/GetMerchantResponse.h"
#include "base/net/paycenter/LaunchApplePayRequest.h"
#include "base/net/paycenter/LaunchApplePayResponse.h"
#include "base/net/paycenter/LaunchCreditCardRequest.h"
#include "base/net/paycenter/LaunchCreditCardResponse.h"
#include "base/net/paycenter/LaunchPaypalRequest.h"
#include "base/net/paycenter/LaunchPaypalResponse.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/paycenter/QueryOrderRequest.h"
#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/net/server/ChargeChannelPayCRequest.h"
#include "base/net/server/ChargeChannelRequest.h"
#include "base/net/server/ChargeCreateCreditRequest.h"
#include "base/net/server/ChargeCreateRequest.h"
#include "base/net/server/ChargeFormCommitRequest.h"
#include "base/net/server/ChargeMallRequest.h"
#include "base/net/server/ChargeRecommendChannelRequest.h"
#include "base/net/server/ChargeWebviewCommitRequest.h"
#include "base/net/server/CraeteOrderPayCRequest.h"
#include "base/net/server/KYCCompleteRequest.h"
#include "base/net/server/KYCOptionalGetRewardRequest.h"
#include "base/net/server/KYCOptionalInfoRequest.h"
#include "base/net/server/KYCStatusRequest.h"
#include "base/net/server/KYCTokenRequest.h"
#include "base/net/server/QueryOrderPayCRequest.h"
#include "base/net/server/Response.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/Services.h"
#include "base/util/GameConfig.h"
#include "base/util/JsonHelper.h"

namespace pipfold::app {
namespace {

using NetWork::HttpRequest;
using NetWorkPayC::PayCenterRequest;

// The constructor arguments of a request by their catalogue names.
class Args {
  public:
    // Run fills this after checking each name against the entry, and integer arguments also for
    // their form.
    std::map<std::string, std::string> values;
    // An argument left out is not an error: the request is built with an empty text.
    [[nodiscard]] std::string Text(const std::string& name) const {
        auto it = values.find(name);
        return it == values.end() ? "" : it->second;
    }
    // Absent arguments become 0. Text that is no integer would become 0 too, which is why Run
    // refuses it beforehand.
    [[nodiscard]] std::int32_t Int(const std::string& name) const {
        auto it = values.find(name);
        return it == values.end() ? 0 : ParseInt(it->second).value_or(0);
    }
    // Accepts only a whole string that fits 32 bits: "-7" passes, while "12a", "+5", "" and
    // "2147483648" give nothing.
    static std::optional<std::int32_t> ParseInt(const std::string& s) {
        std::int32_t v = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars stops quietly at the first character it cannot use, so the end pointer has to
        // be compared as well: for "12a" it reports success with 12 and points at the "a".
        if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size())
            return std::nullopt;
        return v;
    }
    // The fixed format leaves exponents out: "2.5" is a number, but "1e3" stops at the "e" and is
    // therefore not one.
    static std::optional<double> ParseDouble(const std::string& s) {
        double v = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
        if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size())
            return std::nullopt;
        return v;
    }
};

// What Run needs to know about one request. Exactly one of `server` and `payCenter` is set, and
// `readAnswer` goes with `payCenter`; Run tells the families apart by testing `server`. The two
// name lists decide what the command line may pass, and the builder reads the values back under
// the same names.
struct Entry {
    std::vector<std::string> textArgs;
    std::vector<std::string> intArgs;
    // The method when neither --get nor --post is given; false means a post.
    bool defaultGet = false;
    std::function<std::shared_ptr<HttpRequest>(const Args&, HttpRequest::delegate_OnResult)> server;
    std::function<std::shared_ptr<PayCenterRequest>(const Args&,
                                                    PayCenterRequest::delegate_OnResult)>
        payCenter;
    // The payment center answers text; this reads it as the request's answer class.
    std::function<std::string(const std::string&)> readAnswer;
};

// Makes an entry for a game server request. R is written out at each use because it cannot be
// deduced from a lambda, and the typed builder is wrapped so that every entry returns the base
// class.
template <class R>
Entry Server(std::vector<std::string> textArgs, std::vector<std::string> intArgs,
             std::function<std::shared_ptr<R>(const Args&, HttpRequest::delegate_OnResult)> make) {
    Entry e;
    e.textArgs = std::move(textArgs);
    e.intArgs = std::move(intArgs);
    // `make` is captured by copy: the entry stays in the static catalogue long after this call has
    // returned.
    e.server = [make](const Args& a, HttpRequest::delegate_OnResult cb) {
        return std::static_pointer_cast<HttpRequest>(make(a, std::move(cb)));
    };
    return e;
}

// The payment center's counterpart of Server. It has no list of integer arguments, so every
// constructor argument of such a request is text.
template <class R, class Answer>
Entry PayC(
    std::vector<std::string> textArgs, bool get,
    std::function<std::shared_ptr<R>(const Args&, PayCenterRequest::delegate_OnResult)> make) {
    Entry e;
    e.textArgs = std::move(textArgs);
    e.defaultGet = get;
    e.payCenter = [make](const Args& a, PayCenterRequest::delegate_OnResult cb) {
        return std::static_pointer_cast<PayCenterRequest>(make(a, std::move(cb)));
    };
    // What gets printed is the answer class's own JSON after reading the text, not the text as it
    // was received. This shows what the class made of the answer.
    e.readAnswer = [](const std::string& text) {
        return NetWorkPayC::PayCenterResponse::ToObject<Answer>(text)->ToJson();
    };
    return e;
}

// Built on the first call and kept until the program ends, so Run may hold a reference to an
// entry. The map is sorted, which gives the usage text its alphabetical list.
const std::map<std::string, Entry>& Catalogue() {
    using namespace NetWork;
    using namespace NetWorkPayC;
    using CB = HttpRequest::delegate_OnResult;
    using PCB = PayCenterRequest::delegate_OnResult;
    // The names in an entry's lists and those its builder passes to Text and Int must agree. A
    // difference still compiles, but the builder would quietly get "" or 0 whatever was typed.
    static const std::map<std::string, Entry> entries = {
        {"ChargeChannelRequest",
         Server<ChargeChannelRequest>({}, {},
                                      [](const Args&, CB cb) {
                                          // With both lists empty, every name=value before the
                                          // "--" is refused; parameters for such a request go
                                          // after it.
                                          return std::make_shared<ChargeChannelRequest>(
                                              std::move(cb));
                                      })},
        {"ChargeMallRequest",
         Server<ChargeMallRequest>({}, {},
                                   [](const Args&, CB cb) {
                                       return std::make_shared<ChargeMallRequest>(std::move(cb));
                                   })},
        {"ChargeCreateRequest",
         Server<ChargeCreateRequest>({"_method", "_channel"}, {"charge_id"},
                                     [](const Args& a, CB cb) {
                                         // "_method=x charge_id=3" builds the request with "x", an
                                         // empty channel and 3, since the one left out falls back
                                         // to an empty text.
                                         return std::make_shared<ChargeCreateRequest>(
                                             a.Text("_method"), a.Text("_channel"),
                                             a.Int("charge_id"), std::move(cb));
                                     })},
        {"ChargeWebviewCommitRequest",
         Server<ChargeWebviewCommitRequest>({"order_id", "end_url", "url_params"}, {},
                                            [](const Args& a, CB cb) {
                                                return std::make_shared<ChargeWebviewCommitRequest>(
                                                    a.Text("order_id"), a.Text("end_url"),
                                                    a.Text("url_params"), std::move(cb));
                                            })},
        {"ChargeCreateCreditRequest",
         Server<ChargeCreateCreditRequest>({}, {},
                                           [](const Args&, CB cb) {
                                               return std::make_shared<ChargeCreateCreditRequest>(
                                                   std::move(cb));
                                           })},
        {"ChargeRecommendChannelRequest",
         Server<ChargeRecommendChannelRequest>(
             {}, {},
             [](const Args&, CB cb) {
                 return std::make_shared<ChargeRecommendChannelRequest>(std::move(cb));
             })},
        {"ChargeFormCommitRequest",
         Server<ChargeFormCommitRequest>({}, {},
                                         [](const Args&, CB cb) {
                                             return std::make_shared<ChargeFormCommitRequest>(
                                                 std::move(cb));
                                         })},
        {"ChargeChannelPayCRequest",
         Server<ChargeChannelPayCRequest>({}, {},
                                          [](const Args&, CB cb) {
                                              return std::make_shared<ChargeChannelPayCRequest>(
                                                  std::move(cb));
                                          })},
        {"CraeteOrderPayCRequest",
         Server<CraeteOrderPayCRequest>({"name"}, {"charge_id", "use_channel_recommend"},
                                        [](const Args& a, CB cb) {
                                            // The flag travels as an integer, so leaving it out
                                            // passes 0.
                                            return std::make_shared<CraeteOrderPayCRequest>(
                                                a.Text("name"), a.Int("charge_id"),
                                                a.Int("use_channel_recommend"), std::move(cb));
                                        })},
        {"QueryOrderPayCRequest",
         Server<QueryOrderPayCRequest>({"app_order_id"}, {},
                                       [](const Args& a, CB cb) {
                                           return std::make_shared<QueryOrderPayCRequest>(
                                               a.Text("app_order_id"), std::move(cb));
                                       })},
        {"KYCTokenRequest", Server<KYCTokenRequest>({"kycLevel"}, {},
                                                    [](const Args& a, CB cb) {
                                                        return std::make_shared<KYCTokenRequest>(
                                                            a.Text("kycLevel"), std::move(cb));
                                                    })},
        {"KYCCompleteRequest",
         Server<KYCCompleteRequest>({"kycLevel"}, {"authType"},
                                    [](const Args& a, CB cb) {
                                        // "kycLevel" is taken as any text, while "authType" has to
                                        // be an integer before the request is built.
                                        return std::make_shared<KYCCompleteRequest>(
                                            a.Text("kycLevel"), a.Int("authType"), std::move(cb));
                                    })},
        {"KYCOptionalInfoRequest",
         Server<KYCOptionalInfoRequest>({"kycLevel"}, {},
                                        [](const Args& a, CB cb) {
                                            return std::make_shared<KYCOptionalInfoRequest>(
                                                a.Text("kycLevel"), std::move(cb));
                                        })},
        {"KYCOptionalGetRewardRequest",
         Server<KYCOptionalGetRewardRequest>(
             {"kycLevel"}, {},
             [](const Args& a, CB cb) {
                 return std::make_shared<KYCOptionalGetRewardRequest>(a.Text("kycLevel"),
                                                                      std::move(cb));
             })},
        {"KYCStatusRequest", Server<KYCStatusRequest>({"kycLevel"}, {},
                                                      [](const Args& a, CB cb) {
                                                          return std::make_shared<KYCStatusRequest>(
                                                              a.Text("kycLevel"), std::move(cb));
                                                      })},
        {"LaunchPaypalRequest", PayC<LaunchPaypalRequest, LaunchPaypalResponse>(
                                    {}, false,
                                    [](const Args&, PCB cb) {
                                        // The second type only decides how the answer is read. The
                                        // compiler does not check that it belongs to the request,
                                        // so the pair has to be matched by hand.
                                        return std::make_shared<LaunchPaypalRequest>(std::move(cb));
                                    })},
        {"LaunchCreditCardRequest",
         PayC<LaunchCreditCardRequest, LaunchCreditCardResponse>(
             {}, false,
             [](const Args&,
                PCB cb) { return std::make_shared<LaunchCreditCardRequest>(std::move(cb)); })},
        {"GetMerchantRequest",
         PayC<GetMerchantRequest, GetMerchantResponse>({"_group"}, false,
                                                       [](const Args& a, PCB cb) {
                                                           return std::make_shared<
                                                               GetMerchantRequest>(a.Text("_group"),
                                                                                   std::move(cb));
                                                       })},
        {"LaunchApplePayRequest",
         PayC<LaunchApplePayRequest, LaunchApplePayResponse>(
             {}, false,
             [](const Args&,
                PCB cb) { return std::make_shared<LaunchApplePayRequest>(std::move(cb)); })},
        {"QueryOrderRequest",
         PayC<QueryOrderRequest, QueryOrderResponse>({"order_no"}, true,
                                                     [](const Args& a, PCB cb) {
                                                         // The only entry that defaults to a get; --post
                                                         // still overrides it.
                                                         return std::make_shared<QueryOrderRequest>(
                                                             a.Text("order_no"), std::move(cb));
                                                     })},
    };
    return entries;
}

constexpr const char* kUsage =
    "usage: pipfold net REQUEST [name=value ...] [-- key=value ...] [--get|--post] [--config "
    "FILE]\n";

// Text that does not parse comes back unchanged, so an answer that is not JSON can still be read
// on the terminal.
std::string Pretty(const std::string& json) {
    try {
        return Json::parse(json).dump(2, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        return json;
    }
}

}  // namespace

bool NetCommand::Matches(const std::string& firstArgument) {
    return firstArgument == "net";
}

// Drops the program's name and the command's own, so "pipfold net" alone gives an empty list and
// leads to the usage text. With argc at 0 or 1 both ends of the range are the same. Answer and
// errors are collected first and written once the run is over, to separate streams.
int NetCommand::Run(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 1 ? 2 : argc), argv + argc);
    std::string out, err;
    int status = Run(args, out, err);
    std::cout << out;
    std::cerr << err;
    return status;
}

// Goes from cheap to costly: arguments, configuration, engine, network. Each failure returns
// before the next stage, so nothing is sent for a mistyped command. `out` and `err` are appended
// to, never cleared.
int NetCommand::Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
    // The request's name has to come first; a leading option, "--help" for instance, also ends in
    // the usage text.
    if (args.empty() || args[0].rfind("-", 0) == 0) {
        err += kUsage;
        std::string names;
        for (const auto& [name, entry] : Catalogue()) names += "  " + name + "\n";
        err += "requests:\n" + names;
        return 2;
    }
    const std::string& requestName = args[0];
    auto found = Catalogue().find(requestName);
    if (found == Catalogue().end()) {
        err += "pipfold net: unknown request \"" + requestName + "\"\n" + kUsage;
        return 2;
    }
    const Entry& entry = found->second;

    Args ctor;
    std::vector<std::pair<std::string, std::string>> extras;
    // Empty until an option sets it, so that "not given" can fall back to the entry's default.
    std::optional<bool> get;
    std::string configPath;
    bool afterDashes = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The options are tested before the "--" rule, so they work on either side of that mark.
        // If several are given, the last one counts.
        if (a == "--get" || a == "--post") {
            get = a == "--get";
            continue;
        }
        if (a == "--config") {
            if (i + 1 >= args.size()) {
                err += "pipfold net: --config needs a file\n";
                return 2;
            }
            // Steps over the file name as well, or the next round would read it as a name=value
            // pair.
            configPath = args[++i];
            continue;
        }
        // Only the first "--" is the mark. A second one falls through to the test below and is
        // refused for having no "=".
        if (a == "--" && !afterDashes) {
            afterDashes = true;
            continue;
        }
        // Splits at the first "=" only, so "url_params=a=1" gives the value "a=1". An empty value
        // is fine, an empty name is not.
        auto eq = a.find('=');
        if (eq == std::string::npos || eq == 0) {
            err += "pipfold net: expected name=value, got \"" + a + "\"\n";
            return 2;
        }
        std::string name = a.substr(0, eq), value = a.substr(eq + 1);
        if (afterDashes) {
            // Extras are not checked against the entry. They stay in a list, so the order typed
            // and any repeated names reach the request.
            extras.emplace_back(name, value);
            continue;
        }
        bool isText =
            std::find(entry.textArgs.begin(), entry.textArgs.end(), name) != entry.textArgs.end();
        bool isInt =
            std::find(entry.intArgs.begin(), entry.intArgs.end(), name) != entry.intArgs.end();
        if (!isText && !isInt) {
            std::string known;
            for (const auto& n : entry.textArgs) known += " " + n;
            for (const auto& n : entry.intArgs) known += " " + n;
            err += "pipfold net: " + requestName + " takes no argument \"" + name +
                   "\" (it takes:" + (known.empty() ? " none" : known) + ")\n";
            return 2;
        }
        // Without this test "charge_id=abc" would go out as 0, because Args::Int replaces what it
        // cannot read.
        if (isInt && !Args::ParseInt(value)) {
            err += "pipfold net: " + name + " must be a 32-bit integer, got \"" + value + "\"\n";
            return 2;
        }
        // A name given twice keeps its last value.
        ctor.values[name] = value;
    }

    GameConfigLoadResult loaded = GameConfig::Load(configPath);
    if (!loaded.config) {
        err += "pipfold net: " + loaded.error + "\n";
        return 2;
    }

    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(1.0 / 60));
    {
        // The scope closes before the first step below. The configuration has to be applied by
        // then, because that step starts the managers and they take their addresses at that
        // moment.
        engine::BuildScope build(engine);
        auto* hub = engine::GameObject::Create("FunctionDefine")->AddComponent<FunctionDefine>();
        hub->ApplyConfig(*loaded.config);
        engine::GameObject::Create("ServerHttpManager")->AddComponent<NetWork::ServerHttpManager>();
        engine::GameObject::Create("PayCenterHttpManager")
            ->AddComponent<NetWorkPayC::PayCenterHttpManager>();
    }
    engine.Step();  // the managers take their base addresses when they start

    // Kept apart from `answer` because a null response also counts as heard: it prints as "null"
    // and ends with status 0.
    bool answered = false;
    std::string answer;
    double budget = 10;  // seconds beyond the request's own time-outs and waits
    std::string api;
    // Both catalogues' requests take extras, a time budget and a method the same way.
    auto dispatch = [&](const auto& req, float delay) {
        // The first type that fits decides: "5" is sent as an integer, "2.5" as a double, "1e3" as
        // text. "3000000000" is too large for 32 bits and goes as a double.
        for (const auto& [k, v] : extras) {
            if (auto i = Args::ParseInt(v))
                req->AddParam(k, *i);
            else if (auto d = Args::ParseDouble(v))
                req->AddParam(k, *d);
            else
                req->AddParam(k, v);
        }
        // Allows every attempt its full time-out, delay and pause. With a time-out of 10, no
        // delay, a pause of 2 and 3 tries, the budget grows from 10 to 10 + 12 * 3 = 46 seconds. A
        // repeat of 0 still counts as one attempt.
        budget += (req->timeout + delay + req->repeatSpace) * std::max(1, req->repeat);
        // Copied out because `req` is gone by the time the waiting loop asks whether this path is
        // still claimed.
        api = req->api;
        if (get.value_or(entry.defaultGet))
            req->Get();
        else
            req->Post();
    };
    if (entry.server) {
        auto req = entry.server(ctor, [&](const std::shared_ptr<NetWork::Response>& r) {
            answered = true;  // a request may hear of every failed send: keep the last word
            answer = r ? r->ToJson() : "null";
        });
        // The delay is passed separately since the two families name that field differently; the
        // other names used in `dispatch` are the same in both.
        dispatch(req, req->delayReq);
    } else {
        // This family calls back with plain text, so the entry's reader turns it into JSON here. A
        // later call replaces the earlier answer, as above.
        auto req = entry.payCenter(ctor, [&](const std::string& text) {
            answered = true;
            answer = entry.readAnswer(text);
        });
        dispatch(req, req->delayRe);
    }

    // A path stays claimed from the send until its answer is handled, and again
    // while a retry waits: the request is over once its path is free.
    auto inFlight = [&] {
        // Each family keeps its claims in its own manager, so the one that sent the request has to
        // be asked. If the path is not claimed right after `dispatch`, the loop below does not run
        // at all.
        return entry.server ? NetWork::ServerHttpManager::uniqueAPIs.contains(api)
                            : NetWorkPayC::PayCenterHttpManager::uniqueAPIs.contains(api);
    };
    // The headless loop, paced by the transport: each frame waits for network news
    // for at most a frame's time, so game-time waits last about as long as real ones.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(budget);
    platform::HttpClient& http = platform::Services::Http();
    bool timedOut = false;
    while (inFlight()) {
        // Measured on the steady clock, so a change of the system's time neither cuts the wait
        // short nor stretches it. The path is tested before the deadline, so a request that
        // finished in the last frame does not count as timed out.
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
            break;
        }
        engine.Step();
        // A little under the engine's step of 1/60 second, about 16.7 milliseconds.
        http.Wait(16);
    }
    // Asks for an answer and not for `timedOut`: if time ran out during a retry but an earlier
    // attempt was heard, that answer is still printed.
    if (!answered) {
        err += "pipfold net: " + requestName + " was dropped or never answered" +
               (timedOut ? " in time" : "") + " (the log above says why)\n";
        return 3;
    }
    // Status 0 says that an answer came, not that it was a good one; a reported error is printed
    // the same way.
    out += Pretty(answer) + "\n";
    return 0;
}

}  // namespace pipfold::app
