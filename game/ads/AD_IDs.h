#pragma once
#include <string>

namespace furrow {

/// Ad-unit identifiers of the game at the ad network, read from the ad settings file.
struct AD_IDs {
    std::string AdNetworkAppID;
    std::string Intersitial;
    std::string Rewarded_Ad;
    std::string Interstitial_Rewarded_Ad;
    std::string AppOpen_Ad;
    std::string Banner_1_ME, Banner_1_LE;
    std::string Banner_2_ME, Banner_2_LE;
    std::string Big_Banner_ME, Big_Banner_LE;
};

}  // namespace furrow
