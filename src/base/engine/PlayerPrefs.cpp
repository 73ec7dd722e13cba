/*
 * Forwards preference calls to the store of the current engine, which is looked up anew on every
 * call, so no state is kept here.
 */
#include "base/engine/PlayerPrefs.h"

#include "base/engine/Engine.h"
#include "base/engine/PrefsStore.h"

namespace engine {
namespace {
PrefsStore& P() {
    return Engine::Current().prefs();
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    P().SetInt(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    // Text is not converted: after SetString("a", "5"), GetInt("a", 1) gives 1.
    return P().GetInt(key, fallback);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    P().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    return P().GetString(key, fallback);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return P().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    P().DeleteKey(key);
}
PrefsStore& PlayerPrefs::Store() {
    return P();
}
void PlayerPrefs::DeleteAll() {
    // Drops the writes waiting in an open batch too; inside a Transaction, a rollback brings the
    // values back.
    P().DeleteAll();
}

}  // namespace engine
