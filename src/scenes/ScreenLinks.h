#pragma once

#include <string>

namespace pipfold {

// The addresses the screens open, from the configuration, with the support
// mail and the social page standing in for links a configuration leaves out.
struct ScreenLinks {
    std::string rate, facebook, instagram, twitter, contact, moreGame;

    // All empty when the configuration cannot be read (logged): the links stay closed.
    [[nodiscard]] static ScreenLinks Read();
};

}  // namespace pipfold
