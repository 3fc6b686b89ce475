/*
 * Keeps the mute flag and the control scheme in Prefs and makes the panel agree with them.
 * OnEnable fills in defaults, then reads both values back to set the highlight, the picture and
 * the volume; the click handlers store a new choice and update the panel themselves. A stored
 * value that matches neither known string leaves its part of the panel as it was.
 */
#include "game/menu/Settings.h"

#include "game/flow/SaveKeys.h"
#include "game/settings/SoundVolumes.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"

namespace furrow {

void Settings::ApplyStoredVolume() { SoundVolumes::ApplyListener(); }

void Settings::ShowPicture(const std::string& texture) {
    if (!muteBtn) return;
    auto* image = muteBtn->GetComponent<Image>();
    // The button gets an Image the first time a picture is needed; later calls reuse it.
    if (!image) image = muteBtn->AddComponent<Image>();
    image->SetTexture(texture);
}

void Settings::OnEnable() {
    // One missing key writes both defaults, so a lone stored value is replaced as well.
    if (!Prefs::HasKey(keys::kIsMuted) || !Prefs::HasKey(keys::kControls)) {
        Prefs::Group defaults;
        Prefs::SetString(keys::kIsMuted, keys::kFalse);
        Prefs::SetString(keys::kControls, keys::kDirectional);
    }
    const std::string controls = Prefs::GetString(keys::kControls);
    if (controls == keys::kSteering) {
        if (highlighterSteering) highlighterSteering->SetActive(true);
        if (highlighterDirectional) highlighterDirectional->SetActive(false);
    } else if (controls == keys::kDirectional) {
        if (highlighterDirectional) highlighterDirectional->SetActive(true);
        if (highlighterSteering) highlighterSteering->SetActive(false);
    }
    const std::string muted = Prefs::GetString(keys::kIsMuted);
    if (muted == keys::kFalse) ShowPicture(unMuteImage);
    if (muted == keys::kTrue) ShowPicture(muteImage);
    ApplyStoredVolume();
}

void Settings::OnClickMuteBtn() {
    const std::string muted = Prefs::GetString(keys::kIsMuted);
    if (muted == keys::kFalse) {
        ShowPicture(muteImage);
        Prefs::SetString(keys::kIsMuted, keys::kTrue);
        AudioListener::SetVolume(0);
    } else if (muted == keys::kTrue) {
        ShowPicture(unMuteImage);
        // Stored before ApplyListener, which works from the saved flag: in the other order it
        // would still find the game muted. Going through it also brings back the player's master
        // volume instead of a fixed level.
        Prefs::SetString(keys::kIsMuted, keys::kFalse);
        SoundVolumes::ApplyListener();
    }
}

void Settings::OnClickSteeringBtn() {
    Prefs::SetString(keys::kControls, keys::kSteering);
    if (highlighterSteering) highlighterSteering->SetActive(true);
    if (highlighterDirectional) highlighterDirectional->SetActive(false);
}

void Settings::OnClickDirectionalBtn() {
    Prefs::SetString(keys::kControls, keys::kDirectional);
    if (highlighterSteering) highlighterSteering->SetActive(false);
    if (highlighterDirectional) highlighterDirectional->SetActive(true);
}

}  // namespace furrow
