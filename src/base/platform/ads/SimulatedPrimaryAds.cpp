/*
 * Plays the first ad network inside the game, using timers for its delays and the overlay and
 * banner strip for its pictures. A load settles its outcome at the moment of the call and delivers
 * it through AdClock after the configured latency. Full-screen ads then pass through TakeShow,
 * which allows one show per ad, and ShowOverlay, which turns the overlay's callbacks into ad
 * events. Delayed callbacks hold ads and banners weakly, so a pending answer neither keeps them
 * alive nor touches a freed one.
 */
#include "base/platform/ads/SimulatedPrimaryAds.h"

#include <utility>

#include "base/engine/GameObject.h"
#include "base/engine/Object.h"
#include "base/engine/Ref.h"
#include "base/platform/ads/AdClock.h"
#include "base/platform/ads/AdOverlay.h"

namespace platform {
namespace {

// Error codes as the network's test mode reports them.
constexpr int kInternalError = 0;
constexpr int kNoFill = 3;
// What one simulated impression earns, in micros of a dollar.
constexpr std::int64_t kImpressionMicros = 1200;

void Raise(const std::function<void()>& handler) {
    if (handler) handler();
}

// Opens the overlay for a full-screen ad and reports its life to `events`.
// `ad` is weak: a destroyed ad reports nothing more.
template <class Ad>
void ShowOverlay(const std::shared_ptr<Ad>& ad, const char* name, const std::string& caption,
                 float seconds, bool skippable, std::function<void()> onWatched) {
    // The overlay's callbacks outlive this call, so they must not own the ad; once its last owner
    // lets go, the lock fails and the event is dropped.
    std::weak_ptr<Ad> weak = ad;
    AdOverlay::Open({name, caption, seconds, skippable, std::move(onWatched),
                     [weak](bool) {
                         if (auto a = weak.lock()) Raise(a->events.OnAdFullScreenContentClosed);
                     },
                     [weak] {
                         if (auto a = weak.lock()) Raise(a->events.OnAdClicked);
                     }});
    // These three are raised before the function returns, in the order opened, impression, paid.
    // The caller's shared pointer keeps the ad alive even if a handler drops its own reference.
    Raise(ad->events.OnAdFullScreenContentOpened);
    Raise(ad->events.OnAdImpressionRecorded);
    if (ad->events.OnAdPaid) ad->events.OnAdPaid({kImpressionMicros, "USD"});
}

// What the simulated interstitial and rewarded ads share: shown once, then used up.
template <class Interface, class Self>
class SimFullScreen : public Interface, public std::enable_shared_from_this<Self> {
  public:
    SimFullScreen(std::string unit, float seconds) : unit_(std::move(unit)), seconds_(seconds) {}
    [[nodiscard]] bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Destroy() override { destroyed_ = true; }
    [[nodiscard]] std::string GetResponseInfo() const override {
        return "{ \"unit\": \"" + unit_ + "\", \"mode\": \"test\" }";
    }

  protected:
    // Marks the ad shown, or reports it used up and answers false.
    bool TakeShow() {
        if (!CanShowAd()) {
            if (this->events.OnAdFullScreenContentFailed) {
                this->events.OnAdFullScreenContentFailed(
                    {kInternalError, "The ad has already been used."});
            }
            return false;
        }
        shown_ = true;
        return true;
    }
    [[nodiscard]] float seconds() const { return seconds_; }

  private:
    std::string unit_;
    float seconds_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class SimInterstitial : public SimFullScreen<InterstitialAd, SimInterstitial> {
  public:
    using SimFullScreen::SimFullScreen;
    void Show() override {
        if (!TakeShow()) return;
        // Not skippable and without a watched callback: an interstitial has no reward to give, so
        // only its shared events matter.
        ShowOverlay(shared_from_this(), "InterstitialAd", "Test interstitial", seconds(), false,
                    {});
    }
};

class SimRewarded : public SimFullScreen<RewardedAd, SimRewarded> {
  public:
    using SimFullScreen::SimFullScreen;
    void Show(std::function<void(const AdReward&)> onReward) override {
        if (!TakeShow()) return;
        std::weak_ptr<SimRewarded> weak = shared_from_this();
        // The reward hangs on the countdown running out, not on closing. With adSeconds at 5, a
        // player who skips after 3 seconds raises the closed event but gets no reward.
        ShowOverlay(shared_from_this(), "RewardedAd", "Test rewarded video", seconds(), true,
                    [weak, onReward = std::move(onReward)] {
                        if (weak.lock() && onReward) onReward({"coins", 1});
                    });
    }
};

class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
  public:
    // The strip is built from unit_, not from the parameter, which has already been moved from;
    // this relies on unit_ being declared before strip_.
    SimBanner(std::string unit, SimulatedPrimaryAds& network)
        : unit_(std::move(unit)), network_(network), strip_(AdBannerStrip::Create(unit_)) {}
    // The qualified call spells out that no override in a derived class can run from a destructor.
    // Repeating Destroy is harmless, because the first call clears strip_.
    ~SimBanner() override { SimBanner::Destroy(); }

    void LoadAd() override {
        std::weak_ptr<SimBanner> weak = shared_from_this();
        // The rhythm belongs to this banner alone and does not advance while failLoads is set. At
        // a fill rate of 0.5 the first load reports no fill and the second brings an ad.
        const bool fill = !network_.settings.failLoads && fills_.Next(network_.settings.fillRate);
        const bool failed = network_.settings.failLoads;
        AdClock::After(network_.settings.latencySeconds, [weak, fill, failed] {
            auto self = weak.lock();
            // A banner can be destroyed yet still owned by someone, so both the lock and the flag
            // are checked.
            if (!self || self->destroyed_) return;
            if (fill) {
                // A fill makes the strip visible without a call to Show. A later load that fails
                // leaves loaded_ and the strip as they were.
                self->loaded_ = true;
                if (self->strip_) self->strip_->SetActive(true);
                Raise(self->OnBannerAdLoaded);
                Raise(self->events.OnAdImpressionRecorded);
            } else if (self->OnBannerAdLoadFailed) {
                self->OnBannerAdLoadFailed(failed ? AdError{kInternalError, "Simulated failure."}
                                                  : AdError{kNoFill, "No fill."});
            }
        });
    }
    void Show() override {
        // Before the first fill this switches the strip off, so an empty banner is not displayed.
        if (strip_) strip_->SetActive(loaded_);
    }
    void Hide() override {
        if (strip_) strip_->SetActive(false);
    }
    void Destroy() override {
        destroyed_ = true;
        if (strip_) engine::Object::Destroy(strip_.get());
        strip_ = nullptr;
    }
    [[nodiscard]] std::string GetResponseInfo() const override {
        return "{ \"unit\": \"" + unit_ + "\", \"mode\": \"test\" }";
    }

  private:
    std::string unit_;
    // LoadAd reads the settings through this reference, so the network must outlive any use of the
    // banner that loads.
    SimulatedPrimaryAds& network_;
    engine::Ref<engine::GameObject> strip_;
    FillRhythm fills_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace

// Completion carries no error, so it is reported even when failLoads is set.
void SimulatedPrimaryAds::Initialize(std::function<void()> onComplete) {
    AdClock::After(settings.latencySeconds, std::move(onComplete));
}

void SimulatedPrimaryAds::RunOnMainThread(std::function<void()> work) {
    AdClock::NextFrame(std::move(work));
}

std::shared_ptr<BannerView> SimulatedPrimaryAds::CreateBanner(const std::string& unitId,
                                                              AdPosition /*position*/) {
    return std::make_shared<SimBanner>(unitId, *this);
}

// Interstitial and rewarded loads share this one rhythm: at a rate of 0.5, an interstitial load
// followed by a rewarded one gives no fill, then an ad. Forced failures return first and leave the
// rhythm untouched.
std::optional<AdError> SimulatedPrimaryAds::NextLoadError() {
    if (settings.failLoads) return AdError{kInternalError, "Simulated failure."};
    if (!fills_.Next(settings.fillRate)) return AdError{kNoFill, "No fill."};
    return std::nullopt;
}

void SimulatedPrimaryAds::LoadInterstitial(const std::string& unitId, InterstitialLoaded done) {
    auto error = NextLoadError();
    // Exactly one of ad and error is set. The ad takes its running time here, so a later change of
    // adSeconds does not affect it.
    auto ad = error ? nullptr : std::make_shared<SimInterstitial>(unitId, settings.adSeconds);
    AdClock::After(settings.latencySeconds,
                   [done = std::move(done), ad, error] { done(ad, error); });
}

void SimulatedPrimaryAds::LoadRewarded(const std::string& unitId, RewardedLoaded done) {
    auto error = NextLoadError();
    auto ad = error ? nullptr : std::make_shared<SimRewarded>(unitId, settings.adSeconds);
    AdClock::After(settings.latencySeconds,
                   [done = std::move(done), ad, error] { done(ad, error); });
}

}  // namespace platform
