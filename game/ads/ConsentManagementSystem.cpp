/*
 * Walks through the consent step as a chain of callbacks. Start requests the consent state,
 * OnConsentInfoUpdated follows with the form, and the form's handler makes the last check before
 * ChangeScene. Both SDK handlers are wrapped by WhileAlive, which tests the alive_ token that
 * OnDestroy drops.
 */
#include "game/ads/ConsentManagementSystem.h"

#include <functional>
#include <memory>

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Reachability.h"

namespace furrow {
namespace {

// The consent SDK's handlers may arrive after this scene is gone; they then do nothing.
template <class F>
std::function<void(const FormError*)> WhileAlive(const std::shared_ptr<bool>& alive, F fn) {
    // The token is held weakly because a shared copy in the handler would keep it alive past
    // OnDestroy, and fn would then run on a destroyed component.
    return [alive = std::weak_ptr<bool>(alive), fn = std::move(fn)](const FormError* e) {
        if (alive.lock()) fn(e);
    };
}

}  // namespace

void ConsentManagementSystem::Start() {
    // Set before the connection check, so it also applies when the offline path leaves at once.
    world().GetOrAddSystem<AdNetwork>()->SetRaiseAdEventsOnMainThread(true);
    if (!Reachability::Online()) {
        ChangeScene();
        return;
    }
    ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    world().GetOrAddSystem<ConsentInformation>()->Update(
        parameters, WhileAlive(alive_, [this](const FormError* e) { OnConsentInfoUpdated(e); }));
}

void ConsentManagementSystem::OnConsentInfoUpdated(const FormError* consentError) {
    if (consentError) {
        ChangeScene();
        Log::Debug(consentError->ToString());
        return;
    }
    auto* consent = world().GetOrAddSystem<ConsentInformation>();
    consent->LoadAndShowConsentFormIfRequired(
        WhileAlive(alive_, [this, consent](const FormError* formError) {
            if (formError) {
                ChangeScene();
                Log::Debug(formError->ToString());
                return;
            }
            if (consent->CanRequestAds()) ChangeScene();
        }));
}

void ConsentManagementSystem::ChangeScene() { world().scenes().LoadScene(kServicesScene); }

}  // namespace furrow
