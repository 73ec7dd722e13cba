#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "base/engine/ui/Pixmap.h"

namespace engine {

// The pictures sprites name, painted by our own code. A painter runs the
// first time its picture is asked for, so start-up only pays for what is
// drawn. Pictures are process-wide (not scene state); the built-in ones are
// there from the start and game code may add or replace any by name.
class SpriteLibrary {
  public:
    using Painter = std::function<Pixmap()>;

    struct Entry {
        Painter painter;
        Pixmap pixmap;
        bool painted = false;
        // Edge width kept unstretched when an image is drawn sliced.
        int border = 0;
        // Looks the same turned about its centre or mirrored (a circle, a
        // ring): a renderer may skip the turn, which is dear in software.
        bool round = false;
        // Rises every time the picture is replaced, so renderers reload it.
        std::uint64_t version = 0;
    };

    [[nodiscard]] static SpriteLibrary& Instance();

    // Replacing a picture forgets whether the old one was round.
    void Register(const std::string& name, Painter painter, int border = 0, bool round = false);
    // A picture made at run time (a screen capture).
    void RegisterPixmap(const std::string& name, Pixmap pixmap, int border = 0);
    [[nodiscard]] bool Has(const std::string& name) const;
    // Paints on first use; null for an unknown name.
    [[nodiscard]] const Entry* Get(const std::string& name);

  private:
    SpriteLibrary();
    std::map<std::string, Entry> entries_;
    std::uint64_t nextVersion_ = 1;
};

}  // namespace engine
