/*
 * Shows or hides the dimming layer by switching its own object on or off.
 */
#include "ui/screens/MaskLayerController.h"

#include "base/engine/GameObject.h"

namespace pipfold {

void MaskLayerController::Activite() {
    gameObject()->SetActive(true);
}
void MaskLayerController::DeadActivite() {
    gameObject()->SetActive(false);
}

}  // namespace pipfold
