/*
 * Runs HTTP sends on one libcurl multi handle that moves only when Poll is called. Send builds a
 * Transfer that owns its curl handle, headers, form and buffers, and files it under an id; curl's
 * callbacks then fill it in during Poll. Every outcome, including a send that fails before it
 * starts and an abort, becomes an HttpResult in ready_, and only Poll hands those to the
 * callbacks. Finish is the one way out of the transfer table while the client lives.
 */
#include "base/platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "base/engine/SecretMemory.h"
#include "base/platform/Url.h"

namespace platform {
namespace {

// The header holds the multi handle as void* so that its users need not include curl.
CURLM* M(void* p) {
    return static_cast<CURLM*>(p);
}

// libcurl's own copies of a request (the body, the request it writes out) hold card details:
// its blocks are zeroed before they are freed, as the game's own are.
void* CurlMalloc(size_t size) {
    return std::malloc(size);
}
void CurlFree(void* block) {
    engine::SecretMemory::WipeBlock(block);
    std::free(block);
}
// Allocates, copies and frees by hand because std::realloc may move a block and release the old
// one without wiping it.
void* CurlRealloc(void* block, size_t size) {
    if (!block) return std::malloc(size);
    if (size == 0) {
        CurlFree(block);
        return nullptr;
    }
    void* grown = std::malloc(size);
    // As with realloc, a failure leaves the old block valid and still owned by the caller.
    if (!grown) return nullptr;
    // The old block's requested size is not known, only its usable size. The smaller of the two
    // keeps the copy inside both blocks: 24 usable bytes grown to 100 copy 24, shrunk to 10 copy
    // 10.
    std::memcpy(grown, block, std::min(size, malloc_usable_size(block)));
    CurlFree(block);
    return grown;
}
char* CurlStrdup(const char* text) {
    const size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}
void* CurlCalloc(size_t count, size_t size) {
    return std::calloc(count, size);
}

}  // namespace

// Everything one send owns. curl holds raw pointers into it (body sink, status message, error
// buffer), so it stays at one heap address until its easy handle is gone.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* form = nullptr;
    HttpCallback onDone;
    std::string body;
    std::string statusMessage;
    std::size_t maxBody = HttpRequestSpec::kDefaultMaxBodyBytes;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the form and the header list. By
        // then it must already have left the multi handle.
        if (easy) curl_easy_cleanup(easy);
        if (form) curl_mime_free(form);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// An answer past the cap ends the transfer (a short count is curl's write error).
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(user);
    const size_t n = size * count;
    // The body never exceeds maxBody, so the subtraction cannot wrap, while adding n to the size
    // could. With a cap of 1000 and 900 bytes held, 100 more are taken and 101 end the transfer.
    if (n > t->maxBody - t->body.size()) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// Keeps the reason phrase of the last status line (after redirects and 100 Continue).
size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    std::string_view line(data, size * count);
    // Each response in a chain starts with its own status line, so clearing here drops the phrase
    // of the one before.
    if (line.rfind("HTTP/", 0) == 0) {
        auto* message = static_cast<std::string*>(user);
        message->clear();
        auto sp1 = line.find(' ');
        auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
        // "HTTP/1.1 404 Not Found" has its spaces at 8 and 12, which leaves "Not Found". A status
        // line without a second space leaves the message empty.
        if (sp2 != std::string_view::npos) {
            std::string_view reason = line.substr(sp2 + 1);
            while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n'))
                reason.remove_suffix(1);
            message->assign(reason);
        }
    }
    return size * count;
}

// Text parts say their character set; a raw-bytes part is a file, as servers expect
// of an attachment. curl writes the boundary and escapes quotes and line breaks in
// the names.
curl_mime* MultipartForm(CURL* easy, const std::vector<HttpFormField>& fields) {
    curl_mime* form = curl_mime_init(easy);
    if (!form) return nullptr;
    for (const auto& f : fields) {
        curl_mimepart* part = curl_mime_addpart(form);
        // curl copies the name and the data, so the form does not depend on the request staying
        // alive. The explicit size keeps NUL bytes in the value.
        bool ok = part && curl_mime_name(part, f.name.c_str()) == CURLE_OK &&
                  curl_mime_data(part, f.value.data(), f.value.size()) == CURLE_OK;
        if (ok && f.isBinary) {
            // The file name is derived from the field: "log" is sent as "log.dat".
            ok = curl_mime_filename(part, (f.name + ".dat").c_str()) == CURLE_OK &&
                 curl_mime_type(part, "application/octet-stream") == CURLE_OK;
        } else if (ok) {
            ok = curl_mime_type(part, "text/plain; charset=utf-8") == CURLE_OK;
        }
        if (!ok) {
            // Frees the parts added so far as well, so the caller gets a whole form or none.
            curl_mime_free(form);
            return nullptr;
        }
    }
    return form;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag once;
    // The allocator hooks are global to libcurl, so they are installed once, before the first
    // multi handle, however many clients are built.
    std::call_once(once, [] {
        curl_global_init_mem(CURL_GLOBAL_DEFAULT, CurlMalloc, CurlFree, CurlRealloc, CurlStrdup,
                             CurlCalloc);
    });
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
}

CurlHttpClient::~CurlHttpClient() {
    // libcurl wants each easy handle removed from the multi, then cleaned up, then the multi
    // itself cleaned up. Left to the member destructor, the transfers would outlive the multi
    // handle.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(M(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(M(multi_));
}

std::shared_ptr<HttpClient> MakeSystemHttpClient() {
    return std::make_shared<CurlHttpClient>();
}

// Returns an id even when the send fails here. The error is queued in ready_ instead of calling
// onDone, so a callback never runs inside Send; such an id is not in transfers_, and aborting it
// does nothing.
std::uint64_t CurlHttpClient::Send(HttpRequestSpec request, HttpCallback onDone) {
    std::uint64_t id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->onDone = std::move(onDone);
    t->easy = curl_easy_init();
    if (!t->easy) {
        HttpResult r;
        r.state = HttpClientState::Error;
        r.exception = "curl_easy_init failed";
        ready_.emplace_back(std::move(t->onDone), std::move(r));
        return id;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // A redirect would carry the signed fields (card data included) to a server the
    // caller never chose: a 3xx is handed back as the answer.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // libcurl takes a proxy from the environment even for loopback; the bodies carry card
    // numbers and signatures, so a proxy only ever sees an HTTPS tunnel.
    if (!MayGoThroughProxy(request.url)) curl_easy_setopt(e, CURLOPT_PROXY, "");
    // Zero or negative seconds count as one. A time-out of 15 gives 15000 ms in total and 10000 ms
    // to connect; one of 5 gives 5000 ms for both.
    long total = std::max(1, request.timeoutSeconds) * 1000L;
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, total);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(total, kMaxConnectSeconds * 1000L));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    // The raw pointer stays good after the unique_ptr moves into transfers_, since the Transfer
    // itself does not move.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    t->maxBody = request.maxBodyBytes;
    // A declared length past the cap fails before the first byte is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t->statusMessage);

    if (request.method == HttpMethod::Post && !request.rawBody &&
        NeedsMultipart(request.formFields)) {
        // The form is tied to this easy handle, and the Transfer takes ownership at once, so the
        // early return below frees both.
        t->form = MultipartForm(e, request.formFields);
        if (!t->form) {
            HttpResult r;
            r.state = HttpClientState::Error;
            r.exception = "the multipart form could not be built";
            ready_.emplace_back(std::move(t->onDone), std::move(r));
            return id;
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->form);
        t->headers = curl_slist_append(t->headers, "Expect:");
    } else if (request.method == HttpMethod::Post) {
        std::string body;
        if (request.rawBody) {
            body = *request.rawBody;
        } else {
            body = EncodeUrlEncodedForm(request.formFields);
            if (!request.FindHeader("Content-Type"))
                request.SetHeader("Content-Type", "application/x-www-form-urlencoded");
        }
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size must be set before the copy: curl then copies exactly that many bytes. Without
        // it, curl would measure the text with strlen and cut a raw body at its first NUL.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // The copying option is needed because the local body is gone before the transfer runs.
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
        // No "Expect: 100-continue" round trip before larger bodies.
        t->headers = curl_slist_append(t->headers, "Expect:");
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : request.headers) {
        std::string line = name + ": " + value;
        if (value.empty()) line = name + ";";  // curl's way of sending an empty header
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    // Poll gets only the easy handle back from curl; the id stored in it leads to the entry in
    // transfers_.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (curl_multi_add_handle(M(multi_), e) != CURLM_OK) {
        HttpResult r;
        r.state = HttpClientState::Error;
        r.exception = "curl_multi_add_handle failed";
        ready_.emplace_back(std::move(t->onDone), std::move(r));
        return id;
    }
    transfers_.emplace(id, std::move(t));
    return id;
}

// An unknown or already finished id is ignored. When called from a completion callback, the
// aborted result waits for the following Poll.
void CurlHttpClient::Abort(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    HttpResult r;
    r.state = HttpClientState::Aborted;
    r.exception = "Request aborted";
    Finish(id, std::move(r));
}

// Takes the handle out of the multi and rescues onDone before the erase destroys the Transfer.
// References into the Transfer are dead afterwards, so callers move what they need into the result
// first.
void CurlHttpClient::Finish(std::uint64_t id, HttpResult result) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(M(multi_), it->second->easy);
    ready_.emplace_back(std::move(it->second->onDone), std::move(result));
    transfers_.erase(it);
}

void CurlHttpClient::Poll() {
    int running = 0;
    curl_multi_perform(M(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(M(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto id = static_cast<std::uint64_t>(reinterpret_cast<uintptr_t>(priv));
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        HttpResult r;
        // Copied now because the message is no longer valid once Finish removes the handle.
        CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            r.state = HttpClientState::Finished;
            r.statusCode = static_cast<int>(status);
            r.statusMessage = std::move(t.statusMessage);
            r.body = std::move(t.body);
        } else {
            std::string detail = t.error[0] ? t.error : "";
            r.exception =
                std::string(curl_easy_strerror(code)) + (detail.empty() ? "" : ": " + detail);
            // A declared length over the cap gives the first code. Without a declared length
            // WriteBody stops the transfer, and tooLarge tells that from other write errors.
            if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && t.tooLarge)) {
                r.exception = "answer larger than " + std::to_string(t.maxBody) + " bytes";
                r.state = HttpClientState::Error;
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                curl_off_t connected = 0;
                curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
                // A connect time of zero means no connection was made before the time ran out;
                // otherwise the server was reached but the answer did not complete in time.
                r.state = connected == 0 ? HttpClientState::ConnectionTimedOut
                                         : HttpClientState::TimedOut;
            } else {
                r.state = HttpClientState::Error;
            }
        }
        Finish(id, std::move(r));
    }
    // Callbacks may send again; they see a consistent client.
    auto ready = std::move(ready_);
    // A moved-from vector has no promised content, so it is emptied explicitly. Results queued by
    // the callbacks below gather here for the next Poll and do not disturb the loop.
    ready_.clear();
    for (auto& [cb, result] : ready) {
        if (cb) cb(result);
    }
}

void CurlHttpClient::Wait(int maxMilliseconds) {
    // Queued results are unknown to curl, so waiting on its sockets would only delay them. This
    // call delivers nothing itself; a Poll must follow.
    if (!ready_.empty() || maxMilliseconds <= 0) return;
    curl_multi_poll(M(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

}  // namespace platform
