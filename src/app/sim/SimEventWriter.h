#pragma once

#include <optional>
#include <string>

namespace pipfold::rules {
struct Event;
}

namespace pipfold::app {

// Listens to the game's events for `pipfold sim` and writes its JSON lines:
// one line per event while a scenario replays, and for the bot's games a tally
// that becomes one line per game and a summary.
class SimEventWriter {
  public:
    enum class Mode { EachEvent, Tally };

    // Takes the first place on each board event; the destructor gives it up.
    SimEventWriter(std::string& out, Mode mode);
    ~SimEventWriter();
    SimEventWriter(const SimEventWriter&) = delete;
    SimEventWriter& operator=(const SimEventWriter&) = delete;
    // Clears that first place (the world does as it closes).
    static void StopListening();

    // A game is over once its game-over event has come.
    [[nodiscard]] bool over() const { return tally_.over; }
    void StartGame() { tally_ = {}; }

    // Tallies what the rules alone report, as the game's events do on screen.
    void Count(const rules::Event& event);
    // The tally of the game that just ended, as game number `game`; a game
    // played on the rules alone has no frames.
    void WriteGame(int game, std::optional<long> frames);
    void WriteSummary(int games, double seconds);
    // The board, score, coins and bombs as they stand now.
    void WriteFinalState();
    void WriteError(const std::string& message);
    // The coin store opened over the game.
    void WriteStoreOpened();

  private:
    struct Tally {
        int merges = 0;
        int drops = 0;
        int bombs = 0;
        bool over = false;
        int score = 0;
    };

    std::string& out_;
    Tally tally_;
    long long totalScore_ = 0;
};

}  // namespace pipfold::app
