/*
 * Prepares the share picture on waking and builds the support mail. Awake sets imagePath and then
 * calls Copy2SDpath, which reads it, so that order matters. SendEmail opens the address from
 * SupportMailAddress, which fills the device details into the body template and escapes the whole
 * mailto URI in one pass.
 */
#include "ui/social/ShareManager.h"

#include <cctype>
#include <filesystem>
#include <string_view>

#include "base/engine/Log.h"
#include "base/engine/Paths.h"
#include "base/engine/ui/PngEncoder.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/Services.h"
#include "base/platform/UrlOpener.h"
#include "base/util/HelperFuncs.h"
#include "core/text/LanguageHelper.h"

namespace pipfold {

namespace {

constexpr const char* kSupportEmailBody =
    "{0}\n------------------------------\nPlease tell us how can we help you:\n";

// Leaves what may stand in a URI (its delimiters too, so "?", "&" and "=" keep
// their meaning) and valid escapes; everything else goes out as %XX of its bytes.
std::string EscapeUriString(const std::string& text) {
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    static constexpr std::string_view kAllowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "%" passes only with two hex digits after it: "%41" stays as it is, while the sign in
        // "50% off" becomes "%25".
        const bool validEscape =
            c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2]);
        if (validEscape || kAllowed.find(c) != std::string_view::npos) {
            out += c;
            continue;
        }
        // Unsigned, so that bytes above 0x7F give a table index from 0 to 15. A space (0x20)
        // becomes "%20", and "é" in UTF-8 becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

std::string ReplaceFirst(std::string text, const std::string& mark, const std::string& value) {
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

const std::string ShareManager::title = "Play Tumblecrest with me";

void ShareManager::Awake() {
    SceneInstance::Awake();
    imagePath = engine::Paths::CacheDir() + "/share.png";
    Copy2SDpath();
}

void ShareManager::Copy2SDpath() {
    std::error_code ec;
    // A file already there is kept, whatever it holds. With ec given, a failed check does not
    // throw but returns false, and the write is tried.
    if (std::filesystem::exists(imagePath, ec)) return;
    const auto* picture = engine::SpriteLibrary::Instance().Get("xuanchuantu3");
    if (!picture) return;  // no picture resource: no share picture
    engine::PngEncoder::Write(picture->pixmap, imagePath);
}

void ShareManager::ShareNative() {
    engine::Log::Info("share: sharing is not offered on this platform");
    (void)LanguageHelper::GetString("share_title", "");
}

}  // namespace pipfold

namespace pipfold {

std::string ShareManager::SupportMailAddress() {
    const auto& device = platform::Services::Device();
    const std::string details = "ID:" + std::to_string(HelperFuncs::GetUserId()) +
                                "\nVersion:" + device.appVersion + "\nModel:" + device.deviceModel +
                                "\n" + device.operatingSystem;
    const std::string body = ReplaceFirst(kSupportEmailBody, "{0}", details);
    const auto* hub = FunctionDefine::Instance();
    // Without a hub the address is empty, and the URI begins "mailto:?subject=" with no recipient.
    const std::string address = hub ? hub->serverEmail : std::string();
    // Escaping here turns the space in the subject into "%20" and the body's line breaks into
    // "%0A".
    return EscapeUriString("mailto:" + address + "?subject=Contact us&body=" + body);
}

void ShareManager::SendEmail() {
    platform::UrlOpener::Current().Open(SupportMailAddress());
}

}  // namespace pipfold
