#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class World;
class GameObject;

/// A loaded scene: its root objects in scene order.
struct Scene {
    std::string name;
    int buildIndex = -1;
    std::vector<std::unique_ptr<GameObject>> roots;
    /// A live scene's objects take part in frames; a scene being built or staged is not live, so
    /// its objects get no lifecycle calls until it goes live.
    bool live = false;
    bool persistent = false;
};

/// Fills a fresh scene with its objects. Runs with the scene not yet live.
using SceneBuilder = std::function<void(World&)>;

/// A background scene load. Progress runs from 0 to 0.9 while loading and holds at 0.9 until the
/// switch is allowed; it is 1 once the new scene has replaced the old one.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// When false, a finished load waits at 0.9 instead of replacing the running scene.
    bool allowSceneActivation = true;
    int sceneIndex() const { return index_; }

  private:
    friend class SceneManager;
    int index_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool built_ = false;
    double startedAt_ = -1;
    std::unique_ptr<Scene> staged_;
};

/// The build list and scene changes. Loads requested inside a frame take effect at its end.
class SceneManager {
  public:
    explicit SceneManager(World& world) : world_(world) {}

    /// Appends a scene to the build list; its index is its position.
    /// Registering a name again replaces its builder (the build index stays).
    int Register(std::string name, SceneBuilder builder);
    int sceneCount() const { return int(builds_.size()); }
    int IndexOf(const std::string& name) const;
    const std::string& NameOf(int index) const;

    /// Replaces the running scene (at the end of the frame when called inside one). False for an
    /// unknown scene, with a message in the log.
    bool LoadScene(int index);
    bool LoadScene(const std::string& name);
    /// Starts a background load; null for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    /// The scene of objects kept across loads, made on first use (objects may be kept before
    /// any scene has been loaded).
    Scene& keptScene();
    std::string activeSceneName() const { return active_ ? active_->name : std::string(); }
    int activeSceneIndex() const { return active_ ? active_->buildIndex : -1; }
    /// The scene that new root objects go into: the one being built, else the running one.
    Scene& targetScene();
    /// Live scenes in search order: the running scene, then the objects kept across loads.
    std::vector<Scene*> liveScenes() const;

    /// How long a background load takes in real seconds before it reaches 0.9 (0: at once).
    void SetSimulatedLoadSeconds(double s) { simulatedLoadSeconds_ = s; }
    int loadsCompleted() const { return loadsCompleted_; }

    // Driven by World.
    void AdvanceBackgroundLoads();
    void ApplyPendingLoad();
    void DestroyAll();

  private:
    std::unique_ptr<Scene> Build(int index);
    void SwitchTo(std::unique_ptr<Scene> next);

    World& world_;
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> builds_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    int pendingIndex_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    double simulatedLoadSeconds_ = 0;
    int loadsCompleted_ = 0;
};

}  // namespace furrow
