/*
 * Plays out the merges after a drop: the rules decide the whole chain up front, then coroutines
 * show it one attempt at a time. CheckIfMergeable fills plan_ and steps next_ through it;
 * TryMergeNew scores a group, links its tiles towards the root and starts their slides. Attempts
 * and slides signal each other through tileToFollow and isAnimationFinished on the tiles, and the
 * root's value rises once the slides have finished. lastCheckedTile reports back to
 * CheckIfMergeable and is null after an attempt that merged nothing. Tiles are held as Refs and
 * tested again after waits, because they can go away in between.
 */
#include "play/Merger.h"

#include <algorithm>

#include "base/engine/GameObject.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "base/engine/Random.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Time.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/anim/Tween.h"
#include "base/engine/audio/AudioSource.h"
#include "board/DicePointHandler.h"
#include "board/GridMap.h"
#include "board/GridRowsContainer.h"
#include "board/TileFinder.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "core/ProgressEvents.h"
#include "core/SoundEvents.h"
#include "play/Dice.h"
#include "play/GameManager.h"

namespace pipfold {

namespace {

rules::ValueRange Range() {
    return DicePointHandler::instance ? DicePointHandler::instance->Range() : rules::ValueRange{};
}

// Returns `to` itself for the last step, which mergeEffect relies on when it compares positions
// for equality. With 0.9 to go and a maxDelta of 0.2, four calls leave 0.7, 0.5, 0.3 and 0.1, and
// the fifth lands exactly.
engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxDelta) {
    engine::Vector3 d = to - from;
    float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0) return to;
    return from + d * (maxDelta / dist);
}

}  // namespace

// Asks the rules for the order using a board that holds only the listed tiles' values, then maps
// the cells back to tiles. Null entries are dropped.
Merger::TileList Merger::ReOrderTiletocheckList(const TileList& tilesList) {
    rules::Board values;
    std::vector<rules::Cell> cells;
    for (const auto& t : tilesList) {
        if (!t) continue;
        cells.push_back(GridRowsContainer::CellOf(*t));
        values.Set(cells.back(), t->tileValue);
    }
    TileList result;
    for (const rules::Cell& c : rules::MergeResolver::CheckOrder(values, cells)) {
        for (const auto& t : tilesList) {
            if (t && GridRowsContainer::CellOf(*t) == c) {
                result.push_back(t);
                break;
            }
        }
    }
    return result;
}

// True while another tile of the group still has to slide onto this one; the link disappears when
// that tile arrives.
bool Merger::IsTileInFollowList(const GridTile* tile, const TileList& matchingTiles) {
    for (const auto& t : matchingTiles) {
        if (t && t.get() != tile && t->tileToFollow == tile) return true;
    }
    return false;
}

bool Merger::IsAllAnimationFinished(const TileList& matchingTiles) {
    // A tile that no longer exists counts as finished, or the wait in TryMergeNew would never end.
    return std::all_of(matchingTiles.begin(), matchingTiles.end(),
                       [](const auto& t) { return !t || t->isAnimationFinished; });
}

// Gives the tile that the target's direction points at. The root's direction falls to the default,
// so the root follows nothing.
GridTile* Merger::findRootByTarget(const GridTile* target) {
    using D = GridTile::FindDirection;
    switch (target->findDirection) {
        case D::left:
            return TileFinder::FindLeft(target->tileIndex, target->rowIndex);
        case D::right:
            return TileFinder::FindRight(target->tileIndex, target->rowIndex);
        case D::top:
            return TileFinder::FindTop(target->tileIndex, target->rowIndex);
        case D::bottom:
            return TileFinder::FindBottom(target->tileIndex, target->rowIndex);
        default:
            return nullptr;
    }
}

void Merger::ClearTile(GridTile* tile) {
    if (!tile) return;
    std::erase_if(tileToCheckList, [tile](const auto& t) { return t.get() == tile; });
    tile->Reset();
}

engine::Task Merger::CheckIfMergeable(std::vector<DistancedTile> tilesToCheck) {
    TileList list;
    for (const auto& d : tilesToCheck) {
        if (d.tile) list.push_back(d.tile);
    }
    tileToCheckList = ReOrderTiletocheckList(list);
    // The rules decide the whole resolution now, from the board as the drop
    // left it; nothing else changes the board until it has been shown.
    plan_.clear();
    next_ = 0;
    GridRowsContainer* rows = GridRowsContainer::instance;
    if (rows) {
        rules::Board board = rows->Values();
        rules::ValueRange range = Range();
        std::vector<rules::Cell> landed;
        for (const auto& t : list) landed.push_back(GridRowsContainer::CellOf(*t));
        plan_ = rules::MergeResolver::Resolve(board, range, landed);
    }
    // plan_ is filled only when the container exists, so rows is not null inside this loop.
    while (next_ < plan_.size()) {
        GridTile* tile = rows->TileAt(plan_[next_].root);
        // Read before the attempt, because next_ has moved on by the time the award is due.
        const bool bomb = plan_[next_].bomb;
        const engine::TaskHandle attempt = Track(TryMergeNew(tile));
        co_await attempt;
        // Advanced only after the attempt has ended: AttemptFor recognises the planned entry by
        // comparing plan_[next_] with the tile's cell.
        next_ += 1;
        // The merged die finishes growing before the bomb award or the next attempt. After an
        // attempt without a merge there is no tile here and no wait.
        if (GridTile* root = lastCheckedTile.get()) {
            while (root->placedDice && root->placedDice->isEnlarging) co_await engine::EndOfFrame{};
        }
        if (bomb) AwardBomb();
    }
    plan_.clear();
    next_ = 0;
}

rules::MergeAttempt Merger::AttemptFor(const GridTile& root) {
    const rules::Cell cell = GridRowsContainer::CellOf(root);
    // Outside a resolution plan_ is empty, so a direct TryMergeNew call is decided from the live
    // board below.
    if (next_ < plan_.size() && plan_[next_].root == cell) return plan_[next_];
    GridRowsContainer* rows = GridRowsContainer::instance;
    rules::Board board = rows ? rows->Values() : rules::Board{};
    rules::ValueRange range = Range();
    return rules::MergeResolver::Attempt(board, range, cell);
}

engine::TaskHandle Merger::StartResolution(std::vector<DistancedTile> tilesToCheck) {
    resolution_ = StartCoroutine(CheckIfMergeable(std::move(tilesToCheck)));
    return resolution_;
}

engine::TaskHandle Merger::Track(engine::Task task) {
    // Finished handles are dropped here, which keeps the list from growing with each attempt and
    // slide.
    std::erase_if(attempts_, [](const auto& h) { return h.IsDone(); });
    engine::TaskHandle handle = StartCoroutine(std::move(task));
    attempts_.push_back(handle);
    return handle;
}

void Merger::StopMerging() {
    // The resolution goes first, so it cannot move on to another attempt while the current ones
    // are being stopped.
    StopCoroutine(resolution_);
    for (const auto& h : attempts_) StopCoroutine(h);
    attempts_.clear();
    resolution_ = {};
    plan_.clear();
    next_ = 0;
    tileToCheckList.clear();
    lastCheckedTile = nullptr;
    lastIncreaseValue = 0;
    if (!GridMap::instance) return;
    // The groups lived in the stopped coroutines, so the links are cleared across the whole board.
    for (const auto& t : GridMap::instance->tiles) {
        if (t) t->tileToFollow = nullptr;
    }
}

engine::Task Merger::TryMergeNew(engine::Ref<GridTile> tileToCheck) {
    if (!tileToCheck) co_return;
    const rules::MergeAttempt decided = AttemptFor(*tileToCheck);
    // The group as the search leaves it: each tile pointing back the way it was reached.
    std::vector<GridTile*> found{tileToCheck.get()};
    if (GridRowsContainer* rows = GridRowsContainer::instance) {
        // Starts at 1 because the tried tile is already in found.
        for (size_t i = 1; i < decided.group.size(); ++i) {
            GridTile* t = rows->TileAt(decided.group[i].cell);
            if (!t) continue;
            // The cast needs the value from Opposite to be numbered the same way as FindDirection.
            t->SetFindDirection(static_cast<GridTile::FindDirection>(
                rules::Board::Opposite(decided.group[i].back)));
            found.push_back(t);
        }
    }
    if (!decided.merged) {
        lastIncreaseValue = 0;
        if (!tileToCheckList.empty()) tileToCheckList.erase(tileToCheckList.begin());
        lastCheckedTile = nullptr;
        co_await engine::NextFrame{};
        co_return;
    }
    TileList group(found.begin(), found.end());
    // Played at a random pitch, which draws from the game's random state.
    SoundEvents::Play(GameSound::merge);
    // Kept from before the increase, since the merge event reports both the old and the new value.
    const int value = tileToCheck->tileValue;
    if (ScoreHandler* score = scene_.score()) {
        // Each die's score is stored as it is added; one commit takes them all
        // to disk, where one each would cost the frame a disk write per die.
        engine::PrefsStore::Batch oneWrite(engine::PlayerPrefs::Store());
        // The root's die scores too: three dice of 4 make three calls with 4, while the secondary
        // score gets 1 for the whole merge.
        for (const auto& t : group) score->increaseScore(t->tileValue);
        score->increaseSecondaryScore(1);
    }
    tileToCheck->SetFindDirection(GridTile::FindDirection::root);
    // All links are set before the first slide starts, because a slide looks at the other tiles'
    // links to see whom it must wait for. Tiles follow the next one towards the root, not the root
    // directly.
    for (const auto& t : group) {
        t->tileToFollow = nullptr;
        if (t->findDirection != GridTile::FindDirection::root)
            t->tileToFollow = findRootByTarget(t);
    }
    const int rootRow = tileToCheck->rowIndex;
    for (const auto& t : group) {
        // Lowered before the slide starts, because mergeEffect raises it without sliding for the
        // root.
        t->isAnimationFinished = false;
        Track(mergeEffect(t, group, t->rowIndex == rootRow ? "H" : "V"));
    }
    // A named awaiter: GCC 12 mishandles capturing temporaries in co_await.
    const engine::Until allArrived{[group] { return IsAllAnimationFinished(group); }};
    co_await allArrived;
    // Slides that arrived have already cleared their tiles; this also covers a tile that had
    // nothing to follow and ended without clearing.
    for (const auto& t : group) {
        if (t.get() != tileToCheck.get()) ClearTile(t.get());
    }
    if (!tileToCheck) co_return;
    lastIncreaseValue = tileToCheck->IncreaseTileValue();
    BoardEvents::Merge(tileToCheck.get(), found, value, lastIncreaseValue);
    if (Dice* die = tileToCheck->placedDice.get()) {
        if (auto* anim = die->FaceAnimation()) anim->SetAnimation(0, "HC", true);
        // The die takes its number from the tile, so the tile's value has to rise first.
        die->SetDiceValue(tileToCheck->tileValue);
    }
    lastCheckedTile = tileToCheck;
    co_await engine::NextFrame{};
}

// Slides one die onto the tile it follows, after those behind it have arrived. If A follows B and
// B follows the root, A moves first and B sets off once A's link is gone, so the group folds up
// from its far end.
engine::Task Merger::mergeEffect(engine::Ref<GridTile> tile, TileList matchingTiles,
                                 std::string animationType) {
    if (!tile) co_return;
    // The root ends here uncleared, keeping its value and die for the increase.
    if (!tile->tileToFollow) {
        tile->isAnimationFinished = true;
        co_return;
    }
    while (tile && IsTileInFollowList(tile.get(), matchingTiles)) co_await engine::NextFrame{};
    if (!tile) co_return;
    Dice* die = tile->placedDice.get();
    GridTile* follow = tile->tileToFollow.get();
    if (die && follow) {
        if (auto* anim = die->FaceAnimation()) anim->SetAnimation(0, animationType, false);
        if (auto* sr = die->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
        if (engine::GameObject* fx = engine::Object::Instantiate(particle)) {
            fx->transform()->SetPosition(die->transform()->position());
            if (auto* sr = fx->GetComponentInChildren<engine::SpriteRenderer>()) {
                // Takes the colour of the die's value but keeps the effect's own alpha.
                sr->color = Dice::GetColorByValue(tile->tileValue).WithAlpha(sr->color.a);
            }
            engine::Object::Destroy(fx, 1);
        }
        // The offset in z counts towards the distance: a die level with the followed tile and 0.9
        // away has about 1.35 to cover, roughly 0.13 s at 10 units a second.
        const engine::Vector3 target = follow->transform()->position() + engine::Vector3(0, 0, -1);
        // Held as a Ref so that the loop ends if the die disappears between frames.
        engine::Ref<Dice> moving = die;
        while (moving) {
            engine::Transform* t = moving->transform();
            t->SetPosition(MoveTowards(t->position(), target, 10 * engine::Time::deltaTime()));
            co_await engine::EndOfFrame{};
            if (!moving || moving->transform()->position() == target) break;
        }
    }
    // A die the hammer took meanwhile counts as arrived.
    if (!tile) co_return;
    // Dropping the link releases the tile that waits for this one, and the flag lets the attempt
    // go on. Nothing is awaited before the tile is cleared, so other coroutines see all three
    // changes together.
    tile->tileToFollow = nullptr;
    tile->isAnimationFinished = true;
    ClearTile(tile.get());
    co_await engine::NextFrame{};
}

engine::Task Merger::WaitAnimationComplete() {
    // Matches the 1.5 given to the bomb's path tween in AwardBomb; change the two together.
    co_await engine::Seconds{1.5f};
    if (scene_.game()) scene_.game()->canDragSkill = true;
}

engine::Task Merger::DestoryDice(TileList matchTiles, engine::Ref<GridTile> tileToCheck) {
    co_await engine::Seconds{1};
    for (const auto& t : matchTiles) {
        if (t && t.get() != tileToCheck.get()) ClearTile(t.get());
    }
}

// Puts a bomb in place of the merged die and sends it off along the path. The count grows with
// each award, but only the newest bomb object is kept. Dragging is off until WaitAnimationComplete
// turns it on again.
void Merger::AwardBomb() {
    GameManager* gm = scene_.game();
    if (gm) gm->canDragSkill = false;
    if (f8Perfabs) engine::Object::Destroy(f8Perfabs.get());
    if (gm) gm->skillCount += 1;
    ProgressEvents::SkillCountChanged();
    // The front of the check list is preferred; the last merged tile serves when the list is
    // empty.
    GridTile* root =
        tileToCheckList.empty() ? lastCheckedTile.get() : tileToCheckList.front().get();
    engine::Vector3 at = root ? root->transform()->position() : engine::Vector3{};
    engine::GameObject* bomb = engine::Object::Instantiate("f8");
    if (bomb) {
        bomb->transform()->SetPosition(at);
        bomb->transform()->SetEulerAngles({});
        f8Perfabs = bomb;
        // Rises one unit above the tile, then heads for path[1] if it is set: from (0.9, 0, 0) the
        // first point is (0.9, 1, 0). path[0] is not used.
        std::vector<engine::Vector3> points{at + engine::Vector3(0, 1, 0)};
        if (path.size() > 1 && path[1]) points.push_back(path[1]->transform()->position());
        bomb->transform()->SetLocalScale({0.75f, 0.75f, 0.75f});
        if (skillPosition) bomb->transform()->SetParent(skillPosition->transform(), true);
        for (auto* sr : bomb->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            sr->sortingOrder = 5;
        }
        engine::Tween::MovePath(bomb, points, 1.5f).SetEase(engine::Ease::OutExpo);
    }
    // Cleared only after its position has been read for the bomb.
    ClearTile(root);
    // Not tracked, so StopMerging leaves it running and dragging still comes back on.
    StartCoroutine(WaitAnimationComplete());
    SoundEvents::Play(GameSound::explosion);
    BoardEvents::BombAward(gm ? gm->skillCount : 0);
}

}  // namespace pipfold
