#pragma once

#include <string>

namespace pipfold::rules {

// What is under way that a move or a tool must wait for.
struct Moment {
    // A drop was accepted and its merges or the next deal are not done: the
    // board is still changing, and the dropped dice still count as the piece.
    bool settling = false;
    // The piece's own dice are being placed and merged (from placing until
    // the merges end, a frame before the next deal).
    bool dropping = false;
    // The pause panel, the store, a payment panel or the armed hammer is in front.
    bool paused = false;
    // A pair is still turning: a release then places nothing.
    bool turning = false;
    // A bomb just earned still flies to its button.
    bool bombLocked = false;
    // The board is off screen (the menu).
    bool away = false;
    // The hammer waits for its tap.
    bool hammerArmed = false;
};

enum class Refusal {
    none,
    settling,
    paused,
    turning,
    bombLocked,
    away,
    noCharge,
    tooFewCoins,
    noDice,
    noLanding,
    hammerArmed,
};

[[nodiscard]] std::string ToString(Refusal r);

// The rules of when a move or a tool may be used, in the order they are
// asked; none when it may.
class Guards {
  public:
    // Pressing the hammer or the trash button: not while a drop settles
    // (a die taken from under a running merge would leave its tile valued but
    // empty; the piece the trash would throw is the one just dropped).
    [[nodiscard]] static Refusal Tool(const Moment& m);
    // The price against the coins; too few opens the store.
    [[nodiscard]] static Refusal Afford(int coins, int price);
    // The hammer needs a die on the board.
    [[nodiscard]] static Refusal HammerTarget(bool diceOnBoard);
    // The piece follows the pointer only with the board in view, no drop of
    // its own still running and nothing in front.
    [[nodiscard]] static Refusal PieceInput(const Moment& m);
    // A released piece is placed only when no turn runs.
    [[nodiscard]] static Refusal Place(const Moment& m);
    // The keys turn or aim the waiting piece, never dice that were just dropped.
    [[nodiscard]] static Refusal Turn(const Moment& m);
    [[nodiscard]] static Refusal Aim(const Moment& m);
    // The game is saved between moves only: not while a drop settles or the
    // hammer waits (a panel in front is no reason; a move may settle behind it).
    [[nodiscard]] static Refusal Save(const Moment& m);
    // Picking up the bomb: board in view, nothing in front, no award
    // flying, no drop settling, a charge held.
    [[nodiscard]] static Refusal Bomb(const Moment& m, int charges);
};

}  // namespace pipfold::rules
