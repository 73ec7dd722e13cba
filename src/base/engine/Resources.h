#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class GameObject;

// Resources by name: factories that build a fresh object tree ("Dice", "effe", …).
// A factory returns the root it built; the engine wakes the tree once the
// factory returns. Instantiate through Object::Instantiate.
class Resources {
  public:
    static void Register(const std::string& name, std::function<GameObject*()> factory);
    [[nodiscard]] static bool Has(const std::string& name);

    // The text resource at `path` ("Lang/English" reads Lang/English.txt in the
    // assets folder); nothing when the file is missing or unreadable.
    [[nodiscard]] static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace engine
