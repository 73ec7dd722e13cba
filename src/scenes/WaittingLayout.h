#pragma once

namespace pipfold {

namespace NetWork {
class WaittingUI;
}

// The waiting indicators of the requests: a canvas over the payment panels
// (below the toasts) that holds the indicator template "CellTemp". A request
// that names no parent shows its indicator here, over the whole screen.
class WaittingLayout {
  public:
    static NetWork::WaittingUI* Build();
};

}  // namespace pipfold
