#pragma once

namespace pipfold {

// The panels' keyboard focus and the ring that shows it, above every panel.
class KeyboardLayout {
  public:
    static void Build();
};

}  // namespace pipfold
