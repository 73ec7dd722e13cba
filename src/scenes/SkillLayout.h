#pragma once

namespace engine {
class GameObject;
}

namespace pipfold {

class ExplodeSkill;
class Merger;

// The bomb's button right of the piece, where awarded bombs fly to along the
// merger's path; dragging a bomb dims the board with `maskLayer`.
class SkillLayout {
  public:
    static ExplodeSkill* Build(engine::GameObject* maskLayer, Merger* merger);
};

}  // namespace pipfold
