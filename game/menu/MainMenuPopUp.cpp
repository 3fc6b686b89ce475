/*
 * Runs a question dialog that is refilled for each use, and plays the button click. The presets
 * pass their texts and an action to SetPopUpDetails, which clears both buttons, binds the new
 * actions and shows the panel. A preset that opens a web page goes through OpenPage, and if no
 * browser starts, that method refills the same dialog as a notice with one button. The first popup
 * to reach Start becomes `instance`; later ones destroy themselves while it lives.
 */
#include "game/menu/MainMenuPopUp.h"

#include <cctype>

#include "game/flow/SaveKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/i18n/Phrase.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace furrow {
namespace {

/// Percent-encodes everything but the unreserved characters of a web address.
std::string QueryEscape(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            // The high four bits pick the first digit and the low four the second: '/' is 0x2F, so
            // 2 and 15 give "%2F". The unsigned loop variable keeps bytes above 127 from becoming
            // negative indexes.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

// Writes the default only where the key is absent, so a saved choice is kept. BtnClickSound stays
// silent unless the value equals kFalse, so a store without this default would have no click.
void MainMenuPopUp::DefaultMutedKey() {
    if (Prefs::store() && !Prefs::HasKey(keys::kIsMuted))
        Prefs::SetString(keys::kIsMuted, keys::kFalse);
}

void MainMenuPopUp::Awake() {
    audioSource = gameObject().GetComponent<AudioSource>();
    DefaultMutedKey();
}

void MainMenuPopUp::OnEnable() {
    world().DontDestroyOnLoad(&gameObject());
    DefaultMutedKey();
}

void MainMenuPopUp::Start() {
    if (Dialog && Dialog->activeSelf()) Dialog->SetActive(false);
    if (instance && instance != this) {
        // The menu was loaded again: the popup of the earlier visit stays in use.
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (positiveButton)
        positiveButton->onClick.AddListener([this] { PositiveButtonCallBack(); },
                                            "PositiveButtonCallBack");
    if (negativeButton)
        negativeButton->onClick.AddListener([this] { NegativeButtonCallBack(); },
                                            "NegativeButtonCallBack");
}

void MainMenuPopUp::OnDestroy() {
    // A duplicate that destroyed itself must leave `instance` pointing at the popup in use.
    if (instance == this) instance = nullptr;
}

void MainMenuPopUp::SetCaption(Button* button, const std::string& caption) {
    if (!button) return;
    if (Text* label = button->caption()) label->SetText(caption);
}

void MainMenuPopUp::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                    const std::string& positiveButtonText,
                                    const std::string& negativeButtonText,
                                    const std::string& instruction, Action positiveCall,
                                    Action negativeCall) {
    showing_ =
        std::make_shared<Showing>(Showing{this, std::move(positiveCall), std::move(negativeCall)});
    // Without this the listeners of the previous question would still be on the buttons, and one
    // click would run both actions.
    ResetPopup();
    gameObject().SetName(popUpName);
    if (headingText) headingText->SetText(heading);
    if (instructionText) instructionText->SetText(instruction);
    SetCaption(positiveButton, positiveButtonText);
    SetCaption(negativeButton, negativeButtonText);
    // The listeners hold this showing's record, so an action runs only while its showing is the
    // one on the buttons.
    if (positiveButton)
        positiveButton->onClick.AddListener(
            [rec = showing_] {
                if (rec->positiveCall)
                    rec->positiveCall();
                else
                    rec->popup->PositiveButtonCallBack();
            },
            "positiveCall");
    if (negativeButton)
        negativeButton->onClick.AddListener(
            [rec = showing_] {
                if (rec->negativeCall)
                    rec->negativeCall();
                else
                    rec->popup->NegativeButtonCallBack();
            },
            "negativeCall");
    // Undoes the layout a browser notice may have left, so OpenPage has to apply its single button
    // and address line after this method, not before.
    ShowSingleButton(false);
    if (addressText) addressText->gameObject().SetActive(false);
    if (Dialog) Dialog->SetActive(true);
}

void MainMenuPopUp::PositiveButtonCallBack() {
    if (Dialog) Dialog->SetActive(false);
    BtnClickSound();
}

void MainMenuPopUp::NegativeButtonCallBack() {
    if (Dialog) Dialog->SetActive(false);
    BtnClickSound();
}

void MainMenuPopUp::NegativeReward() { NegativeButtonCallBack(); }

void MainMenuPopUp::ResetPopup() {
    if (positiveButton) positiveButton->onClick.RemoveAllListeners();
    if (negativeButton) negativeButton->onClick.RemoveAllListeners();
}

void MainMenuPopUp::BtnClickSound() {
    if (!Prefs::store() || Prefs::GetString(keys::kIsMuted) != keys::kFalse) return;
    if (audioSource) audioSource->Play();
}

void MainMenuPopUp::PrivcyPolicy(Action positiveCall) {
    SetPopUpDetails("Privacy Policy", "Privacy Policy", "Yes", "No",
                    ShownText("Do you want to review our Privacy Policy on our website ?"),
                    std::move(positiveCall));
}

// The action holds the popup and not the address, so privacyPolicyUrl is read when Yes is pressed.
// No gets no action here and falls back to NegativeButtonCallBack.
void MainMenuPopUp::PrivcyPolicy() {
    SetPopUpDetails("Privacy Policy", "Privacy Policy", "Yes", "No",
                    ShownText("Do you want to review our Privacy Policy ?"),
                    [this] { OpenPage(privacyPolicyUrl); });
}

void MainMenuPopUp::MoreGames(Action positiveCall) {
    SetPopUpDetails("More Games", "More Games", "Yes", "No",
                    ShownText("Do you want to try more games from our store ?"),
                    std::move(positiveCall));
}

void MainMenuPopUp::MoreGames() {
    SetPopUpDetails("More Games", "More Games", "Yes", "No",
                    ShownText("Do you want to try more games from our store ?"),
                    [this] { OpenPage(developerStoreUrl); });
}

void MainMenuPopUp::Rateus(Action positiveCall) {
    SetPopUpDetails("Rate Us", "Rate Us", "Yes", "No",
                    ShownText(" Share your valuable feedback with us ?"), std::move(positiveCall));
}

void MainMenuPopUp::Rateus() {
    // The package identifier is read at the click, not when the question is asked.
    SetPopUpDetails("Rate Us", "Rate Us", "Yes", "No",
                    ShownText(" Share your valuable feedback with us ?"),
                    [this] { OpenPage(AppStorePageUrl()); });
}

void MainMenuPopUp::Exit(Action positiveCall) {
    SetPopUpDetails("Exit", "Exit", "Yes", "No", ShownText(" Sure! you want to quit ?"),
                    std::move(positiveCall));
}

void MainMenuPopUp::OpenPage(const std::string& url) {
    if (Device::OpenUrl(url)) return;
    // No browser could be started here: the player is told so and gets the address to type.
    const std::string heading = headingText ? headingText->text() : gameObject().name();
    if (addressText) {
        // No actions are passed, so OK falls back to closing the dialog; the empty negative
        // caption belongs to the button hidden below.
        SetPopUpDetails(gameObject().name(), heading, "OK", "", kNoBrowserText);
        addressText->SetText(url);
        addressText->gameObject().SetActive(true);
    } else {
        SetPopUpDetails(gameObject().name(), heading, "OK", "",
                        std::string(kNoBrowserText) + "\n" + url);
    }
    ShowSingleButton(true);
}

void MainMenuPopUp::ShowSingleButton(bool single) {
    if (!positiveButton || !negativeButton) return;
    negativeButton->gameObject().SetActive(!single);
    if (auto* rect = positiveButton->gameObject().GetComponent<UiRect>()) {
        // The home position is saved only on the step from two buttons to one. With a home of
        // -120, the first call saves -120 and moves the button to 0; a second finds singleButton_
        // set and keeps -120 rather than saving 0. The way back restores it only after a notice,
        // since positiveHomeX_ starts at 0 and would otherwise centre the button on an ordinary
        // question.
        if (!singleButton_ && single) positiveHomeX_ = rect->anchoredPosition.x;
        if (single)
            rect->anchoredPosition.x = 0;
        else if (singleButton_)
            rect->anchoredPosition.x = positiveHomeX_;
    }
    singleButton_ = single;
}

std::string MainMenuPopUp::AppStorePageUrl() const {
    // An address that already has a query gets "&id=", a plain one "?id=": the default ends in
    // "details", so an identifier com.example.app gives "details?id=com.example.app".
    const char sep = appDetailsUrl.find('?') == std::string::npos ? '?' : '&';
    return appDetailsUrl + sep + "id=" + QueryEscape(Device::PackageIdentifier());
}

}  // namespace furrow
