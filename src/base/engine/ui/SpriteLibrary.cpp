/*
 * Maps names to pictures in one shared instance, which its constructor fills with the built-in
 * ones. Register stores a painter for Get to run later, RegisterPixmap stores finished pixels, and
 * both give the entry a new version.
 */
#include "base/engine/ui/SpriteLibrary.h"

#include "base/engine/ui/BuiltinSprites.h"

namespace engine {

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() {
    // Passes itself on because calling Instance() here would re-enter the static's initialisation.
    BuiltinSprites::RegisterAll(*this);
}

void SpriteLibrary::Register(const std::string& name, Painter painter, int border, bool round) {
    // An existing entry is overwritten in place, so pointers from Get stay valid.
    Entry& e = entries_[name];
    e.painter = std::move(painter);
    e.pixmap = {};
    e.painted = false;
    e.border = border;
    e.round = round;
    e.version = nextVersion_++;
}

void SpriteLibrary::RegisterPixmap(const std::string& name, Pixmap pixmap, int border) {
    Entry& e = entries_[name];
    e.painter = nullptr;
    e.pixmap = std::move(pixmap);
    e.painted = true;
    e.border = border;
    e.round = false;
    e.version = nextVersion_++;
}

bool SpriteLibrary::Has(const std::string& name) const {
    return entries_.contains(name);
}

const SpriteLibrary::Entry* SpriteLibrary::Get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.painted) {
        e.pixmap = e.painter ? e.painter() : Pixmap{};
        e.painted = true;
    }
    return &e;
}

}  // namespace engine
