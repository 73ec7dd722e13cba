#pragma once

namespace engine {
class GameObject;
}

namespace pipfold {

class GridRowsContainer;

// The board in the world: the band behind the score, the backing under the
// five rows, the rows container and the template tile the rows are grown from.
class BoardLayout {
  public:
    struct Parts {
        engine::GameObject* topBackground = nullptr;
        GridRowsContainer* rows = nullptr;
        engine::GameObject* firstTile = nullptr;
    };
    static Parts Build();
};

}  // namespace pipfold
