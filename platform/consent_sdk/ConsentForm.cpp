/*
 * Hands the first answer to the owning ConsentInformation; later answers to the form change
 * nothing.
 */
#include "platform/consent_sdk/ConsentForm.h"

#include "platform/consent_sdk/ConsentInformation.h"

namespace furrow {

void ConsentForm::Answer(bool consent) {
    if (answered_) return;
    answered_ = true;
    if (owner_) owner_->FormAnswered(this, consent);
}

}  // namespace furrow
