#pragma once

namespace pipfold {

// The settlement's offer to double the coins for watching an ad, as the ads
// layer provides it. The panel asks whether an ad is there to offer, and
// hands the player's "yes" over; the answer comes back through the panel's
// operations (the count-up and close on a reward).
class RewardOffer {
  public:
    virtual ~RewardOffer() = default;
    [[nodiscard]] virtual bool OfferAvailable() const = 0;
    virtual void PlayOffer() = 0;
};

}  // namespace pipfold
