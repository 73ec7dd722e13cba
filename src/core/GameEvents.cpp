/*
 * Keeps one process-wide list of shared entries and calls the matching callback of each when an
 * event is raised. Subscribe appends an entry and hands back a Subscription; closing or destroying
 * that takes the entry out again. Each event function passes a Listener member to Raise, which
 * runs the callbacks before it returns. Nothing here takes a lock, so subscribing and raising
 * belong on one thread.
 */
#include "core/GameEvents.h"

#include <algorithm>

namespace pipfold {

// Shared by the list, the Subscription and any copy a running Raise holds, so `open` can still be
// read after the entry has left the list.
struct GameEvents::Subscription::Entry {
    Listener listener;
    bool open = true;
};

namespace {

using Entry = GameEvents::Subscription::Entry;

std::vector<std::shared_ptr<Entry>>& Entries() {
    // The list starts with one entry, the one listener() gives out. It has no Subscription, so it
    // is not closed.
    static std::vector<std::shared_ptr<Entry>> entries{std::make_shared<Entry>()};
    return entries;
}

// Runs one callback of every open subscriber. A copy of the list, because a
// callback may subscribe or unsubscribe; one closed meanwhile is skipped.
template <typename Member, typename... Args>
void Raise(Member member, Args&&... args) {
    // The copied pointers keep each entry alive through the loop. A subscriber added by a callback
    // is not in this copy and first hears the next event.
    const std::vector<std::shared_ptr<Entry>> now = Entries();
    for (const auto& e : now) {
        if (!e->open) continue;
        // An unset callback tests false and is skipped. The arguments are not forwarded, since
        // several subscribers receive the same ones and the first must not move them away.
        if (const auto& callback = e->listener.*member) callback(args...);
    }
}

}  // namespace

GameEvents::Subscription& GameEvents::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Closes the subscription held so far, which would otherwise stay in the list with no
        // owner to close it.
        Close();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void GameEvents::Subscription::Close() {
    // entry_ is null after a first Close or a move, so a further call does nothing.
    if (!entry_) return;
    // Removal alone would not stop a Raise in progress, which walks its own copy of the list and
    // looks at this flag.
    entry_->open = false;
    auto& entries = Entries();
    entries.erase(std::remove(entries.begin(), entries.end(), entry_), entries.end());
    entry_.reset();
}

GameEvents::Subscription GameEvents::Subscribe(Listener listener) {
    auto entry = std::make_shared<Entry>();
    entry->listener = std::move(listener);
    Entries().push_back(entry);
    return Subscription(std::move(entry));
}

GameEvents::Listener& GameEvents::listener() {
    // The first entry is made together with the list, before Subscribe can append, so the front is
    // the built-in one.
    static const std::shared_ptr<Entry> first = Entries().front();
    return first->listener;
}

void GameEvents::Drop(const std::vector<GridTile*>& tiles) {
    Raise(&Listener::onDrop, tiles);
}
void GameEvents::Refused() {
    Raise(&Listener::onRefused);
}
void GameEvents::Merge(GridTile* root, const std::vector<GridTile*>& tiles, int value, int result) {
    Raise(&Listener::onMerge, root, tiles, value, result);
}
void GameEvents::BombAward(int count) {
    Raise(&Listener::onBombAward, count);
}
void GameEvents::RowCleared(int row, int gained) {
    Raise(&Listener::onRowCleared, row, gained);
}
void GameEvents::Hammer(GridTile* tile) {
    Raise(&Listener::onHammer, tile);
}
void GameEvents::Trash() {
    Raise(&Listener::onTrash);
}
void GameEvents::GameOver(int score, int reward) {
    Raise(&Listener::onGameOver, score, reward);
}

void GameEvents::ScoreChanged() {
    Raise(&Listener::onScoreChanged);
}
void GameEvents::HighScoreChanged() {
    Raise(&Listener::onHighScoreChanged);
}
void GameEvents::CoinsChanged() {
    Raise(&Listener::onCoinsChanged);
}
void GameEvents::SkillCountChanged() {
    Raise(&Listener::onSkillCountChanged);
}
void GameEvents::Play(GameSound sound) {
    Raise(&Listener::onSound, sound);
}
void GameEvents::GameReady() {
    Raise(&Listener::onGameReady);
}
void GameEvents::GameStarted() {
    Raise(&Listener::onGameStarted);
}
void GameEvents::TutorialOffered() {
    Raise(&Listener::onTutorialOffered);
}
void GameEvents::GameRestarted(bool fromPause) {
    Raise(&Listener::onGameRestarted, fromPause);
}
void GameEvents::FinalScore(int score) {
    Raise(&Listener::onFinalScore, score);
}
void GameEvents::AccountRequested() {
    Raise(&Listener::onAccountRequested);
}
void GameEvents::ExplodeSkillFirstUse() {
    Raise(&Listener::onExplodeSkillFirstUse);
}
void GameEvents::HammerDisarmed() {
    Raise(&Listener::onHammerDisarmed);
}
void GameEvents::HammerSwung() {
    Raise(&Listener::onHammerSwung);
}

void GameEvents::Notice(const std::string& text) {
    Raise(&Listener::onNotice, text);
}

}  // namespace pipfold
