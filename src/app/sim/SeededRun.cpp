#include "app/sim/SeededRun.h"

#include "base/engine/Random.h"
#include "base/util/RandomCenter.h"
#include "board/DicePointHandler.h"

namespace pipfold::app {

void SeededRun::Seed(std::uint32_t seed) {
    // The game's random source reseeds the engine's generator from the clock
    // when it is first made: made first, so the seed holds.
    (void)RandomCenter::Instance();
    engine::Random::InitState(static_cast<std::int32_t>(seed));
    DicePointHandler::SeedDeal(seed);
}

}  // namespace pipfold::app
