/*
 * Maps names to generators and caches what they make: Register stores an entry unmade, and the
 * first Get runs its generator and keeps the clip.
 */
#include "base/engine/audio/SoundLibrary.h"

namespace engine {

SoundLibrary& SoundLibrary::Instance() {
    static SoundLibrary library;
    return library;
}

SoundLibrary::SoundLibrary() = default;

void SoundLibrary::Register(const std::string& name, Generator generator) {
    // Replacing a name drops its cached clip, so the next Get runs the new generator.
    entries_[name] = Entry{std::move(generator), {}, false};
}

bool SoundLibrary::Has(const std::string& name) const {
    return entries_.contains(name);
}

const SoundClip* SoundLibrary::Get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    if (!it->second.made) {
        // An empty generator yields a clip without samples, zero seconds long.
        it->second.clip = it->second.generator ? it->second.generator() : SoundClip{};
        it->second.made = true;
    }
    return &it->second.clip;
}

bool SoundLibrary::Made(const std::string& name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.made;
}

}  // namespace engine
