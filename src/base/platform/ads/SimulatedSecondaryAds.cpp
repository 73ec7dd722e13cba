/*
 * Plays the second ad network inside the game as a small state machine: initialise once, load
 * units by id, then show each loaded unit once through the shared overlay. Initialisation and load
 * results are fixed when requested and delivered later through AdClock, while a refused show is
 * reported immediately. Delayed answers that touch this object first check alive_, which expires
 * with it. Listeners are captured as raw pointers and may be null, but a non-null one must live
 * until its answer arrives.
 */
#include "base/platform/ads/SimulatedSecondaryAds.h"

#include "base/platform/ads/AdClock.h"
#include "base/platform/ads/AdOverlay.h"

namespace platform {

// The switch has no default, which lets a compiler warn when a new enumerator is left out. Unknown
// and values outside the enum both end at the final return.
const char* ToString(SecondaryInitError error) {
    switch (error) {
        case SecondaryInitError::InternalError:
            return "INTERNAL_ERROR";
        case SecondaryInitError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryInitError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
        case SecondaryInitError::Unknown:
            break;
    }
    return "UNKNOWN";
}

const char* ToString(SecondaryLoadError error) {
    switch (error) {
        case SecondaryLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        // The text differs from the enumerator's name here and matches what the other error enums
        // give for InternalError.
        case SecondaryLoadError::Internal:
            return "INTERNAL_ERROR";
        case SecondaryLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryLoadError::NoFill:
            return "NO_FILL";
        case SecondaryLoadError::Timeout:
            return "TIMEOUT";
        case SecondaryLoadError::Unknown:
            break;
    }
    return "UNKNOWN";
}

const char* ToString(SecondaryShowError error) {
    switch (error) {
        case SecondaryShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case SecondaryShowError::NotReady:
            return "NOT_READY";
        case SecondaryShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case SecondaryShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryShowError::NoConnection:
            return "NO_CONNECTION";
        case SecondaryShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case SecondaryShowError::InternalError:
            return "INTERNAL_ERROR";
        case SecondaryShowError::Timeout:
            return "TIMEOUT";
        case SecondaryShowError::Unknown:
            break;
    }
    return "UNKNOWN";
}

const char* ToString(ShowCompletionState state) {
    switch (state) {
        case ShowCompletionState::Completed:
            return "COMPLETED";
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Unknown:
            break;
    }
    return "UNKNOWN";
}

void SimulatedSecondaryAds::Initialize(const std::string& /*gameId*/, bool testMode,
                                       SecondaryInitListener* listener) {
    // A repeated call while initialisation is pending or done is ignored, and its listener hears
    // nothing. After a failure both flags are false, so the caller may try again.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    testMode_ = testMode;
    const bool fail = settings.failLoads;
    AdClock::After(settings.latencySeconds, [this, alive = std::weak_ptr(alive_), listener, fail] {
        // This check must come before any member is touched, as the simulation may be gone by the
        // time the delay ends.
        if (alive.expired()) return;
        // State is updated before the listener is called, so a listener can retry from the failure
        // callback or start loading from the completion callback.
        initializing_ = false;
        if (fail) {
            if (listener)
                listener->OnInitializationFailed(SecondaryInitError::InternalError,
                                                 "Simulated failure.");
            return;
        }
        initialized_ = true;
        if (listener) listener->OnInitializationComplete();
    });
}

void SimulatedSecondaryAds::Load(const std::string& unitId, SecondaryLoadListener* listener) {
    if (!initialized_) {
        // The refusal waits for the next frame, so the listener is not called from inside Load. It
        // uses no members and therefore needs no alive_ check.
        AdClock::NextFrame([unitId, listener] {
            if (listener)
                listener->OnUnitFailedToLoad(unitId, SecondaryLoadError::InitializeFailed,
                                             "Not initialised.");
        });
        return;
    }
    const bool fail = settings.failLoads;
    // A forced failure short-circuits before Next and leaves the rhythm where it was. At a fill
    // rate of 0.5, two ordinary loads give NoFill and then an ad.
    const bool fill = !fail && fills_.Next(settings.fillRate);
    AdClock::After(settings.latencySeconds, [this, alive = std::weak_ptr(alive_), unitId, listener,
                                             fail, fill] {
        if (alive.expired()) return;
        if (fill) {
            // The set holds an id once, so loading the same unit twice before showing it still
            // allows a single show.
            loaded_.insert(unitId);
            if (listener) listener->OnUnitLoaded(unitId);
        } else if (listener) {
            listener->OnUnitFailedToLoad(
                unitId, fail ? SecondaryLoadError::Internal : SecondaryLoadError::NoFill,
                fail ? "Simulated failure." : "No fill.");
        }
    });
}

void SimulatedSecondaryAds::Show(const std::string& unitId, SecondaryShowListener* listener) {
    if (!initialized_ || !loaded_.contains(unitId) || AdOverlay::Current()) {
        // Several reasons can hold together, and the order picks one: not initialised, then an
        // overlay already open, then not loaded. The overlay test also catches an ad opened by the
        // first network, since both use AdOverlay.
        const auto error = !initialized_          ? SecondaryShowError::NotInitialized
                           : AdOverlay::Current() ? SecondaryShowError::AlreadyShowing
                                                  : SecondaryShowError::NotReady;
        if (listener) listener->OnShowFailure(unitId, error, "Placement not ready.");
        return;
    }
    // The load is spent before the overlay opens, so showing the unit again needs a new load.
    loaded_.erase(unitId);
    const bool rewarded = settings.rewardedUnits.contains(unitId);
    AdOverlay::Open({rewarded ? "RewardedAd" : "InterstitialAd",
                     rewarded ? "Test rewarded video" : "Test interstitial",
                     settings.adSeconds,
                     rewarded,
                     {},
                     [unitId, listener](bool watched) {
                         if (listener) {
                             listener->OnShowComplete(unitId, watched
                                                                  ? ShowCompletionState::Completed
                                                                  : ShowCompletionState::Skipped);
                         }
                     },
                     [unitId, listener] {
                         if (listener) listener->OnShowClick(unitId);
                     }});
    // Start is reported only once the overlay is open, so a listener that asks for another show
    // from here is refused with AlreadyShowing or, if uninitialised, NotInitialized.
    if (listener) listener->OnShowStart(unitId);
}

}  // namespace platform
