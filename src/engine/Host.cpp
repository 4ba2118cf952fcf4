/*
 * Runs the game frame by frame: Step moves the clocks, then goes through input, fixed ticks,
 * updates, routines, tweens, late updates, end-of-frame routines and main-queue work, and destroys
 * last. A queued component enters the per-frame hook lists when RunPendingStarts marks it started.
 * Unloading disables a scene at once and queues its roots, and RunDestroys frees the scene later
 * in the frame. The persistent scene stays at scenes_[0], which the unload searches skip. Only the
 * input queue is locked here; scenes, objects and routines belong to the thread that calls Step.
 */
#include "engine/Host.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/audio/SoundOutput.h"
#include "engine/input/InputState.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {
// The newest host takes this over in its constructor. No ownership is held here.
Host* current = nullptr;
constexpr double kStepEpsilon = 1e-9; // so that 50 steps of 0.02 s make exactly 1 s of ticks
} // namespace

Host::Host()
    : workers_(std::make_shared<ThreadPoolExecutor>(2)), tweens_(std::make_unique<TweenRunner>()),
      touches_(std::make_unique<InputFrame>()), sound_(std::make_unique<SoundListener>()),
      language_(std::make_unique<LanguageBinding>()) {
    scenes_.push_back(std::make_unique<Scene>("Persistent", true));
    // Reads both deltas when the tween phase runs, so it gets the values Step has just set.
    tweenDriver_ = [this] { engine::Tweens::Step(*tweens_, deltaTime_, unscaledDeltaTime_); };
    current = this;
}

Host::~Host() {
    Close();
    for (auto& list : hooks_) list.Clear(); // whatever Close could not take is freed below
    // Coroutine frames may refer to components; drop them before the objects.
    routines_.clear();
    // Objects go while the host's other members still exist, since their destructors may reach
    // back to it.
    for (auto& scene : scenes_) scene->roots_.clear();
    for (auto& scene : unloaded_) scene->roots_.clear();
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    // Cleared last, so hooks run by Close still find a host. If a newer host has taken over, it
    // stays current.
    if (current == this) current = nullptr;
}

Host& Host::Current() {
    if (!current) throw std::logic_error("No engine host is running");
    return *current;
}

Host* Host::TryCurrent() { return current; }

void Host::Step(double dt) {
    if (dt < 0) dt = 0;
    ++frame_;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    realTime_ += dt;
    time_ += deltaTime_;

    phase_ = Phase::Input;
    InputState::BeginFrame(*touches_); // settled before queued handlers, so they read this frame's input
    // Swapped out under the lock and run without it, so a handler may call QueueInput without
    // deadlock; what it adds waits for the next frame.
    std::vector<std::function<void()>> input;
    {
        std::lock_guard lock(inputMutex_);
        input.swap(input_);
    }
    for (auto& handler : input) handler();

    phase_ = Phase::FixedTicks;
    // Starts run before the ticks, and again before the updates for components that input handlers
    // or ticks brought into play since.
    RunPendingStarts();
    fixedAccumulator_ += deltaTime_;
    // Catches up in whole steps: 0.05 accumulated runs two ticks and leaves 0.01. The accumulator
    // takes scaled time, so a time scale of 0 adds nothing to it.
    while (fixedAccumulator_ + kStepEpsilon >= FixedDeltaTime) {
        fixedAccumulator_ -= FixedDeltaTime;
        Hooks(Hook::FixedTick).Run([](Component& c) { c.OnFixedTick(); });
    }

    phase_ = Phase::Updates;
    RunPendingStarts();
    Hooks(Hook::Update).Run([](Component& c) { c.OnUpdate(); });

    phase_ = Phase::Routines;
    ResumeRoutines(false);

    phase_ = Phase::Tweens;
    if (tweenDriver_) tweenDriver_();

    phase_ = Phase::LateUpdates;
    Hooks(Hook::LateUpdate).Run([](Component& c) { c.OnLateUpdate(); });

    phase_ = Phase::EndOfFrame;
    ResumeRoutines(true);

    phase_ = Phase::MainQueue;
    mainQueue_.Drain();

    phase_ = Phase::Destroy;
    // Comes after the main queue, so destroys queued by that work still happen this frame.
    // Finished routines are removed afterwards, which includes those that destroy hooks stop.
    RunDestroys();
    RemoveFinishedRoutines();
    phase_ = Phase::Idle;
}

// ---- scenes ----

Scene& Host::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    scene.order_ = NextOrder();
    if (!activeScene_) activeScene_ = &scene;
    return scene;
}

void Host::UnloadScene(const std::string& name) {
    // The search starts after the persistent scene, so its name never matches here. With duplicate
    // names the scene loaded first goes.
    auto it = std::find_if(scenes_.begin() + 1, scenes_.end(), [&](const auto& s) { return s->Name() == name; });
    if (it == scenes_.end()) {
        Log::Warning(Log::Format("Scene {0} is not loaded", name));
        return;
    }
    Unload(**it);
}

// The target must be in scenes_ and not be the persistent scene. It leaves the list before its
// disable hooks run, so finds made by those hooks no longer see it, while unloaded_ keeps the
// Scene alive for the objects that still point at it.
void Host::Unload(Scene& target) {
    auto it = std::find_if(scenes_.begin() + 1, scenes_.end(), [&](const auto& s) { return s.get() == &target; });
    std::unique_ptr<Scene> scene = std::move(*it);
    scenes_.erase(it);
    // The earliest loaded scene that remains takes over, or none if only the persistent one is
    // left.
    if (activeScene_ == scene.get()) activeScene_ = scenes_.size() > 1 ? scenes_[1].get() : nullptr;
    DeactivateScene(*scene);
    unloaded_.push_back(std::move(scene));
}

// Disabled at once, so the scene stops acting now; destroyed with the frame's other destroys.
void Host::DeactivateScene(Scene& scene) {
    scene.loaded_ = false;
    // A copy, because hooks may add or remove roots while these loops run. It also keeps each root
    // alive until it is queued.
    const auto roots = scene.roots_;
    for (const auto& root : roots) root->RefreshActive(); // the whole scene is out before its first hook
    for (const auto& root : roots) root->PropagateActive();
    for (const auto& root : roots) {
        root->MarkDestroying();
        pendingObjectDestroys_.push_back(root);
    }
}

void Host::Close() {
    phase_ = Phase::Destroy;
    // Hooks may make objects as they go (they land in a new scene); a few passes take those too.
    for (int pass = 0; pass < 4; ++pass) {
        // A standard exception ends only its own pass; the next one continues with what is left,
        // up to four passes in all.
        try {
            while (scenes_.size() > 1) UnloadScene(scenes_[1]->Name());
            DeactivateScene(PersistentScene());
            RunDestroys();
        } catch (const std::exception& e) {
            Log::Error(std::string("A hook failed while the host closed: ") + e.what());
        }
        if (scenes_.size() == 1 && PersistentScene().roots_.empty()) break;
    }
    phase_ = Phase::Idle;
}

// The first match in load order wins. The persistent scene and one still being built can be found
// too.
Scene* Host::FindScene(const std::string& name) const {
    for (const auto& scene : scenes_)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

Scene* Host::ActiveScene() const { return activeScene_; }

std::string Host::ActiveSceneName() const { return activeScene_ ? activeScene_->Name() : std::string(); }

void Host::SetActiveScene(Scene& scene) {
    if (!scene.IsPersistent() && scene.IsLoaded()) activeScene_ = &scene;
}

// A snapshot with the persistent scene first, so a walk over it is not upset when scenes_ grows or
// shrinks. It includes a scene that LoadScene is still building.
std::vector<Scene*> Host::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes_) loaded.push_back(scene.get());
    return loaded;
}

bool Host::LoadScene(const std::string& name, LoadMode mode) {
    if (!sceneSource_) {
        Log::Error(Log::Format("Scene {0} cannot be loaded: no scene source", name));
        return false;
    }
    // Built while not loaded, so nothing in it wakes before the scenes it replaces have gone.
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    scene->order_ = NextOrder();
    scene->loaded_ = false;
    if (!sceneSource_(name, *scene)) {
        Log::Error(Log::Format("Scene {0} is unknown or did not build; the open scenes stay", name));
        // Takes the usual unload path, so whatever the source did build is destroyed with the
        // frame's other destroys.
        Unload(*scene);
        return false;
    }
    if (mode == LoadMode::Replace) {
        // Collected first, because Unload erases from scenes_ and would shift the indexes under
        // the loop.
        std::vector<Scene*> others;
        for (std::size_t i = 1; i < scenes_.size(); ++i)
            if (scenes_[i].get() != scene) others.push_back(scenes_[i].get());
        for (auto* other : others) Unload(*other);
    }
    // Set before the event and the first hooks, so parentless objects they create land in the new
    // scene. An added scene becomes active only when there is no active one.
    if (mode == LoadMode::Replace || !activeScene_) activeScene_ = scene;
    if (mode == LoadMode::Replace) ScenesReplaced.Raise(name);
    scene->loaded_ = true;
    const auto roots = scene->roots_;
    for (const auto& root : roots) root->RefreshActive(); // the whole scene is in before its first hook
    for (const auto& root : roots)
        if (root->IsActiveSelf()) root->PropagateActive();
    return true;
}

// ---- objects ----

Object& Host::CreateObject(const std::string& name, Object* parent) {
    // A child joins its parent's scene and is owned by the parent's list; only parentless objects
    // go into a scene's roots.
    if (parent) {
        auto object = std::shared_ptr<Object>(new Object(*this, NextObjectId(), name));
        object->parent_ = parent;
        object->scene_ = parent->scene_;
        parent->children_.push_back(object);
        object->RefreshActive();
        return *object;
    }
    // CreateScene makes its scene active when none is, so the dereference below has a target.
    if (!activeScene_) CreateScene("Untitled");
    return CreateObjectIn(*activeScene_, name);
}

Object& Host::CreateObjectIn(Scene& scene, const std::string& name) {
    auto object = std::shared_ptr<Object>(new Object(*this, NextObjectId(), name));
    object->scene_ = &scene;
    scene.roots_.push_back(object);
    object->RefreshActive();
    return *object;
}

void Host::KeepAcrossScenes(Object& object) {
    if (object.Parent()) object.SetParent(nullptr);
    Scene* from = object.GetScene();
    Scene& to = PersistentScene();
    if (from == &to) return;
    // Holds the object while it is in neither scene's list; erasing it from the old roots could
    // otherwise free it.
    auto self = object.shared_from_this();
    if (from) std::erase(from->roots_, self);
    to.roots_.push_back(self);
    object.SetSceneRecursive(&to);
    // A fresh order number matches its new place at the end of the persistent roots, and the hook
    // lists must sort again to follow it.
    object.order_ = NextOrder();
    TreeReordered();
    object.RefreshActive();
}

// Depth first, stopping at the first match. An inactive object hides its whole subtree unless
// includeInactive is set; one being destroyed is passed over, but its children are still searched.
Object* Host::FindByName(const std::string& name, bool includeInactive) const {
    Object* found = nullptr;
    std::function<void(Object&)> walk = [&](Object& o) {
        if (found || (!includeInactive && !o.IsActive())) return;
        if (o.Name() == name && !o.IsDestroying()) {
            found = &o;
            return;
        }
        for (const auto& child : o.Children()) walk(*child);
    };
    for (auto* scene : LoadedScenes())
        for (const auto& root : scene->Roots()) walk(*root);
    return found;
}

std::vector<Object*> Host::FindAllByTag(const std::string& tag, bool includeInactive) const {
    std::vector<Object*> found;
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!includeInactive && !o.IsActive()) return;
        if (o.Tag() == tag && !o.IsDestroying()) found.push_back(&o);
        for (const auto& child : o.Children()) walk(*child);
    };
    for (auto* scene : LoadedScenes())
        for (const auto& root : scene->Roots()) walk(*root);
    return found;
}

Object* Host::FindByTag(const std::string& tag, bool includeInactive) const {
    auto all = FindAllByTag(tag, includeInactive);
    return all.empty() ? nullptr : all.front();
}

// ---- lifecycle ----

void Host::QueueStart(Component& component) { pendingStarts_.push_back(component.weak_from_this()); }

// The queue is swapped out first, so components queued by an OnStart wait for the next call: the
// one before the updates if this ran before the fixed ticks, otherwise the next frame.
void Host::RunPendingStarts() {
    std::vector<std::weak_ptr<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& weak : batch) {
        auto c = weak.lock();
        // The lock keeps the component alive through its OnStart. A component queued twice starts
        // once, as the second entry finds started_ set.
        if (!c || c->started_) continue;
        // One that left play before its start is queued again as it comes back (SyncState), so
        // it waits there rather than here, where it would cost every frame until then.
        if (!c->live_ || !c->IsActiveAndEnabled()) continue;
        // Marked and listed before OnStart runs, so the hook pass that follows can already reach
        // it, and a change of state inside OnStart acts on a started component.
        c->started_ = true;
        SyncHooks(*c);
        c->OnStart();
    }
}

// Touches only the lists whose bits are set in hooks_: a component with just Update and Pause is
// synced with two of the five.
void Host::SyncHooks(Component& component) {
    for (std::size_t i = 0; i < kHookCount; ++i)
        if (component.hooks_ & HookBit(static_cast<Hook>(i))) hooks_[i].Sync(component);
}

void Host::RemoveFromHooks(Component& component) {
    for (std::size_t i = 0; i < kHookCount; ++i)
        if (component.hooks_ & HookBit(static_cast<Hook>(i))) hooks_[i].Remove(component);
}

// Only marks the lists; each sorts when its next outermost pass begins, so many moves in one frame
// cost one sort per list.
void Host::TreeReordered() {
    for (auto& list : hooks_) list.Reordered();
}

void Host::SetFocus(bool focused) {
    Hooks(Hook::Focus).Run([focused](Component& c) { c.OnFocus(focused); });
}

void Host::SetPaused(bool paused) {
    // Stored before the hooks, so IsPaused already gives the new value inside them. Step does not
    // read it: frames advance for as long as it is called.
    paused_ = paused;
    Hooks(Hook::Pause).Run([paused](Component& c) { c.OnPause(paused); });
}

void Host::QueueDestroy(std::shared_ptr<Object> object) { pendingObjectDestroys_.push_back(std::move(object)); }

void Host::QueueDestroy(std::shared_ptr<Component> component) {
    pendingComponentDestroys_.push_back(std::move(component));
}

// Each batch is moved out before its hooks run, so they can queue more without disturbing the
// loop. Components go before objects, and unloaded scenes are freed only when both queues are
// empty, since objects point at their scene.
void Host::RunDestroys() {
    // Destroy hooks may destroy more; those go in the same pass.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& c : components) c->RunDestroy();
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& o : objects) o->RunDestroy();
    }
    unloaded_.clear();
}

// ---- routines ----

RoutineId Host::StartRoutine(Routine routine, Component* owner) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++lastRoutineId_;
    entry->root = std::move(routine);
    // The flag tells a routine that never had an owner from one whose owner has gone; the weak
    // pointer is empty in both cases.
    if (owner) {
        entry->owner = owner->weak_from_this();
        entry->owned = true;
    }
    // The promise keeps a pointer into the entry, so entries are allocated one by one and stay put
    // when routines_ grows.
    entry->root.handle_.promise().state = &entry->state;
    entry->state.leaf = entry->root.handle_;
    RoutineEntry& ref = *entry;
    // Listed before it first runs, which happens right here up to its first wait. A routine that
    // finishes in that run still gets an id, but IsRoutineRunning gives false for it.
    routines_.push_back(std::move(entry));
    Resume(ref);
    return ref.id;
}

void Host::Resume(RoutineEntry& entry) {
    // The old wait is cleared first; if the routine suspends without setting a new one, the empty
    // wait counts as over at the next ordinary resume pass.
    entry.state.wait = std::monostate{};
    entry.running = true;
    entry.state.leaf.resume();
    entry.running = false;
    if (entry.state.done && entry.state.error) {
        try {
            std::rethrow_exception(entry.state.error);
        } catch (const std::exception& e) {
            Log::Error(Log::Format("Routine failed: {0}", e.what()));
        } catch (...) {
            Log::Error("Routine failed");
        }
        entry.state.error = nullptr;
    }
    // A stop requested while the routine was running takes effect now that it has suspended or
    // ended.
    if (entry.stopped && !entry.state.done) entry.state.done = true;
}

void Host::StopRoutine(RoutineId id) {
    for (auto& entry : routines_) {
        if (entry->id != id || entry->state.done) continue;
        entry->stopped = true;
        if (!entry->running) entry->state.done = true; // its frame is freed with the finished ones
    }
}

void Host::StopRoutinesOf(const Component* owner) {
    for (auto& entry : routines_) {
        if (!entry->owned || entry->state.done) continue;
        auto o = entry->owner.lock();
        // Only a live owner other than the given one is passed over. Routines whose owner can no
        // longer be locked are stopped too.
        if (o && o.get() != owner) continue;
        entry->stopped = true;
        if (!entry->running) entry->state.done = true;
    }
}

bool Host::IsRoutineRunning(RoutineId id) const {
    for (const auto& entry : routines_)
        if (entry->id == id) return !entry->state.done;
    return false;
}

// The two passes share no waits: the end-of-frame pass takes only WaitEndOfFrame, and the ordinary
// one takes everything else. Timed waits need both their frame and their time; the epsilon absorbs
// rounding, as ten steps of 0.1 add up to slightly less than 1.
bool Host::IsWaitOver(const RoutineEntry& entry, bool endOfFrame) const {
    const Wait& wait = entry.state.wait;
    if (endOfFrame) {
        const auto* w = std::get_if<WaitEndOfFrame>(&wait);
        return w && w->frame <= frame_;
    }
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, std::monostate>) return true;
            else if constexpr (std::is_same_v<W, WaitFrames>) return frame_ >= w.untilFrame;
            else if constexpr (std::is_same_v<W, WaitScaled>)
                return frame_ >= w.notBeforeFrame && time_ + kStepEpsilon >= w.untilTime;
            else if constexpr (std::is_same_v<W, WaitReal>)
                return frame_ >= w.notBeforeFrame && realTime_ + kStepEpsilon >= w.untilTime;
            else if constexpr (std::is_same_v<W, WaitCondition>) return w.ready();
            else return false; // end of frame
        },
        wait);
}

void Host::ResumeRoutines(bool endOfFrame) {
    // Routines started while resuming wait for their own first frame; only this frame's entries run.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        // Refers to the entry itself, not the vector's slot, so it stays valid when the resumed
        // routine starts others.
        RoutineEntry& entry = *routines_[i];
        if (entry.state.done) continue;
        if (entry.owned) {
            auto owner = entry.owner.lock();
            // An owner that is gone or inactive ends the routine for good, whatever it waits for;
            // enabling the owner again does not resume it.
            if (!owner || !owner->IsActiveAndEnabled()) {
                entry.state.done = true;
                continue;
            }
        }
        if (IsWaitOver(entry, endOfFrame)) Resume(entry);
    }
}

void Host::RemoveFinishedRoutines() {
    // A running entry is kept even when done, because a coroutine frame may be destroyed only
    // while it is suspended.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->state.done && !e->running; });
}

// May be called from another thread; the handlers run in queue order on the thread that calls
// Step.
void Host::QueueInput(std::function<void()> handler) {
    std::lock_guard lock(inputMutex_);
    input_.push_back(std::move(handler));
}

} // namespace engine
