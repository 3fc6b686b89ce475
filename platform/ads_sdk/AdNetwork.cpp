/*
 * Plays the part of an ad network by turning requests into delayed callbacks on the main thread.
 * Requests go through Schedule, which either queues the answer at once or holds it in answers_
 * until its latency is over. OnMainThreadQueue drives everything once per frame step: it counts
 * the latencies down, advances the open overlay and then runs the queued work. At most one overlay
 * is open at a time, shared by full-screen ads and banner landing pages, and its events take the
 * same queue as the answers.
 */
#include "platform/ads_sdk/AdNetwork.h"

#include <algorithm>

#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/FullScreenAd.h"
#include "platform/core/World.h"
#include "platform/device/Reachability.h"

namespace furrow {

AdNetwork::AdNetwork(AdNetworkSettings settings) : settings_(std::move(settings)) {}

AdNetwork::~AdNetwork() {
    // Cuts the overlay's way back, so one that is still held elsewhere does not call into a
    // destroyed network.
    if (overlay_) overlay_->network_ = nullptr;
}

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
    ++initializeCalls_;
    Schedule(settings_.initLatency, [this, done = std::move(done)] {
        InitializationStatus status;
        // The adapters are read when the answer is delivered, so settings changed during the
        // latency still count, unlike in RequestLoad.
        for (const AdapterSetting& a : settings_.adapters) {
            AdapterStatus s;
            s.InitializationState = a.ready ? AdapterState::Ready : AdapterState::NotReady;
            s.Description = a.description;
            s.Latency = a.latencyMs;
            status.adapters.emplace_back(a.className, s);
        }
        // Set before the callback, so code run by `done` already sees the network as initialised.
        initialized_ = true;
        if (done) done(status);
    });
}

void AdNetwork::RunOnMainThread(std::function<void()> action) {
    if (!action) return;
    // The lock covers queue_. Schedule and the frame step touch answers_ without it, so those
    // belong on the main thread.
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(action));
}

void AdNetwork::NotifyAppState(AppState state) {
    RunOnMainThread([this, state] { AppStateChanged.Raise(state); });
}

std::vector<std::shared_ptr<BannerView>> AdNetwork::banners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    // The network holds only weak references, so listing a view does not keep it alive. A view can
    // also be destroyed while someone still holds it, hence the second test.
    for (const auto& w : banners_)
        if (auto v = w.lock(); v && !v->destroyed()) out.push_back(v);
    return out;
}

void AdNetwork::RegisterBanner(const std::shared_ptr<BannerView>& view) {
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    banners_.push_back(view);
}

int AdNetwork::loadRequestCount(AdFormat format) const {
    return int(std::count_if(loads_.begin(), loads_.end(),
                             [format](const LoadRecord& r) { return r.format == format; }));
}

size_t AdNetwork::pendingCount() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size() + answers_.size();
}

void AdNetwork::Schedule(const AdLatency& latency, std::function<void()> deliver) {
    // Without latency the answer joins the queue directly. A latency of one frame also arrives at
    // the next frame step, because the countdown there runs before the queue is emptied.
    if (latency.frames <= 0 && latency.seconds <= 0) {
        RunOnMainThread(std::move(deliver));
        return;
    }
    answers_.push_back({latency.frames, latency.seconds, std::move(deliver)});
}

void AdNetwork::RequestLoad(AdFormat format, const std::string& adUnitId,
                            std::function<void(const AdError*)> deliver) {
    loads_.push_back({format, adUnitId});
    const AdFormatSettings& f = settings_.format(format);
    // The outcome is fixed when the request is sent, as a real network answers the request it
    // was given; settings changed later apply to later requests.
    AdError error;
    bool failed = true;
    // The first matching reason wins: an empty unit id is reported as invalid even when offline,
    // and being offline hides a missing fill.
    if (adUnitId.empty()) {
        error = {AdError::InvalidRequest, "local.ads", "Invalid request: the ad unit id is empty."};
    } else if (settings_.offline || !Reachability::Online()) {
        error = {AdError::NetworkError, "local.ads", "Network error."};
    } else if (!f.fill || settings_.noFillUnits.count(adUnitId)) {
        error = {AdError::NoFill, "local.ads", "No fill."};
    } else {
        failed = false;
    }
    // The error is copied into the closure, and the receiver gets a pointer to that copy. It is
    // valid only during the call, so a receiver that needs it later must copy it.
    Schedule(f.latency, [deliver = std::move(deliver), failed, error] {
        if (deliver) deliver(failed ? &error : nullptr);
    });
}

void AdNetwork::ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad,
                               std::function<void(const Reward&)> onReward) {
    // Failures are queued too, so no handler runs inside ShowFullScreen; the captured pointer
    // keeps the ad alive until then.
    auto fail = [this, ad](int code, std::string message) {
        AdError error{code, "local.ads", std::move(message)};
        RunOnMainThread([ad, error] { ad->OnAdFullScreenContentFailed.Raise(error); });
    };
    if (ad->destroyed_) return fail(AdError::InternalError, "The ad has been destroyed.");
    if (ad->shown_) return fail(AdError::AlreadyShown, "The ad has already been shown.");
    if (overlay_) return fail(AdError::AnotherAdShowing, "Another full-screen ad is showing.");
    const AdFormatSettings& f = settings_.format(ad->format_);
    if (f.failToOpen || settings_.failToOpenUnits.count(ad->unitId_))
        return fail(AdError::PresentFailed, "The ad failed to present full screen content.");

    // Set only after all the checks, so an ad refused because another was showing, or because it
    // failed to present, can be shown later.
    ad->shown_ = true;
    const bool rewarded =
        ad->format_ == AdFormat::Rewarded || ad->format_ == AdFormat::RewardedInterstitial;
    std::function<void()> onEarned;
    if (rewarded && onReward) onEarned = [onReward = std::move(onReward)] { onReward(Reward{}); };
    // The closed event is queued only when the overlay closes, after the opened event below has
    // joined the queue, so handlers hear them in that order.
    OpenOverlay(ad->format_, ad->unitId_, rewarded ? f.watchSeconds : 0, ad->grant_,
                std::move(onEarned), [ad] { ad->OnAdFullScreenContentClosed.Raise(); });
    RunOnMainThread([ad] { ad->OnAdFullScreenContentOpened.Raise(); });
}

void AdNetwork::OpenBannerContent(const std::shared_ptr<BannerView>& view) {
    if (overlay_) return;
    OpenOverlay(AdFormat::Banner, view->adUnitId(), 0, RewardGrant::WhenEarned, nullptr,
                [view] { view->OnAdFullScreenContentClosed.Raise(); });
    RunOnMainThread([view] { view->OnAdFullScreenContentOpened.Raise(); });
}

void AdNetwork::OpenOverlay(AdFormat format, const std::string& unit, double watchSeconds,
                            RewardGrant grant, std::function<void()> onEarned,
                            std::function<void()> onClosed) {
    overlay_ = std::make_shared<AdOverlay>();
    overlay_->network_ = this;
    overlay_->format_ = format;
    overlay_->unitId_ = unit;
    overlay_->rewarded_ = format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
    overlay_->secondsLeft_ = overlay_->rewarded_ ? std::max(0.0, watchSeconds) : 0;
    overlay_->grant_ = grant;
    overlay_->onEarned_ = std::move(onEarned);
    overlay_->onClosed_ = std::move(onClosed);
}

void AdNetwork::OverlayClosed(AdOverlay* overlay) {
    // The overlay_ pointer is empty after the first close, so a repeated call, or one from an
    // older overlay, ends here and the closed event is queued once.
    if (!overlay_ || overlay_.get() != overlay) return;
    if (auto closed = std::move(overlay_->onClosed_)) RunOnMainThread(std::move(closed));
    // The overlay may be closing itself from inside its own Close(); keep it alive until the
    // next frame step.
    retired_.push_back(std::move(overlay_));
}

void AdNetwork::AdvanceOverlay(double dt) {
    if (!overlay_) return;
    overlay_->openSeconds_ += dt;
    // The earned_ flag lets the reward through once. With 5 seconds to watch and steps of 0.5, it
    // is queued on the tenth step; with 0 seconds, on the first.
    if (overlay_->rewarded_ && !overlay_->earned_) {
        overlay_->secondsLeft_ = std::max(0.0, overlay_->secondsLeft_ - dt);
        if (overlay_->secondsLeft_ <= 0) {
            overlay_->earned_ = true;
            if (auto earned = std::move(overlay_->onEarned_)) RunOnMainThread(std::move(earned));
        }
    }
    const double autoClose = settings_.autoCloseSeconds;
    // A negative setting turns automatic closing off, and 0 closes on the first step. This comes
    // after the reward, so an advert that earns and closes in the same step queues the reward
    // first.
    if (autoClose >= 0 && overlay_->openSeconds_ >= autoClose) overlay_->Close();
}

void AdNetwork::OnMainThreadQueue(World& world) {
    retired_.clear();
    const double dt = world.clock().unscaledDeltaTime();
    // Answers whose latency is over join the queue in the order they were sent.
    for (auto it = answers_.begin(); it != answers_.end();) {
        it->framesLeft -= 1;
        it->secondsLeft -= dt;
        // Both the frames and the seconds must have run out. With 2 frames, 0.05 seconds and steps
        // of 0.016, the frames are over at step 2 but the answer leaves at step 4. The small
        // tolerance absorbs rounding: ten steps of 0.1 taken from 1 leave a tiny remainder above
        // zero.
        if (it->framesLeft <= 0 && it->secondsLeft <= 1e-9) {
            RunOnMainThread(std::move(it->deliver));
            it = answers_.erase(it);
        } else {
            ++it;
        }
    }
    AdvanceOverlay(dt);
    // Work queued while this batch runs waits for the next frame step.
    std::vector<std::function<void()>> batch;
    {
        // The lock is held for the swap only. The actions run without it, since they may call
        // RunOnMainThread, which takes the same mutex.
        std::lock_guard lock(queueMutex_);
        batch.swap(queue_);
    }
    for (auto& action : batch) action();
}

}  // namespace furrow
