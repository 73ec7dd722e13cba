/*
 * Decides whether a move or tool may go ahead, from the Moment and numbers passed in, without
 * keeping state or changing anything. Each rule returns the first reason that applies, so the
 * order of the checks decides which refusal is reported when several hold. Callers go on only when
 * they get none, and ToString gives the text that refused events carry.
 */
#include "rules/Guards.h"

namespace pipfold::rules {

std::string ToString(Refusal r) {
    switch (r) {
        case Refusal::none:
            return "none";
        case Refusal::settling:
            return "settling";
        case Refusal::paused:
            return "paused";
        case Refusal::turning:
            return "turning";
        case Refusal::bombLocked:
            return "bomb_locked";
        case Refusal::away:
            return "away";
        case Refusal::noCharge:
            return "no_charge";
        case Refusal::tooFewCoins:
            return "too_few_coins";
        case Refusal::noDice:
            return "no_dice";
        case Refusal::noLanding:
            return "no_landing";
        case Refusal::hammerArmed:
            return "hammer_armed";
    }
    return "?";
}

Refusal Guards::Tool(const Moment& m) {
    return m.settling ? Refusal::settling : Refusal::none;
}

Refusal Guards::Afford(int coins, int price) {
    // Coins equal to the price are enough: 10 coins pay a price of 10 and leave 0.
    return coins < price ? Refusal::tooFewCoins : Refusal::none;
}

Refusal Guards::HammerTarget(bool diceOnBoard) {
    return diceOnBoard ? Refusal::none : Refusal::noDice;
}

Refusal Guards::PieceInput(const Moment& m) {
    if (m.away) return Refusal::away;
    // Reported as settling, since there is no separate refusal for a running drop.
    if (m.dropping) return Refusal::settling;
    if (m.paused) return Refusal::paused;
    return Refusal::none;
}

Refusal Guards::Place(const Moment& m) {
    return m.turning ? Refusal::turning : Refusal::none;
}

Refusal Guards::Turn(const Moment& m) {
    return m.settling ? Refusal::settling : Refusal::none;
}

Refusal Guards::Aim(const Moment& m) {
    return m.settling || m.dropping ? Refusal::settling : Refusal::none;
}

Refusal Guards::Save(const Moment& m) {
    // A drop comes before the hammer here, so if both are under way the answer is settling.
    if (m.settling || m.dropping) return Refusal::settling;
    if (m.hammerArmed) return Refusal::hammerArmed;
    return Refusal::none;
}

Refusal Guards::Bomb(const Moment& m, int charges) {
    if (m.away) return Refusal::away;
    if (m.paused) return Refusal::paused;
    if (m.bombLocked) return Refusal::bombLocked;
    if (m.settling) return Refusal::settling;
    // Asked last, so an empty stock of bombs is reported only when nothing else stands in the way.
    if (charges <= 0) return Refusal::noCharge;
    return Refusal::none;
}

}  // namespace pipfold::rules
