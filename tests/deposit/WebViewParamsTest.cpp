// The charge page's record: which addresses end it and which helper script a
// loaded address gets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/util/HelperFuncs.h"
#include "ui/deposit/routes/WebViewParams.h"

namespace {

using pipfold::HelperFuncs;
using pipfold::WebViewParams;
using pipfold::NetWork::JavaScript;

// Keeps nullopt and an empty list apart, since the record can hold either and both are tested.
WebViewParams WithMarkers(std::optional<std::vector<std::string>> markers) {
    WebViewParams p;
    p.sub_string = std::move(markers);
    return p;
}

// Matching is a case-sensitive substring search over the list, and one hit is enough. No address,
// no list and an empty list each leave the charge open.
TEST(WebViewParams, AnAddressEndsTheChargeWhenItHoldsAMarkerInTheSameCase) {
    const std::vector<std::string> markers{"/checkout/return/paid", "/return/cancelled"};
    struct Case {
        const char* url;
        std::optional<std::vector<std::string>> markers;
        bool ends;
    };
    // The second marker starts in the middle of the path, so the cancelled address shows that a
    // marker needn't begin at /checkout. In the last row the empty marker is passed over and
    // "paid" still matches, so one blank entry doesn't disable the rest.
    const Case cases[] = {
        {"http://127.0.0.1:8787/checkout/return/paid?order_no=A", markers, true},
        {"http://127.0.0.1:8787/checkout/return/cancelled?order_no=A", markers, true},
        {"http://127.0.0.1:8787/checkout/A", markers, false},
        {"http://127.0.0.1:8787/Checkout/Return/Paid?order_no=A", markers, false},
        {"", markers, false},
        {"http://127.0.0.1:8787/checkout/return/paid", std::nullopt, false},
        {"http://127.0.0.1:8787/checkout/return/paid", std::vector<std::string>{}, false},
        // An empty marker ends nothing, or every first page would end the charge.
        {"http://127.0.0.1:8787/checkout/A", std::vector<std::string>{""}, false},
        {"http://127.0.0.1:8787/checkout/return/paid", std::vector<std::string>{"", "paid"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithMarkers(c.markers).CheckChargeEnd(c.url), c.ends) << c.url;
    }
}

// List order decides, not the length of the match: /checkout/A holds both of the first two
// fragments and gets first(), though the second fragment is longer. An address that matches
// nothing, or differs in case, gets an empty script.
TEST(WebViewParams, TheFirstScriptWhoseFragmentTheAddressHoldsIsChosen) {
    WebViewParams p;
    p.javascripts = std::vector<JavaScript>{
        {"/checkout/", "function all(){first();}"},
        {"/checkout/A", "function all(){second();}"},
        {"/other/", "function all(){other();}"},
    };
    struct Case {
        const char* url;
        const char* script;
    };
    const Case cases[] = {
        {"http://h/checkout/A", "function all(){first();}"},
        {"http://h/other/B", "function all(){other();}"},
        {"http://h/CHECKOUT/A", ""},
        {"http://h/nothing", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(p.CheckEvaluateJavaScript(c.url), c.script) << c.url;
    // A record without a script list answers with an empty string too, so callers need no check
    // for the list.
    EXPECT_EQ(WebViewParams{}.CheckEvaluateJavaScript("http://h/checkout/A"), "");
}

TEST(WebViewParams, ScriptsAreDecodedOnceAndListedForTheDevelopmentPanel) {
    WebViewParams p;
    p.javascripts = std::vector<JavaScript>{
        {"/checkout/", HelperFuncs::StringToBase64String("function all(){a();}")},
        {"/pay/", HelperFuncs::StringToBase64String("function all(){b();}")},
    };
    // Decoding replaces each script in place and leaves the fragments alone, as those are plain
    // text from the start.
    p.DeBase64JS();
    // Stops the test here on a wrong size, because the next lines index both entries.
    ASSERT_EQ(p.javascripts->size(), 2u);
    EXPECT_EQ((*p.javascripts)[0].script, "function all(){a();}");
    EXPECT_EQ((*p.javascripts)[1].script, "function all(){b();}");
    // The listing keeps list order and ends each entry with a newline. It shows the decoded text,
    // so it has to be read after DeBase64JS.
    EXPECT_EQ(p.JavaScriptsToString(),
              " <size=36><color=#ff0000ff>sub_string=/checkout/</color></size>\n"
              "script=function all(){a();}\n"
              " <size=36><color=#ff0000ff>sub_string=/pay/</color></size>\n"
              "script=function all(){b();}\n");

    // With no list, decoding must not create an empty one, and the listing is empty.
    WebViewParams none;
    none.DeBase64JS();
    EXPECT_FALSE(none.javascripts.has_value());
    EXPECT_EQ(none.JavaScriptsToString(), "");
}

}  // namespace
