// The consent form on screen, as plain widgets for the window to paint.
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/i18n/Phrase.h"

namespace furrow {

void ConsentInformation::AddWidgets(ServiceWidgets& out) {
    ConsentForm* form = form_.get();
    if (!form || form->answered()) return;
    ServiceWidgets::Card card;
    card.id = form;
    card.layer = 1;
    card.width = 1200;
    card.height = 700;
    card.padding = 60;
    card.title = form->title();
    card.body = form->message();
    card.answers.push_back({ShownText("Consent"), true, [form] { form->Consent(); }});
    card.answers.push_back({ShownText("Do not consent"), false, [form] { form->Decline(); }});
    out.cards.push_back(std::move(card));
}

}  // namespace furrow
