/*
 * Sends payment-centre requests, one at a time per API path, and hands the outcome to the
 * request's OnResult as text. Post and Get reach the live instance, whose Request coroutine builds
 * and sends the HTTP call; the answer returns through OnRequestFinished to DoResponse, which
 * settles it or, by returning false, leaves it to DoRequest to send again. `uniqueAPIs` holds the
 * paths in use. Start has to run before the first request, as it sets the APIURL that the
 * addresses begin with.
 */
#include "base/net/paycenter/PayCenterHttpManager.h"

#include <nlohmann/json.hpp>

#include "base/net/server/HTTPHelper.h"
#include "base/net/server/WaitIndicator.h"
#include "base/platform/HttpPollSystem.h"
#include "base/platform/Services.h"
#include "base/platform/Url.h"
#include "base/util/DebugLog.h"
#include "base/util/JsonHelper.h"

namespace pipfold::NetWorkPayC {
namespace {

std::string Colour(std::string_view colour, const std::string& text) {
    return std::string(colour) + text + std::string(DebugLog::End);
}

}  // namespace

void PayCenterHttpManager::Start() {
    if (auto settings = platform::Services::NetworkSettings()) {
        APIURL = settings->payCenterUrl + "/api/" + APIVersion;
    } else {
        DebugLog::LogWarning(
            "PayCenterHttpManager: no FunctionDefine, so no payment-center address");
    }
}

// Without a live instance the task is dropped and its OnResult is not called.
void PayCenterHttpManager::Post(std::shared_ptr<PayCenterRequest> task) {
    if (PayCenterHttpManager* m = Instance()) m->_Post(std::move(task));
}

void PayCenterHttpManager::Get(std::shared_ptr<PayCenterRequest> task) {
    if (PayCenterHttpManager* m = Instance()) m->_Get(std::move(task));
}

void PayCenterHttpManager::_Post(std::shared_ptr<PayCenterRequest> task) {
    if (!task || IsUniqued(*task)) return;
    StartCoroutine(Request(std::move(task)));
}

void PayCenterHttpManager::_Get(std::shared_ptr<PayCenterRequest> task) {
    if (!task) return;
    task->isGet = true;
    _Post(std::move(task));
}

// Tests and claims in one step: false means the path was free and is now taken. The path alone is
// the key, so a Get and a Post of it, or two calls with different parameters, exclude each other.
bool PayCenterHttpManager::IsUniqued(const PayCenterRequest& task) {
    if (uniqueAPIs.contains(task.api)) return true;
    uniqueAPIs.insert(task.api);
    return false;
}

// Takes the task by value so the coroutine shares its ownership while it waits. A retry runs all
// of this again, `delayRe` included.
engine::Task PayCenterHttpManager::Request(std::shared_ptr<PayCenterRequest> task) {
    if (task->delayRe > 0) co_await engine::Seconds{task->delayRe};
    // Counted down before the send, so DoResponse sees what is left: with `repeat` 2 the first
    // failed send sees 1 and is retried, the second sees 0 and is final. A `repeat` of 0 still
    // sends once.
    task->repeat -= 1;
    platform::HttpRequestSpec send;
    if (task->isGet) {
        send.method = platform::HttpMethod::Get;
        send.url = APIURL + "/" + task->api + "?" + task->GenGetParams();
    } else {
        send.method = platform::HttpMethod::Post;
        send.url = APIURL + "/" + task->api;
        if (task->useRawData) {
            send.SetHeader("Content-Type", "application/json");
            send.rawBody = task->GenPostByteData();
        } else {
            task->SetFormFields(send);
        }
    }
    if (!platform::IsSecureOrLoopback(send.url)) {
        // Nothing was sent, and a retry could not fare better: the caller hears at once.
        uniqueAPIs.erase(task->api);
        const std::string e = NetWork::HTTPHelper::kInsecureAddress;
        DebugLog::LogWarning(Colour(DebugLog::HttpError, "[" + task->api + "] " + e));
        if (task->OnResult) task->OnResult(FailedRecord(e));
        co_return;
    }
    send.timeoutSeconds = task->timeout;
    platform::HttpPollSystem::Ensure();
    // The answer may come after this manager is destroyed, so the callback holds a Ref it can test
    // instead of a bare `this`.
    engine::Ref<PayCenterHttpManager> self = this;
    platform::Services::Http().Send(send, [self, task, send](const platform::HttpResult& result) {
        if (self) {
            self->OnRequestFinished(task, send, result);
        } else {
            uniqueAPIs.erase(task->api);  // the manager is gone: free the path
        }
    });
    ShowWaittingUI(*task);
}

void PayCenterHttpManager::OnRequestFinished(const std::shared_ptr<PayCenterRequest>& task,
                                             const platform::HttpRequestSpec& request,
                                             const platform::HttpResult& response) {
    // Taken down before OnResult can run; a retry puts it up again in DoRequest.
    HideWaittingUI(*task);
    if (!DoResponse(task, request, response) && task->repeat > 0) StartCoroutine(DoRequest(task));
}

engine::Task PayCenterHttpManager::DoRequest(std::shared_ptr<PayCenterRequest> task) {
    ShowWaittingUI(*task);
    // DoResponse has just freed the path. It is claimed again before the pause, or a new Post of
    // the same path could run beside the retry.
    uniqueAPIs.insert(task->api);
    if (task->repeatSpace > 0) co_await engine::Seconds{task->repeatSpace};
    // Goes straight to Request: _Post would find the path taken and drop the task.
    StartCoroutine(Request(task));
}

// Packs a failure as JSON text, so OnResult gets a string here as it does for a response body; the
// message is in error.error_msg.
std::string PayCenterHttpManager::FailedRecord(const std::string& errorMessage) {
    Json record = Json::object();
    record["info"] = "";
    record["status"] = 0;
    record["error"] = Json::object({{"error_code", 0}, {"error_msg", errorMessage}});
    return JsonHelper::Dump(record);
}

// True means the request is settled, false that no complete answer came and another send may
// follow.
bool PayCenterHttpManager::DoResponse(const std::shared_ptr<PayCenterRequest>& task,
                                      const platform::HttpRequestSpec& /*request*/,
                                      const platform::HttpResult& response) {
    // Freed before OnResult is called, so the callback may post the same path again.
    uniqueAPIs.erase(task->api);
    if (response.state != platform::HttpClientState::Finished) {
        DebugLog::LogWarning(
            Colour(DebugLog::HttpWarning, "[" + task->api + "] request failed: " +
                                              NetWork::HTTPHelper::ToRequestErrorString(response)));
        // After the last send the caller hears of it: a buyer who pressed a
        // pay button is told the server could not be reached.
        if (task->repeat <= 0 && task->OnResult)
            task->OnResult(FailedRecord(NetWork::HTTPHelper::ToRequestErrorString(response)));
        return false;
    }
    if (response.IsSuccessStatus()) {
        DebugLog::Log(Colour(DebugLog::HttpResponse,
                             "[" + task->api + "] " +
                                 NetWork::HTTPHelper::AnswerForLog(response, task->logAnswerBody)));
        if (task->OnResult) task->OnResult(response.body);
        return true;
    }
    // The server did answer, so an error status is final: OnResult hears of it and no retry
    // follows, even with sends left.
    std::string e = NetWork::HTTPHelper::ToHTTPResponseErrorString(response, task->logAnswerBody);
    if (task->OnResult) task->OnResult(FailedRecord(e));
    DebugLog::LogWarning(Colour(DebugLog::HttpWarning, "[" + task->api + "] " + e));
    return true;
}

void PayCenterHttpManager::ShowWaittingUI(const PayCenterRequest& task) {
    NetWork::WaitIndicator* ui = NetWork::WaitIndicator::Current();
    if (!ui) return;
    if (task.waitParentEx) {
        ui->Show(task.waitParentEx.get(), task.waitDesc);
    } else if (!task.waitName().empty()) {
        ui->Show(task.waitName(), task.waitParent.get(), task.waitDesc);
    }
}

// Chooses by the same order as ShowWaittingUI, `waitParentEx` before `waitName()`, so a task's
// wait fields must stay unchanged between the two calls.
void PayCenterHttpManager::HideWaittingUI(const PayCenterRequest& task) {
    NetWork::WaitIndicator* ui = NetWork::WaitIndicator::Current();
    if (!ui) return;
    if (task.waitParentEx) {
        ui->Hide(task.waitParentEx->name());
    } else if (!task.waitName().empty()) {
        ui->Hide(task.waitName());
    }
}

}  // namespace pipfold::NetWorkPayC
