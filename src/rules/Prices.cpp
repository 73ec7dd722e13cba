/*
 * Reset restores both prices but keeps the rise; each raise then changes only its own price.
 */
#include "rules/Prices.h"

#include <algorithm>

namespace pipfold::rules {

void Prices::Reset() {
    hammer = kStart;
    trash = kStart;
}

int Prices::RaiseHammer() {
    hammer += rise;
    return hammer;
}

int Prices::RaiseTrash() {
    trash += std::max(rise, kLeastTrashRise);
    return trash;
}

}  // namespace pipfold::rules
