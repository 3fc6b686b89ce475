#include "platform/consent_sdk/ConsentInformation.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Reachability.h"

namespace furrow {

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

bool LoadConsentSettings(const std::filesystem::path& file, ConsentSettings& out,
                         std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read consent settings " + file.string();
        return false;
    }
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "consent settings " + file.string() + " are not a JSON object";
        return false;
    }
    const auto c = j.value("consent", nlohmann::json::object());
    try {
        ConsentSettings s = out;
        s.formRequired = c.value("formRequired", s.formRequired);
        s.updateError = c.value("updateError", s.updateError);
        s.formError = c.value("formError", s.formError);
        s.answer = c.value("answer", s.answer);
        s.answerSeconds = c.value("answerSeconds", s.answerSeconds);
        s.latencyFrames = c.value("latencyFrames", s.latencyFrames);
        s.latencySeconds = c.value("latencySeconds", s.latencySeconds);
        if (s.answer != "consent" && s.answer != "decline" && s.answer != "wait") {
            error = "consent answer must be consent, decline or wait, not '" + s.answer + "'";
            return false;
        }
        out = std::move(s);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = "consent settings " + file.string() + ": " + e.what();
        return false;
    }
}

ConsentInformation::ConsentInformation(ConsentSettings settings) : settings_(std::move(settings)) {
    const auto file = File();
    if (file.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file);
    auto j = nlohmann::json::parse(in, nullptr, false);
    const std::string choice =
        j.is_object() && j.value("status", "") == "obtained" ? j.value("choice", "") : "";
    if (choice == "consent" || choice == "decline") {
        choice_ = choice;
        remembered_ = true;
    } else {
        // An unreadable answer counts as no answer: the player is asked again.
        Log::Warning("consent answer in " + file.string() + " is unreadable; asking again");
    }
}

std::filesystem::path ConsentInformation::File() const {
    return settings_.dataDir.empty() ? std::filesystem::path() : settings_.dataDir / "consent.json";
}

void ConsentInformation::Post(std::function<void()> action) {
    delayed_.push_back({settings_.latencyFrames, settings_.latencySeconds, std::move(action)});
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, Handler done) {
    ++updateCalls_;
    lastParameters_ = parameters;
    const bool online = Reachability::Online();
    Post([this, parameters, online, done = std::move(done)] {
        if (!online) {
            FormError e{FormError::Network, "Error making request: the network is unreachable."};
            if (done) done(&e);
            return;
        }
        if (!settings_.updateError.empty()) {
            FormError e{FormError::Internal, settings_.updateError};
            if (done) done(&e);
            return;
        }
        if (remembered_)
            status_ = ConsentStatus::Obtained;
        else if (parameters.TagForUnderAgeOfConsent || !settings_.formRequired)
            status_ = ConsentStatus::NotRequired;
        else
            status_ = ConsentStatus::Required;
        if (done) done(nullptr);
    });
}

void ConsentInformation::LoadAndShowConsentFormIfRequired(Handler done) {
    Post([this, done = std::move(done)]() mutable {
        if (status_ != ConsentStatus::Required) {
            if (done) done(nullptr);
            return;
        }
        if (!settings_.formError.empty() || form_) {
            FormError e{FormError::InvalidOperation,
                        form_ ? "The consent form is already showing." : settings_.formError};
            if (done) done(&e);
            return;
        }
        form_ = std::make_shared<ConsentForm>();
        form_->owner_ = this;
        formDone_ = std::move(done);
    });
}

void ConsentInformation::FormAnswered(ConsentForm* form, bool consent) {
    if (!form_ || form_.get() != form) return;
    choice_ = consent ? "consent" : "decline";
    status_ = ConsentStatus::Obtained;
    remembered_ = true;
    Remember();
    retired_.push_back(std::move(form_));
    if (auto done = std::move(formDone_)) queue_.push_back([done] { done(nullptr); });
}

void ConsentInformation::Remember() {
    const auto file = File();
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << nlohmann::json{{"status", "obtained"}, {"choice", choice_}}.dump() << "\n";
        if (!out.flush()) {
            Log::Warning("cannot keep the consent answer in " + file.string());
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec)
        Log::Warning("cannot keep the consent answer in " + file.string() + ": " + ec.message());
}

bool ConsentInformation::CanRequestAds() const {
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

void ConsentInformation::Reset() {
    status_ = ConsentStatus::Unknown;
    choice_.clear();
    remembered_ = false;
    std::error_code ec;
    if (const auto file = File(); !file.empty()) std::filesystem::remove(file, ec);
}

void ConsentInformation::OnMainThreadQueue(World& world) {
    retired_.clear();
    const double dt = world.clock().unscaledDeltaTime();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        it->frames -= 1;
        it->seconds -= dt;
        if (it->frames <= 0 && it->seconds <= 1e-9) {
            queue_.push_back(std::move(it->action));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    if (form_) {
        form_->openSeconds_ += dt;
        if (settings_.answer != "wait" && form_->openSeconds_ >= settings_.answerSeconds)
            form_->Answer(settings_.answer == "consent");
    }
    std::vector<std::function<void()>> batch;
    batch.swap(queue_);
    for (auto& action : batch) action();
}

}  // namespace furrow
