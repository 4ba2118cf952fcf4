#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/Event.h"
#include "common/Global.h"
#include "engine/Executor.h"
#include "engine/HookList.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

struct TweenRunner;
struct InputFrame;
struct SoundListener;
struct LanguageBinding;

enum class LoadMode { Replace, Add };

// The phases of one frame, in the order Step runs them (Game Loop).
enum class Phase { Idle, Input, FixedTicks, Updates, Routines, Tweens, LateUpdates, EndOfFrame, MainQueue, Destroy };

// Owns the clock, the scenes and the schedulers, and runs the game one frame at a time. One host is
// current per process (tests make a fresh one per test); game code reaches it through Host::Current().
// It also owns the engine's process-wide pieces, so a new host starts with fresh ones.
class Host {
public:
    static constexpr double FixedDeltaTime = 0.02;

    Host();
    Host(const Host&) = delete; // scenes and objects point at their host
    Host& operator=(const Host&) = delete;
    ~Host(); // closes first

    // Unloads every scene as a scene change would, the persistent one last: every live component is
    // disabled, then destroyed, so none stays subscribed to an event that outlives the host. Later
    // calls do nothing more.
    void Close();

    static Host& Current();
    static Host* TryCurrent();

    // Advances one frame of `dt` unscaled seconds.
    void Step(double dt);
    Phase CurrentPhase() const { return phase_; }

    // Time. Scaled time moves by dt * scale per frame; real time by dt.
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double Time() const { return time_; }
    double RealTime() const { return realTime_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::uint64_t FrameCount() const { return frame_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Scenes. The persistent scene holds objects kept across scene changes; it is always loaded
    // first, so finds visit it first.
    Scene& CreateScene(const std::string& name);
    void UnloadScene(const std::string& name);
    Scene* FindScene(const std::string& name) const;
    Scene* ActiveScene() const;
    std::string ActiveSceneName() const;
    void SetActiveScene(Scene& scene);
    Scene& PersistentScene() const { return *scenes_.front(); }
    std::vector<Scene*> LoadedScenes() const;
    // Builds a scene by name into the given scene; false when the name is unknown.
    using SceneSource = std::function<bool(const std::string& name, Scene& into)>;
    void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Replace unloads every other scene but the persistent one. The new scene is built first, with
    // nothing in it awake: a name no source knows or a build that fails gives false and leaves the
    // open scenes as they were. Once it is built, the open scenes go (Replace), ScenesReplaced is
    // raised, and then the new scene wakes.
    bool LoadScene(const std::string& name, LoadMode mode = LoadMode::Replace);
    // Raised on every Replace load, between the old scenes going and the new one waking, with the new
    // scene's name: persistent pieces put back what only the scenes that went were using.
    Event<const std::string&> ScenesReplaced;

    // Objects. New objects go to the active scene (one named "Untitled" is made when none is loaded).
    Object& CreateObject(const std::string& name, Object* parent = nullptr);
    Object& CreateObjectIn(Scene& scene, const std::string& name);
    void KeepAcrossScenes(Object& object); // moves a root object into the persistent scene
    bool EditingMode() const { return editingMode_; }
    void SetEditingMode(bool on) { editingMode_ = on; } // destroys at once, as an authoring tool needs

    // Finds walk loaded scenes in load order, each depth first in sibling order.
    template <class T>
    T* Find(bool includeInactive = false) const {
        for (auto* scene : LoadedScenes())
            for (const auto& root : scene->Roots())
                if (auto* t = root->FindInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto* scene : LoadedScenes())
            for (const auto& root : scene->Roots()) root->FindAllInChildren<T>(found, includeInactive);
        return found;
    }
    Object* FindByName(const std::string& name, bool includeInactive = false) const;
    Object* FindByTag(const std::string& tag, bool includeInactive = false) const;
    std::vector<Object*> FindAllByTag(const std::string& tag, bool includeInactive = false) const;

    // Routines. An owned routine stops when its owner is disabled or destroyed.
    RoutineId StartRoutine(Routine routine, Component* owner = nullptr);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(RoutineId id) const;

    // Queues. Input handlers run at the start of the next frame; main-queue work at its end.
    void QueueInput(std::function<void()> handler);
    MainThreadQueue& MainQueue() { return mainQueue_; }
    Executor& Workers() const { return *workers_; }
    void SetWorkers(std::shared_ptr<Executor> workers) { workers_ = std::move(workers); }

    // The process-wide engine pieces: the tweens it plays, the input state, the sound listener and
    // the language event. Tweens, InputState, SoundOutput and Localization reach them through the
    // current host.
    TweenRunner& TweenState() { return *tweens_; }
    InputFrame& TouchState() { return *touches_; }
    SoundListener& SoundState() { return *sound_; }
    LanguageBinding& LanguageState() { return *language_; }

    // The tween phase's driver plays the host's tweens; a replacement runs there instead.
    void SetTweenDriver(std::function<void()> driver) { tweenDriver_ = std::move(driver); }

    // App lifecycle, delivered at once to every active and enabled component.
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

private:
    friend class Object;
    friend class Component;

    struct RoutineEntry {
        RoutineId id;
        Routine root;
        RoutineState state;
        std::weak_ptr<Component> owner;
        bool owned = false;
        bool running = false;
        bool stopped = false;
    };

    std::uint64_t NextObjectId() { return ++lastObjectId_; }
    void Unload(Scene& scene);
    std::uint64_t NextOrder() { return ++lastOrder_; }
    HookList& Hooks(Hook hook) { return hooks_[static_cast<std::size_t>(hook)]; }
    void SyncHooks(Component& component);
    void RemoveFromHooks(Component& component);
    void TreeReordered();
    void QueueStart(Component& component);
    void RunPendingStarts();
    void QueueDestroy(std::shared_ptr<Object> object);
    void QueueDestroy(std::shared_ptr<Component> component);
    void DeactivateScene(Scene& scene); // unloaded: disabled at once, destroyed at the end of the frame
    void ResumeRoutines(bool endOfFrame);
    bool IsWaitOver(const RoutineEntry& entry, bool endOfFrame) const;
    void Resume(RoutineEntry& entry);
    void RemoveFinishedRoutines();
    void RunDestroys();

    Phase phase_ = Phase::Idle;
    double deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, realTime_ = 0, timeScale_ = 1, fixedAccumulator_ = 0;
    std::uint64_t frame_ = 0;
    int targetFrameRate_ = -1;
    bool editingMode_ = false;
    bool paused_ = false;
    std::uint64_t lastObjectId_ = 0;
    std::uint64_t lastOrder_ = 0;

    std::vector<std::unique_ptr<Scene>> scenes_;   // loaded, in load order; [0] is persistent
    std::vector<std::unique_ptr<Scene>> unloaded_; // released at the end of the frame
    Scene* activeScene_ = nullptr;
    SceneSource sceneSource_;

    // Indexed by Hook. The per-frame ones wait for a component's start.
    std::array<HookList, kHookCount> hooks_{HookList(Hook::FixedTick, true), HookList(Hook::Update, true),
                                            HookList(Hook::LateUpdate, true), HookList(Hook::Focus, false),
                                            HookList(Hook::Pause, false)};
    std::vector<std::weak_ptr<Component>> pendingStarts_;
    std::vector<std::shared_ptr<Object>> pendingObjectDestroys_;
    std::vector<std::shared_ptr<Component>> pendingComponentDestroys_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId lastRoutineId_ = 0;

    std::mutex inputMutex_;
    std::vector<std::function<void()>> input_;
    MainThreadQueue mainQueue_;
    std::shared_ptr<Executor> workers_;
    std::function<void()> tweenDriver_;

    // The destructor closes the host in its body, so the last hooks still find these.
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<InputFrame> touches_;
    std::unique_ptr<SoundListener> sound_;
    std::unique_ptr<LanguageBinding> language_;
};

// One of the host's process-wide pieces as its static front reaches it: the current host's, or a
// detached one while no host runs. Resetting the globals clears both.
template <class Piece>
class HostPiece {
public:
    HostPiece(Piece& (Host::*owned)(), void (*clear)(Piece&))
        : owned_(owned), reset_([this, clear] {
              clear(detached_);
              clear(Get());
          }) {}
    HostPiece(const HostPiece&) = delete; // the reset names this object
    HostPiece& operator=(const HostPiece&) = delete;

    Piece& Get() {
        if (Host* host = Host::TryCurrent()) return (host->*owned_)();
        return detached_;
    }

private:
    Piece& (Host::*owned_)();
    Piece detached_;
    common::OnReset reset_;
};

} // namespace engine
