/*
 * Keeps the list of scene builders and swaps the running scene for a newly built one. A direct
 * load builds and switches at once outside a frame, and inside one it only records an index. A
 * background load is built by AdvanceBackgroundLoads and held in its operation until
 * ApplyPendingLoad may activate it. Both ways end in SwitchTo, which tears down the old scene
 * before the new one goes live.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace furrow {

int SceneManager::Register(std::string name, SceneBuilder builder) {
    // A name registered again keeps its place in the build list and gets the new builder.
    if (const int existing = IndexOf(name); existing >= 0) {
        builds_[size_t(existing)].builder = std::move(builder);
        return existing;
    }
    builds_.push_back({std::move(name), std::move(builder)});
    return int(builds_.size()) - 1;
}

int SceneManager::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < builds_.size(); ++i)
        if (builds_[i].name == name) return int(i);
    return -1;
}

const std::string& SceneManager::NameOf(int index) const {
    // Static, so the returned reference stays valid for an unknown index. A reference to a real
    // name can be invalidated when Register grows the list.
    static const std::string none;
    return index >= 0 && index < int(builds_.size()) ? builds_[index].name : none;
}

Scene& SceneManager::targetScene() {
    // Set only while a builder runs, which is how objects the builder creates land in the
    // unfinished scene and not the running one.
    if (building_) return *building_;
    if (!active_) {
        active_ = std::make_unique<Scene>();
        active_->name = "Untitled";
        active_->live = true;
    }
    return *active_;
}

std::vector<Scene*> SceneManager::liveScenes() const {
    std::vector<Scene*> out;
    if (active_ && active_->live) out.push_back(active_.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

bool SceneManager::LoadScene(int index) {
    if (index < 0 || index >= int(builds_.size())) {
        Log::Error("no scene with index " + std::to_string(index) + " in the build list");
        return false;
    }
    if (world_.inFrame()) {
        // Only the latest request is kept: a second load in the same frame replaces the first.
        // True here means accepted, not yet switched.
        pendingIndex_ = index;
        return true;
    }
    SwitchTo(Build(index));
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '" + name + "' in the build list");
        return false;
    }
    return LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    if (index < 0 || index >= int(builds_.size())) {
        Log::Error("no scene with index " + std::to_string(index) + " in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->index_ = index;
    // The builder does not run here; the operation waits for AdvanceBackgroundLoads, and its time
    // counts from this request.
    op->startedAt_ = world_.clock().unscaledTime();
    async_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '" + name + "' in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::unique_ptr<Scene> SceneManager::Build(int index) {
    auto scene = std::make_unique<Scene>();
    scene->name = builds_[index].name;
    scene->buildIndex = index;
    // Saved and put back so that a build started from within another builder returns to the outer
    // scene.
    Scene* previous = building_;
    building_ = scene.get();
    if (builds_[index].builder) builds_[index].builder(world_);
    building_ = previous;
    return scene;
}

void SceneManager::AdvanceBackgroundLoads() {
    const double now = world_.clock().unscaledTime();
    for (auto& op : async_) {
        if (op->done_) continue;
        if (!op->built_) {
            op->staged_ = Build(op->index_);
            op->built_ = true;
        }
        // Building happens in one go above, so progress follows the clock instead: with 2
        // simulated seconds, 1 elapsed second gives 0.45. The max below stops progress from
        // falling if the simulated time is raised midway.
        double elapsed = now - op->startedAt_;
        float p = simulatedLoadSeconds_ <= 0
                      ? 0.9f
                      : float(std::min(0.9, 0.9 * elapsed / simulatedLoadSeconds_));
        op->progress_ = std::max(op->progress_, p);
    }
}

void SceneManager::ApplyPendingLoad() {
    // A background load that is finished and allowed wins over nothing else pending.
    for (size_t i = 0; i < async_.size(); ++i) {
        // A copy of the shared pointer, because the erase below removes the list's own and the
        // operation is still needed afterwards.
        auto op = async_[i];
        if (op->done_ || !op->built_ || op->progress_ < 0.9f || !op->allowSceneActivation) continue;
        async_.erase(async_.begin() + long(i));
        op->progress_ = 1.0f;
        op->done_ = true;
        SwitchTo(std::move(op->staged_));
        return;
    }
    if (pendingIndex_ >= 0) {
        int index = pendingIndex_;
        // Cleared before building, so a load requested during this switch is not wiped out by it.
        pendingIndex_ = -1;
        SwitchTo(Build(index));
    }
}

Scene& SceneManager::keptScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>();
        persistent_->name = "DontDestroyOnLoad";
        persistent_->live = true;
        persistent_->persistent = true;
    }
    return *persistent_;
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> next) {
    keptScene();
    if (active_) {
        // Systems hear of the unload while the old objects still exist.
        for (auto& s : world_.systems_) s->OnSceneUnload(world_);
        while (!active_->roots.empty()) world_.DestroyNow(active_->roots.front().get());
    }
    // Background loads of the old scene are dropped with it.
    for (auto& op : async_) op->staged_.reset();
    async_.clear();
    active_ = std::move(next);
    active_->live = true;
    ++loadsCompleted_;
    // Awake hooks may move roots away (kept across loads) or destroy them (a second copy of a
    // lasting object), so walk a snapshot and hold destroys until the walk is over.
    std::vector<GameObject*> roots;
    for (auto& r : active_->roots) roots.push_back(r.get());
    const bool wasInFrame = world_.inFrame_;
    world_.inFrame_ = true;
    for (GameObject* r : roots) world_.RefreshHierarchy(r);
    world_.inFrame_ = wasInFrame;
    // Inside a frame the flag was already set, so the queued destroys are left pending here.
    if (!wasInFrame) world_.FlushDestroyQueue();
}

// Empties both scenes, running one first, but keeps the Scene objects themselves. Unlike SwitchTo,
// it does not call OnSceneUnload.
void SceneManager::DestroyAll() {
    if (active_)
        while (!active_->roots.empty()) world_.DestroyNow(active_->roots.front().get());
    if (persistent_)
        while (!persistent_->roots.empty()) world_.DestroyNow(persistent_->roots.front().get());
    for (auto& op : async_) op->staged_.reset();
}

}  // namespace furrow
