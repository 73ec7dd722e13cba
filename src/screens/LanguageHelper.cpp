/*
 * Reads key=text lines into one table shared by the whole program and answers lookups from it.
 * SetLanguage has to run before the first lookup, or callers get only their own defaults.
 */
#include "screens/LanguageHelper.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace pipfold {

std::map<std::string, std::string>& LanguageHelper::Table() {
    // Built on first use, so it is ready however early a caller asks.
    static std::map<std::string, std::string> table;
    return table;
}

void LanguageHelper::SetLanguage(const std::string& lanStr) {
    Table().clear();
    auto text = engine::Resources::LoadText("Lang/" + lanStr);
    // The name test avoids trying the English file a second time.
    if (!text && lanStr != "English") text = engine::Resources::LoadText("Lang/English");
    if (!text) {
        engine::Log::Warning("no language file for \"" + lanStr +
                             "\" nor English; interface texts use their fallbacks");
        return;
    }
    Table() = Parse(*text);
}

std::string LanguageHelper::GetString(const std::string& name, const std::string& defaultValue) {
    auto it = Table().find(name);
    return it == Table().end() ? defaultValue : it->second;
}

std::map<std::string, std::string> LanguageHelper::Parse(std::string_view text) {
    std::map<std::string, std::string> pairs;
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != '\r') clean += c;
    }
    // The views below point into clean, which must stay unchanged during the loop; keys and texts
    // are copied out as strings.
    std::string_view rest = clean;
    while (true) {
        auto lf = rest.find('\n');
        // On the last line lf is npos, and substr then takes all that remains.
        std::string_view line = rest.substr(0, lf);
        auto eq = line.find('=');
        if (eq != std::string_view::npos) {
            std::string_view value = line.substr(eq + 1);
            // Cuts at a second "=": "a=b=c" stores "b" under "a", and "a=" stores an empty text.
            value = value.substr(0, value.find('='));
            pairs[std::string(line.substr(0, eq))] = std::string(value);
        }
        if (lf == std::string_view::npos) break;
        rest.remove_prefix(lf + 1);
    }
    return pairs;
}

}  // namespace pipfold
