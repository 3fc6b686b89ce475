/*
 * Keeps the state of one banner and forwards its loads and taps to the network. Create registers
 * the view for drawing, LoadAd fills it when the answer arrives, and a tap opens the landing page.
 */
#include "platform/ads_sdk/BannerView.h"

#include <stdexcept>

#include "platform/ads_sdk/AdNetwork.h"

namespace furrow {

BannerView::BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
    : network_(network), unitId_(std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(AdNetwork& network, std::string adUnitId,
                                               AdSize size, AdPosition position) {
    // The view must be owned by a shared_ptr, because LoadAd and Click take references to
    // themselves from it.
    auto view = std::make_shared<BannerView>(network, std::move(adUnitId), size, position);
    network.RegisterBanner(view);
    return view;
}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    // A pending load does not keep the view alive; an answer for a view that is gone or destroyed
    // is dropped.
    std::weak_ptr<BannerView> weak = weak_from_this();
    // The number is taken when the request is sent, so a failed load uses one up too.
    const std::string id = "banner-" + std::to_string(network_.NextResponseId());
    network_.RequestLoad(AdFormat::Banner, unitId_, [weak, id](const AdError* error) {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        if (error) {
            // loaded_ and responseId_ stay as they were, so an earlier advert remains on show.
            self->OnBannerAdLoadFailed.Raise(*error);
            return;
        }
        self->loaded_ = true;
        self->responseId_ = id;
        self->OnBannerAdLoaded.Raise();
    });
}

void BannerView::CheckAlive(const char* operation) const {
    if (destroyed_)
        throw std::logic_error(std::string("BannerView::") + operation + " on a destroyed view");
}

void BannerView::Show() {
    CheckAlive("Show");
    visible_ = true;
}

void BannerView::Hide() {
    CheckAlive("Hide");
    visible_ = false;
}

void BannerView::SetPosition(AdPosition position) {
    CheckAlive("SetPosition");
    position_ = position;
}

void BannerView::Click() {
    // Unlike Show and Hide, a tap on a destroyed view is ignored instead of throwing.
    if (destroyed_ || !loaded_ || !visible_) return;
    network_.OpenBannerContent(shared_from_this());
}

std::string BannerView::GetResponseInfo() const {
    return "ResponseInfo{adapter=" + std::string(AdNetwork::kCoreAdapterClassName) +
           ", adUnitId=" + unitId_ + ", responseId=" + (loaded_ ? responseId_ : "none") + "}";
}

}  // namespace furrow
