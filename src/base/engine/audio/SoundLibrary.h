#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A sound as samples: mono, floats in -1..1.
struct SoundClip {
    int sampleRate = 44100;
    std::vector<float> samples;
    [[nodiscard]] float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0;
    }
};

// The sounds clips name, made by their generators the first time each is
// asked for. Process-wide; game code adds or replaces any by name.
class SoundLibrary {
  public:
    using Generator = std::function<SoundClip()>;

    [[nodiscard]] static SoundLibrary& Instance();

    void Register(const std::string& name, Generator generator);
    [[nodiscard]] bool Has(const std::string& name) const;
    // Synthesises on first use; null for an unknown name.
    [[nodiscard]] const SoundClip* Get(const std::string& name);
    // Whether the sound has been synthesised already.
    [[nodiscard]] bool Made(const std::string& name) const;

  private:
    SoundLibrary();
    struct Entry {
        Generator generator;
        SoundClip clip;
        bool made = false;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace engine
