#pragma once
#include <functional>
#include <string>

namespace furrow {

/// The menu's offer of something for watching a rewarded advert (a locked mode or level, a skin,
/// free coins): the question in the popup, whose "yes" shows the advert through the ad service
/// and runs `onReward` when the advert pays out, and whose "no" closes it. An advert that ends
/// without paying out leaves the question open until "no".
class RewardedAdOffer {
  public:
    /// What the popup asks.
    struct Question {
        std::string popUpName;
        std::string heading;
        std::string positiveCaption;
        std::string negativeCaption;
        std::string instruction;
    };

    /// Asks while a rewarded advert is ready; otherwise shows the ad service's notice that none
    /// is available (no fill, or offline).
    static void OfferIfReady(const Question& question, std::function<void()> onReward);
    /// Asks, whether or not an advert is ready.
    static void Ask(const Question& question, std::function<void()> onReward);
    /// Closes the question once the reward is given.
    static void Close();
};

}  // namespace furrow
