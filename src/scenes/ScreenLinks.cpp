/*
 * Resolves each link against the loaded configuration, where a missing key and an empty value
 * count alike as left out.
 */
#include "scenes/ScreenLinks.h"

#include "base/engine/Log.h"
#include "base/util/GameConfig.h"

namespace pipfold {

ScreenLinks ScreenLinks::Read() {
    ScreenLinks l;
    GameConfigLoadResult loaded = GameConfig::Load();
    if (!loaded.config) {
        engine::Log::Warning("screens: " + loaded.error + "; the links stay closed");
        return l;
    }
    const GameConfig& c = *loaded.config;
    auto link = [&](const char* key, const std::string& fallback) {
        auto it = c.links.find(key);
        return it != c.links.end() && !it->second.empty() ? it->second : fallback;
    };
    // facebook is resolved first because its result is the fallback for the three social links
    // below; if it is empty, they can end up empty too.
    l.facebook = link("facebook", "");
    l.rate = link("rate", "");
    l.instagram = link("instagram", l.facebook);
    l.twitter = link("twitter", l.facebook);
    l.moreGame = link("moreGame", l.facebook);
    l.contact = link("contact", c.serverEmail.empty() ? "" : "mailto:" + c.serverEmail);
    return l;
}

}  // namespace pipfold
