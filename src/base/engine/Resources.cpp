#include "base/engine/Resources.h"

#include <fstream>
#include <sstream>

#include "base/engine/Engine.h"
#include "base/engine/Paths.h"

namespace engine {

void Resources::Register(const std::string& name, std::function<GameObject*()> factory) {
    Engine::Current().RegisterResource(name, std::move(factory));
}

bool Resources::Has(const std::string& name) {
    return Engine::Current().HasResource(name);
}

}  // namespace engine

namespace engine {

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // Resource paths are the game's own names; refuse anything that climbs out of the folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) {
        return std::nullopt;
    }
    std::ifstream in(Paths::AssetsDir() + "/" + path + ".txt", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace engine
