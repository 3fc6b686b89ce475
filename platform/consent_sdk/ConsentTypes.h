#pragma once
#include <string>

namespace furrow {

/// Parameters of a consent-information update.
struct ConsentRequestParameters {
    /// The player is under the age of consent: no form is shown and no personal data is used.
    bool TagForUnderAgeOfConsent = false;
};

/// An error of the consent SDK (an update or the form).
struct FormError {
    enum Code { Internal = 0, Network = 1, InvalidOperation = 2, Timeout = 3 };
    int ErrorCode = Internal;
    std::string Message;
    std::string ToString() const {
        return "FormError " + std::to_string(ErrorCode) + ": " + Message;
    }
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ToString(ConsentStatus status);

}  // namespace furrow
