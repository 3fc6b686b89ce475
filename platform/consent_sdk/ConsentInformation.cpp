/*
 * Keeps the player's consent answer and plays the request flow with simulated latency. Update and
 * the form request post actions to a delayed list; OnMainThreadQueue counts them down, moves the
 * due ones to a queue and runs that queue. Update must deliver its status before a form request
 * can open a form, since the form opens only on Required. Answering the form sets the status,
 * writes the answer to disk through Remember and queues the caller's handler. A later run reads
 * the file in the constructor, and the next successful Update turns it into Obtained.
 */
#include "platform/consent_sdk/ConsentInformation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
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
    // Fields are read into a copy that replaces the caller's settings only at the end, so a bad
    // field halfway leaves them unchanged. Absent keys keep what the caller passed in.
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField j(root, file.filename().string());
        j.ExpectRecord("settings record");
        const JsonField c = j["consent"];
        if (c.present()) c.ExpectRecord("consent record");
        ConsentSettings s = out;
        s.formRequired = c.Bool("formRequired", s.formRequired);
        s.updateError = c.Text("updateError", s.updateError);
        s.formError = c.Text("formError", s.formError);
        s.answer = c.Choice("answer", {"consent", "decline", "wait"}, s.answer);
        s.answerSeconds = c.Number("answerSeconds", 0, 3600, s.answerSeconds);
        s.latencyFrames = c.Int("latencyFrames", 0, 100000, s.latencyFrames);
        s.latencySeconds = c.Number("latencySeconds", 0, 3600, s.latencySeconds);
        out = std::move(s);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

namespace {

/// Why `file`, which exists, may not be read (permissions, not damage); empty when it may.
std::string ReadRefusal(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return "";
    }
    // Only a permission error counts as a refusal; other open failures return empty and are left
    // to the loader that reads the file next.
    const int err = errno;
    return err == EACCES || err == EPERM ? std::strerror(err) : "";
}

/// The remembered answer in `file`, or empty when there is none. A damaged answer counts as none
/// (the player is asked again); the file is moved aside, not deleted, and the player is told.
/// A file the game may not read is left as it is (the game refuses to start over it).
std::string ReadRememberedChoice(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status does not follow links, so a link with a missing target still counts as a file
    // that is there.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return "";
    if (const std::string refusal = ReadRefusal(file); !refusal.empty()) {
        Log::Error("cannot read the privacy choice '" + file.string() + "': " + refusal);
        return "";
    }
    std::string problem;
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField j(root, file.filename().string());
        j.ExpectRecord("consent record");
        if (j.Choice("status", {"obtained"}) == "obtained")
            return j.Choice("choice", {"consent", "decline"});
    } catch (const ContentError& e) {
        problem = e.what();
    }
    // Takes the first free name, so earlier damaged copies are not overwritten: .damaged, then
    // .damaged-2, then .damaged-3.
    std::filesystem::path aside = file.string() + ".damaged";
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = file.string() + ".damaged-" + std::to_string(n);
    // A failed rename leaves the file in place, and the warning then names the original path.
    std::filesystem::rename(file, aside, ec);
    Log::Warning("the consent answer in " + file.string() + " is damaged (" + problem +
                 "); it was kept as " + (ec ? file.string() : aside.string()) +
                 " and the player "
                 "is asked again");
    PlayerNotice::Show("consent.damage",
                       "Your earlier privacy choice could not be read, so you are asked again.",
                       12);
    return "";
}

}  // namespace

// Static, so it can run before an instance exists; the constructor itself only logs an unreadable
// file and goes on with no answer. A missing file passes.
bool ConsentInformation::MayReadAnswer(const std::filesystem::path& dataDir, std::string& error) {
    const std::filesystem::path file = dataDir / kAnswerFileName;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
    const std::string refusal = ReadRefusal(file);
    if (refusal.empty()) return true;
    error = "cannot read the privacy choice '" + file.string() + "': " + refusal +
            " (the file was left as it is)";
    return false;
}

// Only the choice is restored here. The status stays Unknown, so CanRequestAds is false until an
// Update succeeds, even with a remembered answer.
ConsentInformation::ConsentInformation(ConsentSettings settings) : settings_(std::move(settings)) {
    const auto file = File();
    if (file.empty()) return;
    const std::string choice = ReadRememberedChoice(file);
    if (!choice.empty()) {
        choice_ = choice;
        remembered_ = true;
    }
}

std::filesystem::path ConsentInformation::File() const {
    return settings_.dataDir.empty() ? std::filesystem::path()
                                     : settings_.dataDir / kAnswerFileName;
}

void ConsentInformation::Post(std::function<void()> action) {
    delayed_.push_back({settings_.latencyFrames, settings_.latencySeconds, std::move(action)});
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, Handler done) {
    ++updateCalls_;
    lastParameters_ = parameters;
    // The network state is sampled at the call, not at delivery, so a connection that drops during
    // the latency does not fail this update.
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
        // A remembered answer comes first, before the under-age tag and the formRequired setting.
        // The failures above return without touching the status, so an earlier result survives
        // them.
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
        // Checked at delivery, not at the call, so with unchanged latency an Update posted just
        // before has already set the status.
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
        // Held until FormAnswered; opening the form does not call the handler.
        formDone_ = std::move(done);
    });
}

void ConsentInformation::FormAnswered(ConsentForm* form, bool consent) {
    // Ignores an answer from a form that is no longer the current one, such as a second press.
    if (!form_ || form_.get() != form) return;
    choice_ = consent ? "consent" : "decline";
    status_ = ConsentStatus::Obtained;
    remembered_ = true;
    Remember();
    // The form is kept alive until the next OnMainThreadQueue, because its own code or a widget
    // holding its raw pointer may still be using it. The move leaves form_ null, so a new form can
    // open.
    retired_.push_back(std::move(form_));
    if (auto done = std::move(formDone_)) queue_.emplace_back([done] { done(nullptr); });
}

// Writes a temporary file and renames it over the old one, so a failed write leaves the previous
// answer whole. Failures are logged and the answer still holds in memory.
void ConsentInformation::Remember() {
    const auto file = File();
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto tmp = file.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename below.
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

// Other values are ignored. The status is not changed here; the next successful Update reports
// Obtained.
void ConsentInformation::Restore(const std::string& choice) {
    if (choice != "consent" && choice != "decline") return;
    choice_ = choice;
    remembered_ = true;
    Remember();
}

// Pending actions and an open form are left alone, so answering that form stores a choice again.
void ConsentInformation::Reset() {
    status_ = ConsentStatus::Unknown;
    choice_.clear();
    remembered_ = false;
    std::error_code ec;
    if (const auto file = File(); !file.empty()) std::filesystem::remove(file, ec);
}

void ConsentInformation::OnMainThreadQueue(World& world) {
    // Forms answered since the last pass are released here, before any new answer can retire
    // another.
    retired_.clear();
    const double dt = world.clock().unscaledDeltaTime();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        it->frames -= 1;
        it->seconds -= dt;
        // Both the frame and the time latency must have run out. The tolerance absorbs rounding: 1
        // second less ten steps of 0.1 leaves about 1.4e-16, which counts as due.
        if (it->frames <= 0 && it->seconds <= 1e-9) {
            queue_.push_back(std::move(it->action));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs before the batch, so a headless answer's handler is delivered in this same pass, while
    // a form opened by the batch starts ageing in the next one.
    if (form_) {
        form_->openSeconds_ += dt;
        if (settings_.answer != "wait" && form_->openSeconds_ >= settings_.answerSeconds)
            form_->Answer(settings_.answer == "consent");
    }
    std::vector<std::function<void()>> batch;
    // Handlers may queue more work while they run; swapping keeps the loop's vector unchanged and
    // leaves the new work for the next pass.
    batch.swap(queue_);
    for (auto& action : batch) action();
}

}  // namespace furrow
