/*
 * Carries HTTP sends from C++ to the page's fetch and brings their outcomes back to the callers'
 * callbacks. Send packs the request into flat buffers and starts a script, which later reports one
 * outcome through pipfold_fetch_done; that finds the client by its integer handle and passes the
 * result to Done. Done and Abort both move the callback from inFlight_ to ready_, so whichever
 * comes first decides the result. Callbacks run from Poll alone, so the owner has to keep calling
 * it.
 */
#include "base/platform/web/FetchHttpClient.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {

// Live clients by handle. The script holds the handle instead of a pointer, so an outcome that
// arrives after its client was destroyed finds no entry and is dropped.
std::map<int, FetchHttpClient*>& Clients() {
    static std::map<int, FetchHttpClient*> clients;
    return clients;
}

// Starts one send. `headers` is "name\nvalue\n" pairs. The script calls
// pipfold_fetch_done with the outcome: state (HttpClientState), status,
// reason, body and the failure's text, in memory it allocated for the call.
// clang-format off
// With `multipart` set, `body` holds the form's fields (each a 4-byte name
// length, the name, a 4-byte value length, the value and a byte telling raw
// bytes), and the browser writes the multipart body, as curl does on the desktop.
EM_JS(void, pipfold_fetch_start, (int client, double id, const char* method, const char* url,
                                  const char* headers, const char* body, int bodyLength,
                                  int multipart, int timeoutMs, double maxBody), {
    var utf8 = function(ptr) { return UTF8ToString(ptr); };
    var lines = utf8(headers).split('\n');
    var h = new Headers();
    var badHeader = null;
    for (var i = 0; i + 1 < lines.length; i += 2) {
        // A refused header is remembered and thrown later, inside the try around fetch, so that it
        // ends as a failed send like any other.
        try { h.append(lines[i], lines[i + 1]); } catch (e) { badHeader = e; }
    }
    var m = utf8(method);
    var init = {method: m, headers: h, redirect: 'manual', credentials: 'same-origin', cache: 'no-store'};
    if (m === 'POST' && !multipart) init.body = HEAPU8.slice(body, body + bodyLength);
    if (m === 'POST' && multipart) {
        var form = new FormData();
        var view = new DataView(HEAPU8.buffer, body, bodyLength);
        var dec = new TextDecoder();
        for (var at = 0; at < bodyLength;) {
            // The `true` asks for little-endian, which must match the byte order Send writes.
            var nameLength = view.getUint32(at, true); at += 4;
            var name = dec.decode(HEAPU8.slice(body + at, body + at + nameLength)); at += nameLength;
            var valueLength = view.getUint32(at, true); at += 4;
            var value = HEAPU8.slice(body + at, body + at + valueLength); at += valueLength;
            var raw = HEAPU8[body + at]; at += 1;
            if (raw) form.append(name, new Blob([value], {type: 'application/octet-stream'}), name + '.dat');
            else form.append(name, dec.decode(value));
        }
        // No Content-Type is set for a form here: the browser adds one with the boundary it
        // picked.
        init.body = form;
    }
    var controller = new AbortController();
    init.signal = controller.signal;
    var done = false;
    var timedOut = false;
    var timer = setTimeout(function() { timedOut = true; controller.abort(); }, timeoutMs);
    var reg = Module.pipfoldFetches || (Module.pipfoldFetches = {});
    reg[id] = controller;
    var put = function(bytes) {
        // One byte more than the data, for the closing zero the C side needs to read reason and
        // error as strings. It also means an empty array still gets a real block.
        var p = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, p);
        HEAPU8[p + bytes.length] = 0;
        return p;
    };
    var finish = function(state, status, reason, bytes, error) {
        // The first outcome wins. Aborting after an oversized answer, for example, can make a
        // pending read fail too, and that second report stops here.
        if (done) return;
        done = true;
        clearTimeout(timer);
        delete reg[id];
        var enc = new TextEncoder();
        var r = put(enc.encode(reason));
        var b = put(bytes);
        var e = put(enc.encode(error));
        // The call is synchronous and the C++ side copies all three buffers, so they can be freed
        // straight after it.
        _pipfold_fetch_done(client, id, state, status, r, b, bytes.length, e);
        _free(r); _free(b); _free(e);
    };
    var none = new Uint8Array(0);
    var sent;
    try {
        if (badHeader) throw badHeader;
        sent = fetch(utf8(url), init);
    } catch (e) {
        // A header the browser refuses, an address it cannot read: a failed send.
        fail(e);
        return;
    }
    sent.then(function(response) {
        // With redirect set to 'manual' the browser hides the answer behind the type
        // 'opaqueredirect' with status 0, so the status alone would not reveal it. A 304 is no
        // redirect and passes through.
        if (response.type === 'opaqueredirect' ||
            (response.status >= 300 && response.status < 400 && response.status !== 304)) {
            finish(4, 0, "", none, 'the server answered with a redirect, which is not followed');
            return;
        }
        var chunks = [];
        var size = 0;
        var reader = response.body ? response.body.getReader() : null;
        // Reads one chunk per call and calls itself again from the promise's callback until the
        // stream ends, then joins the chunks in order into one array.
        var pump = function() {
            if (!reader) { finish(3, response.status, response.statusText, none, ""); return; }
            reader.read().then(function(part) {
                if (part.done) {
                    var all = new Uint8Array(size);
                    var at = 0;
                    chunks.forEach(function(c) { all.set(c, at); at += c.length; });
                    finish(3, response.status, response.statusText, all, "");
                    return;
                }
                size += part.value.length;
                // Checked before the chunk is kept. With a cap of 10 bytes, chunks of 6 and 4
                // pass, while 6 and 5 make 11 and fail.
                if (size > maxBody) {
                    // Finishing before the abort keeps this message; the other way round could
                    // report 'Request aborted'.
                    finish(4, 0, "", none, 'answer larger than ' + maxBody + ' bytes');
                    controller.abort();
                    return;
                }
                chunks.push(part.value);
                pump();
            }, fail);
        };
        pump();
    }, fail);
    function fail(err) {
        // The timer aborts the same controller, so the time-out must be tested before the plain
        // abort.
        if (timedOut) finish(7, 0, "", none, 'Operation timed out after ' + timeoutMs + ' milliseconds');
        else if (controller.signal.aborted) finish(5, 0, "", none, 'Request aborted');
        else finish(4, 0, "", none, String(err && err.message ? err.message : err));
    }
});

EM_JS(void, pipfold_fetch_abort, (double id), {
    var reg = Module.pipfoldFetches || {};
    if (reg[id]) reg[id].abort();
});
// clang-format on

}  // namespace

std::shared_ptr<HttpClient> MakeSystemHttpClient() {
    return std::make_shared<FetchHttpClient>();
}

FetchHttpClient::FetchHttpClient() {
    static int next = 1;
    handle_ = next++;
    Clients()[handle_] = this;
}

// Drops the callbacks still waiting, in flight or queued, without calling them. The fetches are
// aborted so that they do not run on for nobody.
FetchHttpClient::~FetchHttpClient() {
    for (const auto& [id, cb] : inFlight_) pipfold_fetch_abort(static_cast<double>(id));
    Clients().erase(handle_);
}

// Returns the id that Abort takes. The request is a copy, so a header can be added to it. A raw
// body wins over form fields, and a GET sends neither.
std::uint64_t FetchHttpClient::Send(HttpRequestSpec request, HttpCallback onDone) {
    std::uint64_t id = nextId_++;
    std::string body;
    bool multipart = false;
    if (request.method == HttpMethod::Post) {
        if (request.rawBody) {
            body = *request.rawBody;
        } else if (NeedsMultipart(request.formFields)) {
            multipart = true;
            // Writes a length, lowest byte first, then the text: 300 characters (0x12C) give the
            // bytes 2C 01 00 00 before them.
            auto put = [&body](const std::string& text) {
                auto n = static_cast<std::uint32_t>(text.size());
                for (int i = 0; i < 4; ++i)
                    body.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
                body += text;
            };
            for (const auto& f : request.formFields) {
                put(f.name);
                put(f.value);
                body.push_back(f.isBinary ? 1 : 0);
            }
        } else {
            body = EncodeUrlEncodedForm(request.formFields);
            if (!request.FindHeader("Content-Type"))
                request.SetHeader("Content-Type", "application/x-www-form-urlencoded");
        }
    }
    std::string headers;
    for (const auto& [name, value] : request.headers) headers += name + "\n" + value + "\n";
    // Must come before the script starts: a refused header or address calls Done while
    // pipfold_fetch_start is still running, and Done ignores an id it does not find.
    inFlight_.emplace(id, std::move(onDone));
    // Zero or a negative time-out becomes one second: max(1, 0) * 1000 = 1000.
    int timeoutMs = std::max(1, request.timeoutSeconds) * 1000;
    // The script copies the strings and the body before it returns, so these locals may end with
    // Send.
    pipfold_fetch_start(handle_, static_cast<double>(id),
                        request.method == HttpMethod::Post ? "POST" : "GET", request.url.c_str(),
                        headers.c_str(), body.data(), static_cast<int>(body.size()),
                        multipart ? 1 : 0, timeoutMs, static_cast<double>(request.maxBodyBytes));
    return id;
}

// Queues the aborted result itself, so the caller hears of it on the next Poll without waiting for
// the browser. An id that is unknown or already completed is ignored.
void FetchHttpClient::Abort(std::uint64_t id) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) return;
    HttpResult r;
    r.state = HttpClientState::Aborted;
    r.exception = "Request aborted";
    ready_.emplace_back(std::move(it->second), std::move(r));
    inFlight_.erase(it);
    pipfold_fetch_abort(static_cast<double>(id));
}

void FetchHttpClient::Done(std::uint64_t id, HttpResult result) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) return;  // aborted: its completion is already queued
    ready_.emplace_back(std::move(it->second), std::move(result));
    inFlight_.erase(it);
}

// Takes the whole queue first, so a completion added by a callback, such as one that calls Abort,
// waits for the next Poll.
void FetchHttpClient::Poll() {
    // Callbacks may send again; they see a consistent client.
    auto ready = std::move(ready_);
    ready_.clear();
    for (auto& [cb, result] : ready) {
        if (cb) cb(result);
    }
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void pipfold_fetch_done(int client, double id, int state,
                                                        int status, const char* reason,
                                                        const char* body, int bodyLength,
                                                        const char* error) {
    auto it = platform::Clients().find(client);
    if (it == platform::Clients().end()) return;
    platform::HttpResult r;
    // The numbers the script passes to finish are HttpClientState values, so a change to that enum
    // has to be made in the script as well.
    r.state = static_cast<platform::HttpClientState>(state);
    r.statusCode = status;
    r.statusMessage = reason;
    // Copied by length, since a body may hold zero bytes.
    r.body.assign(body, static_cast<std::size_t>(bodyLength));
    if (r.state != platform::HttpClientState::Finished) r.exception = error;
    it->second->Done(static_cast<std::uint64_t>(id), std::move(r));
}
