/*
 * Runs a game as a cycle: Deal fills the waiting piece, Drop writes it on the board and sets
 * settling, and Settle resolves the merges and deals again, until Deal finds no free tile and ends
 * the game. Bomb, Hammer and Trash ask Guards first, using the state that moment() reports. Moves
 * change the public fields directly and return events; a refused move returns one refused event
 * and changes nothing. The constructor deals nothing, so Deal or Restart must come before the
 * first Drop.
 */
#include "rules/Game.h"

#include "rules/Dealer.h"
#include "rules/Placement.h"
#include "rules/Scoring.h"

namespace pipfold::rules {

namespace {

Event Refused(Refusal r) {
    Event e;
    e.kind = Event::Kind::refused;
    e.name = ToString(r);
    return e;
}

Event Amount(Event::Kind kind, int value) {
    Event e;
    e.kind = kind;
    e.value = value;
    return e;
}

}  // namespace

Game::Game(const GameSettings& settings)
    : range(settings.range),
      spiderProbability(settings.spiderProbability),
      compoundPercentage(settings.compoundPercentage) {
    // Dice are drawn up to top, so a new game begins with the small range that start sets.
    range.top = range.start;
    prices.rise = settings.priceRise;
}

// The rules know just the settling and bomb states; the remaining fields keep their false
// defaults. Both drop flags follow settling, as there is no frame between merging and dealing
// here.
Moment Game::moment() const {
    Moment m;
    m.settling = settling;
    m.dropping = settling;
    m.bombLocked = bombLocked;
    return m;
}

std::vector<Event> Game::Deal(RandomSource& random, int type) {
    std::vector<Event> events;
    // Cleared before the check for a free tile, so no piece is left waiting when the game ends.
    piece.clear();
    if (!board.AnyEmpty()) {
        over = true;
        Event end;
        end.kind = Event::Kind::gameOver;
        end.value = score;
        end.result = Scoring::CoinReward(score, doubleCoins, watchedAd);
        coins += end.result;
        events.push_back(end);
        events.push_back(Amount(Event::Kind::coinsAdded, end.result));
        return events;
    }
    const int size = Dealer::DrawPieceSize(random, board, type, compoundPercentage);
    for (int i = 0; i < size; ++i) {
        // Each die updates range.lastDrawn, so the second die of a pair is redrawn when it equals
        // the first.
        piece.push_back(Dealer::DrawDieValue(random, range, spiderProbability));
    }
    Event dealt;
    dealt.kind = Event::Kind::dealt;
    dealt.values = piece;
    events.push_back(dealt);
    return events;
}

// Coins are kept from game to game. The board and range must be reset before Deal, which reads
// both.
std::vector<Event> Game::Restart(RandomSource& random) {
    charges = 0;
    prices.Reset();
    watchedAd = false;
    score = 0;
    merges = 0;
    settling = false;
    over = false;
    landed_.clear();
    board = Board{};
    range.Reset();
    return Deal(random, kRandom);
}

std::vector<Event> Game::Drop(const std::vector<Cell>& cells) {
    if (settling) return {Refused(Refusal::settling)};
    std::vector<Landing> landing;
    for (const Cell& c : cells) {
        // Cells off the board are left out here, so the size comparison below refuses the drop.
        // The distance is 0 because the caller already names exact tiles.
        if (Board::Contains(c)) landing.push_back({c, 0});
    }
    if (over || piece.empty() || landing.size() != piece.size() ||
        !Placement::Accepts(board, landing, Placement::kMinDropDistance)) {
        return {Refused(Refusal::noLanding)};
    }
    Event placed;
    placed.kind = Event::Kind::placed;
    placed.cells = cells;
    placed.values = piece;
    // Past the check above, cells and piece have the same length and the cells are free, so the
    // shared index is valid and no die is overwritten.
    for (size_t i = 0; i < cells.size(); ++i) board.Set(cells[i], piece[i]);
    landed_ = cells;
    settling = true;
    return {placed};
}

std::vector<Event> Game::Settle(RandomSource& random) {
    if (!settling) return {};
    std::vector<Event> events;
    // Resolve makes all the merges on the board at once; the loop below only turns its record into
    // score, counts and events.
    const std::vector<MergeAttempt> attempts = MergeResolver::Resolve(board, range, landed_);
    const MergeAttempt* previous = nullptr;
    for (const MergeAttempt& a : attempts) {
        if (!a.merged) {
            previous = &a;
            continue;
        }
        // Two merges in a row on one root are a chain. If 2s merge to 3 and the 3s then merge to
        // 4, one chain step with value 3 comes before the second merge; the last, failed try adds
        // none.
        if (previous && previous->merged && previous->root == a.root) {
            Event step;
            step.kind = Event::Kind::chainStep;
            step.cell = a.root;
            step.value = a.value;
            events.push_back(step);
        }
        const int gained = Scoring::MergeScore(a.value, static_cast<int>(a.group.size()));
        score += gained;
        events.push_back(Amount(Event::Kind::scoreAdded, gained));
        merges += 1;
        events.push_back(Amount(Event::Kind::mergeCounted, merges));
        Event m;
        m.kind = Event::Kind::merged;
        for (const GroupTile& t : a.group) m.cells.push_back(t.cell);
        m.cell = a.root;
        m.value = a.value;
        // The value reached, not the tile's: after a bomb the root is empty, yet the event still
        // tells the bomb value.
        m.result = a.promotion.reached;
        events.push_back(m);
        if (a.bomb) {
            charges += 1;
            bombLocked = true;
            Event b;
            b.kind = Event::Kind::bombEarned;
            b.cell = a.root;
            b.value = charges;
            events.push_back(b);
        }
        previous = &a;
    }
    // Cleared before dealing, so the new piece can be dropped and the tools work again.
    settling = false;
    landed_.clear();
    for (Event& e : Deal(random, kDouble)) events.push_back(std::move(e));
    return events;
}

std::vector<Event> Game::Play(RandomSource& random, const std::vector<Cell>& cells) {
    std::vector<Event> events = Drop(cells);
    if (!settling) return events;
    for (Event& e : Settle(random)) events.push_back(std::move(e));
    return events;
}

std::vector<Event> Game::Bomb(int row) {
    if (const Refusal r = Guards::Bomb(moment(), charges); r != Refusal::none) return {Refused(r)};
    if (row < 0 || row >= Board::kRows) return {Refused(Refusal::noLanding)};
    int gained = 0;
    Event cleared;
    cleared.kind = Event::Kind::rowCleared;
    for (int c = 0; c < Board::kColumns; ++c) {
        // Read before the tile is emptied. A row of 0 2 2 0 5 gives 9; empty tiles add nothing but
        // are still listed in the event.
        gained += board.At({row, c});
        board.Set({row, c}, 0);
        cleared.cells.push_back({row, c});
    }
    score += gained;
    charges -= 1;
    cleared.value = row;
    cleared.result = gained;
    return {Amount(Event::Kind::scoreAdded, gained), cleared};
}

std::vector<Event> Game::Hammer(Cell cell) {
    if (const Refusal r = Guards::Tool(moment()); r != Refusal::none) return {Refused(r)};
    if (const Refusal r = Guards::Afford(coins, prices.hammer); r != Refusal::none)
        return {Refused(r)};
    bool diceOnBoard = board.EmptyCount() < Board::kRows * Board::kColumns;
    if (const Refusal r = Guards::HammerTarget(diceOnBoard); r != Refusal::none)
        return {Refused(r)};
    // This also catches a cell off the board, which reads as empty. It stands before any change,
    // so a missed tap leaves coins and price alone.
    if (board.IsEmpty(cell)) return {Refused(Refusal::noDice)};
    Event hit;
    hit.kind = Event::Kind::hammered;
    hit.cell = cell;
    hit.value = board.At(cell);
    board.Set(cell, 0);
    // Copied first, because RaiseHammer changes the price and the event must show what was paid.
    const int paid = prices.hammer;
    coins -= paid;
    Event raised;
    raised.kind = Event::Kind::priceRaised;
    raised.name = "hammer";
    raised.value = prices.RaiseHammer();
    return {hit, Amount(Event::Kind::coinsSpent, paid), raised};
}

std::vector<Event> Game::Trash(RandomSource& random) {
    if (const Refusal r = Guards::Tool(moment()); r != Refusal::none) return {Refused(r)};
    // Checked before the price, so a finished game answers no_dice even when the coins are short.
    if (over || piece.empty()) return {Refused(Refusal::noDice)};
    if (const Refusal r = Guards::Afford(coins, prices.trash); r != Refusal::none)
        return {Refused(r)};
    const int paid = prices.trash;
    coins -= paid;
    Event raised;
    raised.kind = Event::Kind::priceRaised;
    raised.name = "trash";
    raised.value = prices.RaiseTrash();
    std::vector<Event> events{Amount(Event::Kind::coinsSpent, paid), raised};
    events.push_back(Amount(Event::Kind::trashed, 0));
    // Deal itself clears the old piece; with kSingle the new one has one die even where a pair
    // would fit.
    for (Event& e : Deal(random, kSingle)) events.push_back(std::move(e));
    return events;
}

}  // namespace pipfold::rules
