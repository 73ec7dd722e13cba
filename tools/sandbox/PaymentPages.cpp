#include "PaymentPages.h"

#include "OrderStore.h"

#include <base/engine/Log.h>
#include <httplib.h>

namespace pipfold::sandbox {

namespace {

// Escapes the title but inserts body as markup, so callers must escape each outside value they put
// into body.
std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           PaymentPages::HtmlEscape(title) +
           "</title><style>body{font-family:sans-serif;margin:2em;text-align:center}"
           "button{font-size:1.4em;margin:.5em;padding:.5em 2em}</style></head><body>" +
           body + "</body></html>\n";
}

void NotFound(httplib::Response& res) {
    res.status = 404;
    res.set_content(Page("Unknown order", "<h1>Unknown order</h1>"), "text/html; charset=utf-8");
}

void Refused(httplib::Response& res, const std::string& why) {
    res.status = 403;
    res.set_content(Page("Refused", "<h1>Refused</h1><p>" + PaymentPages::HtmlEscape(why) + "</p>"),
                    "text/html; charset=utf-8");
}

}  // namespace

// Only defines all(), which marks the element with the id "pay". That is the Pay button of the
// order page below, so the id must stay the same in both.
const std::string& PaymentPages::HelperScript() {
    static const std::string script =
        "function all(){var b=document.getElementById('pay');"
        "if(b){b.setAttribute('data-helper','ready');}}";
    return script;
}

std::string PaymentPages::HtmlEscape(const std::string& text) {
    std::string out;
    // One pass over the input, so the "&" of an added entity is not escaped again: a<b&c becomes
    // a&lt;b&amp;c. Both kinds of quote are covered, which lets the result stand inside an
    // attribute.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The order handlers capture this, so the PaymentPages object must outlive the server's use of
// them.
void PaymentPages::Register(httplib::Server& server) {
    // Registered before the order page, which would otherwise take "return" for an order.
    server.Get(R"(/checkout/return/(paid|cancelled))",
               [](const httplib::Request& req, httplib::Response& res) {
                   // Depends on the path alone and changes no order.
                   const bool paid = req.matches[1] == "paid";
                   res.set_content(Page(paid ? "Payment complete" : "Payment cancelled",
                                        std::string("<h1>") +
                                            (paid ? "Payment complete" : "Payment cancelled") +
                                            "</h1><p>You can return to the game.</p>"),
                                   "text/html; charset=utf-8");
               });

    server.Get(R"(/checkout/([A-Za-z0-9_-]{1,64}))", [this](const httplib::Request& req,
                                                            httplib::Response& res) {
        if (auto why = access_.RefusePage(req)) return Refused(res, *why);
        auto order = context_.orders().Find(req.matches[1]);
        if (!order) return NotFound(res);
        // Only the first visit moves the order; a reload finds it in paying and shows the same
        // forms again.
        if (order->status == kCreat) {
            auto change =
                context_.orders().ChangeStatus(order->orderNo, {kCreat}, kPaying, context_.Now());
            if (!change) return NotFound(res);
            // Takes the state from the store's answer, not kPaying outright: if another request
            // cancelled the order since Find, this is 9 and the page says it is closed.
            order->status = change->status;
        }
        const std::string action = "/checkout/" + HtmlEscape(order->orderNo);
        std::string body = "<h1>Pipfold sandbox payment</h1><p>Order " +
                           HtmlEscape(order->orderNo) + "</p><p>" + HtmlEscape(order->amount) +
                           " " + HtmlEscape(order->currency) + " by " + HtmlEscape(order->channel) +
                           "</p>";
        if (order->status == kPaying) {
            // The token is made for this order number, and the post handler checks it against the
            // number in its path. Both forms need it.
            const std::string token = "<input type=\"hidden\" name=\"" +
                                      std::string(LocalAccess::kFormTokenField) + "\" value=\"" +
                                      access_.FormToken(order->orderNo) + "\">";
            body += "<form method=\"post\" action=\"" + action + "/pay\">" + token +
                    "<button id=\"pay\" type=\"submit\">Pay</button></form>"
                    "<form method=\"post\" action=\"" +
                    action + "/cancel\">" + token +
                    "<button id=\"cancel\" type=\"submit\">Cancel</button></form>";
        } else {
            body += "<p>This order is closed.</p>";
        }
        res.set_content(Page("Pipfold sandbox payment", body), "text/html; charset=utf-8");
    });

    server.Post(R"(/checkout/([A-Za-z0-9_-]{1,64})/(pay|cancel))",
                [this](const httplib::Request& req, httplib::Response& res) {
                    const std::string orderNo = req.matches[1];
                    if (auto why = access_.RefusePage(req)) return Refused(res, *why);
                    if (!context_.orders().Find(orderNo)) return NotFound(res);
                    // The last check before the order may change; nothing is written for a request
                    // refused up to here.
                    if (auto why = access_.RefusePageAction(req, orderNo)) {
                        return Refused(res, *why);
                    }
                    const bool pay = req.matches[2] == "pay";
                    // Only an open order changes; a closed one lands on the page of its state.
                    auto change = context_.orders().ChangeStatus(
                        orderNo, {kCreat, kPaying}, pay ? kPaySuccess : kPayCancel, context_.Now());
                    if (!change) return NotFound(res);
                    if (change->changed) {
                        engine::Log::Info("sandbox page: order " + orderNo +
                                          (pay ? " paid" : " cancelled"));
                    }
                    // Any state other than paid, including a failed order, leads to the cancelled
                    // page.
                    const char* marker = change->status == kPaySuccess
                                             ? SandboxContext::kPaidMarker
                                             : SandboxContext::kCancelledMarker;
                    // 303 makes the browser fetch the target with GET, so reloading the closing
                    // page does not post the form again. The route pattern admits only letters,
                    // digits, "_" and "-", so the number needs no encoding.
                    res.set_redirect(context_.BaseUrl(req) + marker + "?order_no=" + orderNo, 303);
                });
}

}  // namespace pipfold::sandbox
