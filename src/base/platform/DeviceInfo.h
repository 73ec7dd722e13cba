#pragma once

#include <string>

namespace platform {

// Facts about the device and the build that requests and support mails carry.
struct DeviceInfo {
    std::string appVersion;
    std::string deviceModel;
    std::string operatingSystem;
    // The system language as the engine's language list spells it: one word
    // ("English", "ChineseSimplified", "Unknown").
    std::string systemLanguage;
    // The POSIX locale the language came from ("de_DE.UTF-8"; "" when none is set).
    std::string locale;
    // The running platform ("Android" on the phone build).
    std::string platformName;
    std::string engineVersion;

    // What this desktop reports: uname, the DMI product name, $LANG.
    [[nodiscard]] static DeviceInfo FromSystem();
    // The language name for a POSIX locale name such as "de_DE.UTF-8".
    [[nodiscard]] static std::string LanguageName(const std::string& locale);
};

}  // namespace platform
