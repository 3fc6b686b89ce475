#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace furrow {

class AudioSource;
class Button;
class GameObject;
class Text;

/// The game's one question dialog (a heading, an instruction, a positive and a negative button
/// that each caller fills in) and the shared button-click player. One popup is in use at a time,
/// reached through `instance`; its object survives scene loads, and a popup from a later load of
/// the menu removes itself so the first one stays in use. Scenes make the popup a root object
/// with its own Canvas: keeping it across loads keeps its whole root.
class MainMenuPopUp : public Component {
  public:
    using Action = std::function<void()>;

    static inline MainMenuPopUp* instance = nullptr;

    Text* headingText = nullptr;
    Text* instructionText = nullptr;
    /// Optional: the line that shows a web address the game could not open (hidden otherwise);
    /// without it the address goes on the end of the instruction.
    Text* addressText = nullptr;
    Button* positiveButton = nullptr;
    Button* negativeButton = nullptr;
    /// The visible dialog panel, shown and hidden as a whole.
    GameObject* Dialog = nullptr;
    /// The click player, taken from the popup's own object when it is created.
    AudioSource* audioSource = nullptr;

    /// Web addresses of the parameterless presets.
    std::string privacyPolicyUrl = "https://furrow-game.github.io/privacy-policy";
    std::string developerStoreUrl = "https://play.google.com/store/apps/developer?id=Furrow+Games";
    /// The store's app-details address; Rateus() adds "?id=" and the package identifier.
    std::string appDetailsUrl = "https://play.google.com/store/apps/details";

    /// Fills in and shows the dialog. A present action replaces the button's default (closing
    /// the dialog with a click); it neither closes the dialog nor clicks.
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText,
                         const std::string& negativeButtonText, const std::string& instruction,
                         Action positiveCall = {}, Action negativeCall = {});
    /// Hide the dialog, then click.
    void PositiveButtonCallBack();
    void NegativeButtonCallBack();
    void NegativeReward();
    /// Removes every listener from both buttons.
    void ResetPopup();
    /// Plays the click from its start, only when the stored "isMuted" is exactly "false".
    void BtnClickSound();

    void PrivcyPolicy(Action positiveCall);
    void PrivcyPolicy();
    void MoreGames(Action positiveCall);
    void MoreGames();
    void Rateus(Action positiveCall);
    void Rateus();
    void Exit(Action positiveCall);

    /// The store page Rateus() opens, for the package identifier read now.
    std::string AppStorePageUrl() const;
    /// Opens a web page in the browser; where none can be started, the dialog says so and
    /// shows the address with a single OK.
    void OpenPage(const std::string& url);
    static constexpr const char* kNoBrowserText =
        "No web browser can be opened on this computer. To visit the page, type this address "
        "into one:";

    /// True when `instance` is a popup that can play the click (callers that only want the sound
    /// check this first).
    static bool HasLive() { return instance != nullptr; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    /// The callbacks of one showing, kept with the popup they belong to.
    struct Showing {
        MainMenuPopUp* popup;
        Action positiveCall;
        Action negativeCall;
    };
    static void DefaultMutedKey();
    static void SetCaption(Button* button, const std::string& caption);
    /// The notice with one centred button, or the usual two.
    void ShowSingleButton(bool single);
    std::shared_ptr<Showing> showing_;
    bool singleButton_ = false;
    float positiveHomeX_ = 0;
};

}  // namespace furrow
