#include "app/Game.h"

#include <cstdio>
#include <memory>

#include "app/ScriptDriver.h"
#include "game/ads/AdServices.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "scenes/BuildList.h"

namespace furrow {

int RunGame(const CommandLine& options) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::string error;
    std::unique_ptr<Store> store = Store::Open(dataDir, error);
    if (!store) {
        std::fprintf(stderr, "furrow: %s\n", error.c_str());
        return 1;
    }
    Prefs::Use(store.get());

    World world(options.seed);
    RegisterScenes(world);
    AdServicesOptions ads;
    ads.dataDir = dataDir;
    ads.adsMode = options.ads;
    ads.playerClosesOverlays = !options.headless;
    if (!InstallAdServices(world, ads, error)) {
        std::fprintf(stderr, "furrow: %s\n", error.c_str());
        return 1;
    }
    world.scenes().LoadScene(0);
    if (options.headless && !options.script.empty()) {
        ScriptHooks hooks;
        hooks.analyticsEvents = [] { return Analytics::SentEventNames(); };
        int status = ScriptDriver(world, hooks).RunFile(options.script);
        Prefs::Use(nullptr);
        return status;
    }
    if (options.headless) {
        int64_t frames = options.frames.value_or(600);
        for (int64_t i = 0; i < frames && !world.quitRequested(); ++i) world.Frame(1.0 / 60.0);
        Prefs::Use(nullptr);
        return 0;
    }
    std::fprintf(stderr, "furrow: the window is not built yet; use --headless\n");
    Prefs::Use(nullptr);
    return 1;
}

}  // namespace furrow
