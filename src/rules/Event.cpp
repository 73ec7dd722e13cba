/*
 * Turns an event into one line of text. Describe picks the wording by kind and reads just the
 * fields that kind fills, so a new kind needs its own case here as well as code that sets its
 * fields. The At and List helpers keep cells and values in the same form throughout.
 */
#include "rules/Event.h"

namespace pipfold::rules {

namespace {

std::string At(Cell c) {
    return std::to_string(c.row) + "," + std::to_string(c.col);
}

std::string List(const std::vector<Cell>& cells) {
    std::string s;
    // The separator depends on the text so far, so the first item gets none: cells {0,0} and {0,1}
    // give "0,0 0,1", and an empty list gives an empty string.
    for (const Cell& c : cells) s += (s.empty() ? "" : " ") + At(c);
    return s;
}

std::string List(const std::vector<int>& values) {
    std::string s;
    for (int v : values) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

}  // namespace

std::string Describe(const Event& e) {
    using K = Event::Kind;
    switch (e.kind) {
        case K::placed:
            return "placed " + List(e.values) + " at " + List(e.cells);
        case K::refused:
            return "refused " + e.name;
        case K::merged:
            return "merged " + std::to_string(e.value) + " at " + List(e.cells) + " -> " +
                   At(e.cell) + " = " + std::to_string(e.result);
        case K::chainStep:
            return "chain at " + At(e.cell) + " with " + std::to_string(e.value);
        case K::bombEarned:
            return "bomb earned at " + At(e.cell) + ", holding " + std::to_string(e.value);
        case K::rowCleared:
            return "row " + std::to_string(e.value) + " cleared for " + std::to_string(e.result);
        case K::hammered:
            return "hammered " + std::to_string(e.value) + " at " + At(e.cell);
        case K::trashed:
            return "trashed";
        case K::scoreAdded:
            return "score +" + std::to_string(e.value);
        case K::mergeCounted:
            return "merges " + std::to_string(e.value);
        case K::coinsAdded:
            return "coins +" + std::to_string(e.value);
        case K::coinsSpent:
            return "coins -" + std::to_string(e.value);
        case K::priceRaised:
            return e.name + " price " + std::to_string(e.value);
        case K::dealt:
            return "dealt " + List(e.values);
        case K::gameOver:
            return "game over at " + std::to_string(e.value) + ", reward " +
                   std::to_string(e.result);
    }
    // Reached only by a value outside the cases above; with no default in the switch, compilers
    // can warn when a kind is left out.
    return "?";
}

}  // namespace pipfold::rules
