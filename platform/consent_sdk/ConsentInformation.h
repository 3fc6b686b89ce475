#pragma once
// Local stand-in for the consent SDK, an engine system. Handlers are delivered in its own queue at
// the world's main-thread-queue phase, so they may load scenes. The player's answer is kept in
// consent.json in the data folder and remembered on later runs.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/consent_sdk/ConsentForm.h"
#include "platform/consent_sdk/ConsentTypes.h"
#include "platform/core/EngineSystem.h"
#include "platform/ui/ServiceWidgets.h"

namespace furrow {

struct ConsentSettings {
    /// The player's region asks for consent (when no earlier answer is remembered).
    bool formRequired = true;
    /// When not empty, every consent-information update fails with this message.
    std::string updateError;
    /// When not empty, loading the form fails with this message.
    std::string formError;
    /// How a headless run answers a shown form: "consent", "decline", or "wait" for the player.
    std::string answer = "wait";
    /// Real seconds before the headless answer is given.
    double answerSeconds = 0.5;
    /// Latency of the update and of loading the form: frames and real seconds.
    int latencyFrames = 1;
    double latencySeconds = 0;
    /// Folder of consent.json; empty keeps the answer in memory only.
    std::filesystem::path dataDir;
};

/// Reads settings from the "consent" object of a JSON file; absent keys keep their defaults.
bool LoadConsentSettings(const std::filesystem::path& file, ConsentSettings& out,
                         std::string& error);

class ConsentInformation : public EngineSystem, public ServiceWidgetSource {
  public:
    using Handler = std::function<void(const FormError* error)>;

    /// Name of the remembered answer inside the data folder.
    static constexpr const char* kAnswerFileName = "consent.json";
    /// False, with `error` naming the file and the cause, when the remembered answer in `dataDir`
    /// exists but the game may not read it: like the saved game, that is a reason not to start,
    /// not damage (nothing is renamed and the player is not asked again).
    static bool MayReadAnswer(const std::filesystem::path& dataDir, std::string& error);

    explicit ConsentInformation(ConsentSettings settings = {});

    ConsentSettings& settings() { return settings_; }

    /// Asks for the player's consent state; `done` gets null or the error.
    void Update(const ConsentRequestParameters& parameters, Handler done);
    /// Shows the consent form when the last update found it required; `done` gets null once the
    /// form was answered (or at once when none is required), or the error.
    void LoadAndShowConsentFormIfRequired(Handler done);
    /// True once consent is obtained or not required.
    bool CanRequestAds() const;
    ConsentStatus consentStatus() const { return status_; }
    /// The remembered choice: true when the player agreed to personalised adverts.
    bool personalisedAdsAllowed() const { return choice_ == "consent"; }

    /// The form on screen, or null.
    ConsentForm* form() const { return form_.get(); }
    /// The unanswered form as a card with its two answers.
    void AddWidgets(ServiceWidgets& out) override;
    int updateCalls() const { return updateCalls_; }
    const ConsentRequestParameters& lastParameters() const { return lastParameters_; }
    /// The answer remembered from an earlier run or given in this one ("consent" or "decline"),
    /// or empty.
    std::string rememberedChoice() const { return remembered_ ? choice_ : std::string(); }
    /// Takes `choice` ("consent" or "decline") as the remembered answer, on disk too, as if the
    /// player had given it in an earlier run (a replay starts where its recording did).
    void Restore(const std::string& choice);
    /// Forgets the remembered answer, on disk too.
    void Reset();

    void OnMainThreadQueue(World& world) override;

  private:
    friend class ConsentForm;
    void Post(std::function<void()> action);
    void FormAnswered(ConsentForm* form, bool consent);
    void Remember();
    std::filesystem::path File() const;

    ConsentSettings settings_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::string choice_;  // "consent" or "decline" once answered
    bool remembered_ = false;
    ConsentRequestParameters lastParameters_;
    int updateCalls_ = 0;

    struct Delayed {
        int frames;
        double seconds;
        std::function<void()> action;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::function<void()>> queue_;
    std::shared_ptr<ConsentForm> form_;
    std::vector<std::shared_ptr<ConsentForm>> retired_;
    Handler formDone_;
};

}  // namespace furrow
