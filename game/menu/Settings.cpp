#include "game/menu/Settings.h"

#include "game/flow/SaveKeys.h"
#include "game/menu/LanguageSetting.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace furrow {

void Settings::ApplyStoredVolume() {
    const std::string muted = Prefs::GetString(keys::kIsMuted);
    if (muted == keys::kFalse) AudioListener::SetVolume(1);
    if (muted == keys::kTrue) AudioListener::SetVolume(0);
}

void Settings::ShowPicture(const std::string& texture) {
    if (!muteBtn) return;
    auto* image = muteBtn->GetComponent<Image>();
    if (!image) image = muteBtn->AddComponent<Image>();
    image->SetTexture(texture);
}

void Settings::OnEnable() {
    if (!Prefs::HasKey(keys::kIsMuted) || !Prefs::HasKey(keys::kControls)) {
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
    ShowLanguage();
}

void Settings::ShowLanguage() {
    if (!languageBtn) return;
    auto* button = languageBtn->GetComponent<Button>();
    if (Text* caption = button ? button->caption() : nullptr)
        caption->SetText(LanguageSetting::NameOf(LanguageSetting::CurrentLanguage()));
}

void Settings::OnClickLanguageBtn() {
    LanguageSetting::SetLanguage(LanguageSetting::NextLanguage());
    ShowLanguage();
}

void Settings::OnClickMuteBtn() {
    const std::string muted = Prefs::GetString(keys::kIsMuted);
    if (muted == keys::kFalse) {
        ShowPicture(muteImage);
        Prefs::SetString(keys::kIsMuted, keys::kTrue);
        AudioListener::SetVolume(0);
    } else if (muted == keys::kTrue) {
        ShowPicture(unMuteImage);
        Prefs::SetString(keys::kIsMuted, keys::kFalse);
        AudioListener::SetVolume(1);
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
