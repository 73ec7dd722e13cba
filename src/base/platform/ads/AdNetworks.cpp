/*
 * Hands out the two ad networks from one static set of slots. Each getter falls back to a
 * simulation, made on first need and remembered apart from the active network, so it survives
 * while another network is set. ConfigureSimulations replaces both simulations and activates them
 * where no other kind of network is in place.
 */
#include "base/platform/ads/AdNetworks.h"

#include "base/platform/ads/SimulatedPrimaryAds.h"
#include "base/platform/ads/SimulatedSecondaryAds.h"

namespace platform {
namespace {

struct Slots {
    std::shared_ptr<PrimaryAdNetwork> primary;
    std::shared_ptr<SecondaryAdNetwork> secondary;
    // The simulations made here, which ConfigureSimulations may change.
    std::shared_ptr<SimulatedPrimaryAds> simPrimary;
    std::shared_ptr<SimulatedSecondaryAds> simSecondary;
};

Slots& S() {
    static Slots s;
    return s;
}

}  // namespace

PrimaryAdNetwork& AdNetworks::Primary() {
    Slots& s = S();
    if (!s.primary) {
        // A remembered simulation is reused with its settings, so clearing a network that was set
        // does not reset them.
        if (!s.simPrimary) s.simPrimary = std::make_shared<SimulatedPrimaryAds>();
        s.primary = s.simPrimary;
    }
    return *s.primary;
}

SecondaryAdNetwork& AdNetworks::Secondary() {
    Slots& s = S();
    if (!s.secondary) {
        if (!s.simSecondary) s.simSecondary = std::make_shared<SimulatedSecondaryAds>();
        s.secondary = s.simSecondary;
    }
    return *s.secondary;
}

void AdNetworks::SetPrimary(std::shared_ptr<PrimaryAdNetwork> network) {
    S().primary = std::move(network);
}

void AdNetworks::SetSecondary(std::shared_ptr<SecondaryAdNetwork> network) {
    S().secondary = std::move(network);
}

void AdNetworks::ConfigureSimulations(const SimulatedAdSettings& primary,
                                      const SimulatedAdSettings& secondary) {
    Slots& s = S();
    // A fresh simulation per configuration: its fills start over, and a
    // second network's initialisation belongs to the game that asked for it.
    s.simPrimary = std::make_shared<SimulatedPrimaryAds>(primary);
    s.simSecondary = std::make_shared<SimulatedSecondaryAds>(secondary);
    // The cast also recognises a simulation passed to SetPrimary and swaps it for the new one; a
    // network of another type yields null and stays. The old simulation may be destroyed here, so
    // do not keep references from before this call.
    if (!s.primary || std::dynamic_pointer_cast<SimulatedPrimaryAds>(s.primary)) {
        s.primary = s.simPrimary;
    }
    if (!s.secondary || std::dynamic_pointer_cast<SimulatedSecondaryAds>(s.secondary)) {
        s.secondary = s.simSecondary;
    }
}

}  // namespace platform
