/*
 * Checks which refusal each guard gives for a given state of play. A Moment holds the state as
 * flags; the guards work from it, from a charge count, or from plain values such as coins and a
 * price, and answer with the first reason that applies or with none. Each guard looks at its own
 * choice of flags, so the same moment can stop one action and allow another.
 */
#include <gtest/gtest.h>

#include "rules/Guards.h"

namespace pipfold::test {
namespace {

using rules::Guards;
using rules::Moment;
using rules::Refusal;

TEST(RulesGuardsTest, EachGuardRefusesForItsFirstReason) {
    // No flag is set in a fresh Moment, and the guards tried with it let the action through.
    Moment calm;
    Moment settling;
    settling.settling = true;
    Moment dropping;
    dropping.dropping = true;
    Moment paused;
    paused.paused = true;
    Moment turning;
    turning.turning = true;
    Moment locked;
    locked.bombLocked = true;
    Moment away;
    away.away = true;
    Moment hammer;
    hammer.hammerArmed = true;
    // Filled by position, seven flags in their declared order. A flag added at the end of Moment
    // would keep its default here, so this line has to grow with it.
    Moment everything{true, true, true, true, true, true, true};

    struct Case {
        const char* name;
        // The guard's answer is worked out while the table is built, so the loop only compares.
        Refusal got, expected;
    };
    // With all flags set and no charge the bomb answers away, so that reason comes before the
    // lock, the pause and the missing charge. Dropping and settling are separate flags: piece
    // input stops only for the first, aim and save for either. A pause stops piece input and the
    // bomb, but not the tool, aim or save guards.
    for (const Case& c : std::vector<Case>{
             {"tool, calm", Guards::Tool(calm), Refusal::none},
             {"tool, settling", Guards::Tool(settling), Refusal::settling},
             // A panel in front hides the buttons; the guard is the board's.
             {"tool, paused", Guards::Tool(paused), Refusal::none},
             {"afford, enough", Guards::Afford(20, 20), Refusal::none},
             {"afford, one short", Guards::Afford(19, 20), Refusal::tooFewCoins},
             {"hammer, no dice", Guards::HammerTarget(false), Refusal::noDice},
             {"piece, calm", Guards::PieceInput(calm), Refusal::none},
             {"piece, own drop", Guards::PieceInput(dropping), Refusal::settling},
             // The frame between the end of the merges and the deal is the piece's.
             {"piece, settling only", Guards::PieceInput(settling), Refusal::none},
             {"piece, paused", Guards::PieceInput(paused), Refusal::paused},
             {"piece, away", Guards::PieceInput(everything), Refusal::away},
             {"place, calm", Guards::Place(calm), Refusal::none},
             {"place, turning", Guards::Place(turning), Refusal::turning},
             {"turn, calm", Guards::Turn(calm), Refusal::none},
             {"turn, settling", Guards::Turn(settling), Refusal::settling},
             {"aim, dropping", Guards::Aim(dropping), Refusal::settling},
             {"aim, settling", Guards::Aim(settling), Refusal::settling},
             {"aim, paused", Guards::Aim(paused), Refusal::none},
             {"save, calm", Guards::Save(calm), Refusal::none},
             {"save, behind a panel", Guards::Save(paused), Refusal::none},
             {"save, dropping", Guards::Save(dropping), Refusal::settling},
             {"save, settling", Guards::Save(settling), Refusal::settling},
             {"save, hammer armed", Guards::Save(hammer), Refusal::hammerArmed},
             {"bomb, calm", Guards::Bomb(calm, 1), Refusal::none},
             {"bomb, no charge", Guards::Bomb(calm, 0), Refusal::noCharge},
             {"bomb, settling", Guards::Bomb(settling, 1), Refusal::settling},
             {"bomb, locked", Guards::Bomb(locked, 1), Refusal::bombLocked},
             {"bomb, paused", Guards::Bomb(paused, 1), Refusal::paused},
             {"bomb, away", Guards::Bomb(away, 1), Refusal::away},
             {"bomb, everything", Guards::Bomb(everything, 0), Refusal::away},
         }) {
        EXPECT_EQ(c.got, c.expected) << c.name << ": " << rules::ToString(c.got);
    }
}

}  // namespace
}  // namespace pipfold::test
