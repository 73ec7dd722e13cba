// The support mail of the deposit panel's contact button and of the stand-alone one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StoreScene.h"
#include "base/engine/GameObject.h"
#include "base/engine/ui/Button.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/Services.h"
#include "ui/deposit/ContactUsUI.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/store/iap/IAP.h"

namespace {

using pipfold::test::Harness;
using pipfold::test::StoreScene;

// Turns each %XX back into its byte, so "%0AID" becomes a newline and "ID". A percent sign without
// two characters after it is copied as it stands; two that are not hex digits make stoi throw.
std::string Decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Together with the loop's own step this passes all three characters of the escape.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of `key` in the address's query, decoded.
std::string Field(const std::string& url, const std::string& key) {
    auto at = url.find(key + "=");
    if (at == std::string::npos) return "<absent>";
    at += key.size() + 1;
    // The value is cut out before it is decoded, so an escaped "&" inside it does not end it. For
    // the last field find gives npos, and substr stops at the end of the text.
    return Decoded(url.substr(at, url.find('&', at) - at));
}

TEST(SupportMailTest, BothContactButtonsOpenOneEscapedMailWithTheDetails) {
    // Only the way to the press and what it hides differ; the mail itself is checked by the same
    // lines for both.
    struct Sender {
        const char* name;
        std::function<void(StoreScene&)> press;
        const char* hidden;  // what the press hides; null: nothing
    };
    const Sender senders[] = {
        {"the deposit panel's button",
         [](StoreScene& s) {
             pipfold::PanelRoutes::Get().showDeposit(pipfold::CompleteProject::IAP::CommodityFor(
                 pipfold::CompleteProject::IAP::kProductI4000CoinsInAndroid));
             s.h.Step();
             s.Tap("DepositInfoUI/No_Main/Contact/Button");
         },
         nullptr},
        {"a stand-alone button",
         [](StoreScene& s) {
             // The button gets a parent because the press is expected to hide that parent.
             engine::GameObject* help = engine::GameObject::Create("Help");
             engine::GameObject* go = engine::GameObject::Create("ContactUs", help->transform());
             auto* b = go->AddComponent<engine::Button>();
             // Added before the component, this listener stands for an action set in the scene; it
             // must not run when the button is pressed.
             b->onClick.AddListener([] { FAIL() << "a scene action of the button ran"; });
             go->AddComponent<pipfold::ContactUsUI>();
             s.h.Step();
             b->OnPointerClick();
         },
         "Help"},
    };
    for (const Sender& sender : senders) {
        SCOPED_TRACE(sender.name);
        // A new harness and scene for each sender, so the single opened address can only come from
        // this press.
        Harness h;
        StoreScene scene(h);
        sender.press(scene);
        ASSERT_EQ(scene.opener->opened.size(), 1u);
        const std::string& url = scene.opener->opened[0];
        EXPECT_EQ(url.find_first_of(" \n"), std::string::npos) << "escaped: " << url;
        const auto* hub = pipfold::FunctionDefine::Instance();
        ASSERT_NE(hub, nullptr);
        // The address part is compared unescaped and must stand at the very start.
        EXPECT_EQ(url.rfind("mailto:" + hub->serverEmail + "?", 0), 0u) << url;
        EXPECT_EQ(Field(url, "subject"), "Contact us");
        const auto& d = platform::Services::Device();
        // The whole body is compared after decoding, so the order of the lines, the rule of 30
        // hyphens and the final newline all count.
        EXPECT_EQ(Field(url, "body"), "ID:" + std::to_string(hub->userId) +
                                          "\nVersion:" + d.appVersion + "\nModel:" + d.deviceModel +
                                          "\n" + d.operatingSystem + "\n" + std::string(30, '-') +
                                          "\nPlease tell us how can we help you:\n");
        if (sender.hidden) {
            EXPECT_FALSE(scene.Visible(sender.hidden));
        }
    }
}

}  // namespace
