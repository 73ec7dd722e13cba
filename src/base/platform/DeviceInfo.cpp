/*
 * Collects what the running Linux system says about itself and turns its locale into a language
 * name. FromSystem asks the kernel, the DMI files and the environment in turn, with a fallback for
 * each, and passes the locale it found to LanguageName.
 */
#include "base/platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace platform {

std::string DeviceInfo::LanguageName(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
        return "English";
    // "de_DE.UTF-8" gives the language "de" and the region "DE". Without a dot or @ the region's
    // length is huge, and substr stops at the end of the text.
    std::string lang = locale.substr(0, locale.find_first_of("_.@"));
    std::string region;
    if (auto u = locale.find('_'); u != std::string::npos)
        region = locale.substr(u + 1, locale.find_first_of(".@", u) - u - 1);
    // Chinese is the one language split by region: "zh_TW" is traditional, while "zh_CN" and a
    // bare "zh" are simplified.
    if (lang == "zh") {
        return (region == "TW" || region == "HK" || region == "MO") ? "ChineseTraditional"
                                                                    : "ChineseSimplified";
    }
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},    {"eu", "Basque"},    {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},   {"cs", "Czech"},     {"da", "Danish"},
        {"nl", "Dutch"},      {"en", "English"},   {"et", "Estonian"},  {"fo", "Faroese"},
        {"fi", "Finnish"},    {"fr", "French"},    {"de", "German"},    {"el", "Greek"},
        {"he", "Hebrew"},     {"hu", "Hungarian"}, {"is", "Icelandic"}, {"id", "Indonesian"},
        {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},    {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"no", "Norwegian"}, {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},   {"sh", "SerboCroatian"},
        {"sk", "Slovak"},     {"sl", "Slovenian"}, {"es", "Spanish"},   {"sv", "Swedish"},
        {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
        {"hi", "Hindi"}};
    auto it = names.find(lang);
    return it == names.end() ? "Unknown" : it->second;
}

DeviceInfo DeviceInfo::FromSystem() {
    DeviceInfo d;
    d.appVersion = PIPFOLD_APP_VERSION;
    d.engineVersion = std::string("pipfold-engine ") + PIPFOLD_APP_VERSION;
    d.platformName = "Linux";
    utsname u{};
    if (uname(&u) == 0) {
        d.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
    } else {
        d.operatingSystem = "Linux";
    }
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::getline(product, d.deviceModel);
    // A file that is absent or unreadable leaves the string empty, as does a blank first line.
    if (d.deviceModel.empty()) d.deviceModel = "Desktop";
    const char* lang = nullptr;
    // POSIX precedence: the first variable that is set and not empty wins, so an empty LC_ALL does
    // not hide LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        lang = std::getenv(var);
        if (lang && *lang) break;
    }
    d.locale = lang ? lang : "";
    d.systemLanguage = LanguageName(d.locale);
    return d;
}

}  // namespace platform
