#pragma once

#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Task.h"
#include "board/DistancedTile.h"
#include "board/GridTile.h"
#include "core/SceneInstance.h"
#include "play/SceneContext.h"
#include "rules/MergeResolver.h"

namespace pipfold {

// Resolves the merges a drop causes: groups of three or more equal dice slide
// onto the tried tile, which takes the next value and is tried again.
class Merger : public SceneInstance<Merger> {
  public:
    using TileList = std::vector<engine::Ref<GridTile>>;

    TileList tileToCheckList;
    engine::Ref<GridTile> lastCheckedTile;
    int lastIncreaseValue = 0;
    engine::Ref<engine::GameObject> f8Perfabs;
    engine::Ref<engine::GameObject> skillPosition;
    std::vector<engine::Ref<engine::GameObject>> path;
    // Resource name of the burst shown at each die that starts to slide.
    std::string particle = "MergeParticle";

    engine::Task CheckIfMergeable(std::vector<DistancedTile> tilesToCheck);
    // Starts CheckIfMergeable so that StopMerging can end it.
    engine::TaskHandle StartResolution(std::vector<DistancedTile> tilesToCheck);
    // Ends the running resolution, its attempts and slides; the tiles keep
    // their values and dice, their merge links are cleared.
    void StopMerging();
    engine::Task TryMergeNew(engine::Ref<GridTile> tileToCheck);
    engine::Task mergeEffect(engine::Ref<GridTile> tile, TileList matchingTiles,
                             std::string animationType);
    engine::Task WaitAnimationComplete();
    engine::Task DestoryDice(TileList matchTiles, engine::Ref<GridTile> tileToCheck);
    [[nodiscard]] static TileList ReOrderTiletocheckList(const TileList& tilesList);
    [[nodiscard]] static bool IsTileInFollowList(const GridTile* tile,
                                                 const TileList& matchingTiles);
    [[nodiscard]] static bool IsAllAnimationFinished(const TileList& matchingTiles);
    [[nodiscard]] static GridTile* findRootByTarget(const GridTile* target);
    void ClearTile(GridTile* tile);

  private:
    void AwardBomb();
    engine::TaskHandle Track(engine::Task task);
    // The attempt the rules decided for `root`: the next of the resolution
    // when it is that tile's, else decided now on the board as it stands.
    [[nodiscard]] rules::MergeAttempt AttemptFor(const GridTile& root);

    // What the running resolution does, attempt by attempt; the frames show it.
    std::vector<rules::MergeAttempt> plan_;
    size_t next_ = 0;

    engine::TaskHandle resolution_;
    std::vector<engine::TaskHandle> attempts_;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
