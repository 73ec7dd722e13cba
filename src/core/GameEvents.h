#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pipfold {

class GridTile;

// The game's sounds, named as the sound manager holds them.
enum class GameSound {
    button,
    explosion,
    gameover,
    gamestart,
    merge,
    mSpawn,
    wrongDrop,
    delete_,
    UIButton,
    born,
    rotataion,
    hammer,
};

// What happened in the game, for the layers above it (the HUD, the panels, the
// sounds, the simulator, tests). The game raises each event at the moment the
// thing happens and every subscriber runs at once, in the order it subscribed,
// so effects keep the order the game gives them.
class GameEvents {
  public:
    // Each subscriber fills in the callbacks it cares about.
    struct Listener {
        std::function<void(const std::vector<GridTile*>& tiles)> onDrop;
        std::function<void()> onRefused;
        std::function<void(GridTile* root, const std::vector<GridTile*>& tiles, int value,
                           int result)>
            onMerge;
        std::function<void(int count)> onBombAward;
        std::function<void(int row, int gained)> onRowCleared;
        std::function<void(GridTile* tile)> onHammer;
        std::function<void()> onTrash;
        std::function<void(int score, int reward)> onGameOver;

        std::function<void()> onScoreChanged;
        std::function<void()> onHighScoreChanged;
        std::function<void()> onCoinsChanged;
        std::function<void()> onSkillCountChanged;
        std::function<void(GameSound sound)> onSound;
        // The scene is set up: time for the main menu.
        std::function<void()> onGameReady;
        // A game begins from the menu; then the first-game help may show.
        std::function<void()> onGameStarted;
        std::function<void()> onTutorialOffered;
        // A fresh board was dealt; fromPause when the pause menu asked for it.
        std::function<void(bool fromPause)> onGameRestarted;
        // The final score is in, before the result screens.
        std::function<void(int score)> onFinalScore;
        // The board is full or the result screen was asked for.
        std::function<void()> onAccountRequested;
        // The explode skill was dragged for the first time.
        std::function<void()> onExplodeSkillFirstUse;
        // The hammer took its tap; the overlay it armed goes away.
        std::function<void()> onHammerDisarmed;
        // The hammer graphic swung and settles back after a while.
        std::function<void()> onHammerSwung;
        // A short notice for the player, shown over whatever is on screen.
        std::function<void(const std::string& text)> onNotice;
    };

    // Closes its subscription when it goes; empty when default-built.
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Close(); }
        void Close();
        bool open() const { return entry_ != nullptr; }
        struct Entry;

      private:
        friend class GameEvents;
        explicit Subscription(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
        std::shared_ptr<Entry> entry_;
    };

    [[nodiscard]] static Subscription Subscribe(Listener listener);

    // The first subscriber, always open, for the simulator and tests:
    // replace it whole, or clear it with {}.
    static Listener& listener();

    static void Drop(const std::vector<GridTile*>& tiles);
    static void Refused();
    static void Merge(GridTile* root, const std::vector<GridTile*>& tiles, int value, int result);
    static void BombAward(int count);
    static void RowCleared(int row, int gained);
    static void Hammer(GridTile* tile);
    static void Trash();
    static void GameOver(int score, int reward);

    static void ScoreChanged();
    static void HighScoreChanged();
    static void CoinsChanged();
    static void SkillCountChanged();
    static void Play(GameSound sound);
    static void GameReady();
    static void GameStarted();
    static void TutorialOffered();
    static void GameRestarted(bool fromPause);
    static void FinalScore(int score);
    static void AccountRequested();
    static void ExplodeSkillFirstUse();
    static void HammerDisarmed();
    static void HammerSwung();
    static void Notice(const std::string& text);
};

}  // namespace pipfold
