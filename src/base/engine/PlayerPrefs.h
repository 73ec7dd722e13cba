#pragma once

#include <string>

namespace engine {

class PrefsStore;

// The current engine's preference store (see PrefsStore).
class PlayerPrefs {
  public:
    static void SetInt(const std::string& key, int value);
    [[nodiscard]] static int GetInt(const std::string& key, int fallback = 0);
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static std::string GetString(const std::string& key,
                                               const std::string& fallback = "");
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are committed as they happen; kept for callers that ask for a save.
    static void Save() {}
    // The store itself, for writes that must land together (PrefsStore::Transaction).
    [[nodiscard]] static PrefsStore& Store();
};

}  // namespace engine
