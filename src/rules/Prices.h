#pragma once

namespace pipfold::rules {

// What the hammer and the trash cost in this game, and how the prices rise.
struct Prices {
    static constexpr int kStart = 20;
    static constexpr int kRise = 25;
    // The rise on a device without network when the game opened.
    static constexpr int kOfflineRise = 30;
    // The trash price rises by at least this much.
    static constexpr int kLeastTrashRise = 20;

    int hammer = kStart;
    int trash = kStart;
    int rise = kRise;

    [[nodiscard]] static int RiseFor(bool networkReachable) {
        return networkReachable ? kRise : kOfflineRise;
    }
    // A new game starts both at the start price.
    void Reset();
    // After a die is hammered; returns the new price.
    int RaiseHammer();
    // After a piece is thrown away; returns the new price.
    int RaiseTrash();
};

}  // namespace pipfold::rules
