#pragma once
#include <functional>
#include <string>

#include "platform/i18n/Phrase.h"

namespace furrow {

class ConsentInformation;

/// The consent form on screen. The window draws its text and two buttons; headless runs answer
/// it from the settings (ConsentSettings::answer).
class ConsentForm {
  public:
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    /// Real seconds the form has been open.
    double openSeconds() const { return openSeconds_; }
    bool answered() const { return answered_; }
    /// The player agrees to personalised adverts.
    void Consent() { Answer(true); }
    /// The player refuses; the game may still show non-personalised adverts.
    void Decline() { Answer(false); }

  private:
    friend class ConsentInformation;
    void Answer(bool consent);

    ConsentInformation* owner_ = nullptr;
    std::string title_ = ShownText("Your privacy");
    std::string message_ = ShownText(
        "We and our advertising partners use data from this device to show adverts that "
        "suit you. You can agree or refuse; adverts are shown either way.");
    double openSeconds_ = 0;
    bool answered_ = false;
};

}  // namespace furrow
