/*
 * Carries objects and components through their lifecycle and runs the frame loop that calls them.
 * Activate and Deactivate walk the object tree and switch components on or off; a newly enabled
 * component waits in pendingStart_ and joins the update lists after its Start. Those lists, the
 * delayed calls and the routines hold raw component pointers, which DestroyComponentState takes
 * out before the component is freed. Hooks may change almost any of these containers while they
 * are being walked, hence the index loops, the null holes and the dead marks that are swept later.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {
World* gCurrent = nullptr;
// Slack for rounding in summed times: ten steps of 0.1 add up to 0.9999999999999999 in doubles,
// which must still count as 1.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

World::World(uint64_t seed) : random_(seed), scenes_(*this) {
    // Remembers the world that was current, so that destroying worlds in reverse order of creation
    // leads back to the first.
    previousCurrent_ = gCurrent;
    gCurrent = this;
}

World::~World() {
    // Scene objects go first so their OnDestroy hooks still find the systems.
    scenes_.DestroyAll();
    // Clearing the vector would drop the handles but not free the coroutine frames behind them, so
    // each one is destroyed by hand.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    systems_.clear();
    if (gCurrent == this) gCurrent = previousCurrent_;
}

World* World::Current() { return gCurrent; }

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& s = scenes_.targetScene();
        raw->scene_ = &s;
        s.roots.push_back(std::move(obj));
    }
    // Reads the parent or scene set above to decide whether the object is shown, so it has to come
    // after the linking.
    RefreshHierarchy(raw);
    return raw;
}

GameObject* World::CloneTree(const GameObject& original, GameObject* parent) {
    // CreateObject may show the copy at once, which is harmless here because it has no components
    // whose hooks could run.
    GameObject* copy = CreateObject(original.name(), parent);
    // Build inactive so no hook runs on a half-made copy; activate once complete.
    copy->activeSelf_ = false;
    // Takes the copy out of the hierarchy, so that OnComponentAttached returns early for it and
    // Awake waits.
    RefreshHierarchy(copy);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->transform_.SetLocalPose(original.transform_.localPosition(),
                                  original.transform_.localRotation());
    copy->transform_.SetLocalScale(original.transform_.localScale());
    for (const auto& c : original.components_) {
        if (!c->cloner_) {
            Log::Warning("component of '" + original.Path() + "' cannot be copied; left out");
            continue;
        }
        copy->AttachComponent(c->cloner_(*c), c->cloner_, c->wantsUpdate_, c->wantsFixedUpdate_);
    }
    for (const auto& ch : original.children_) {
        GameObject* childCopy = CloneTree(*ch, copy);
        // Setting the flag is enough: the parent copy is still hidden, and activating the root
        // later reaches the children whose flag is on.
        childCopy->activeSelf_ = ch->activeSelf_;
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject* copy = CloneTree(original, parent);
    // CloneTree hands back a root that is switched off. What counts is the original's own flag,
    // not whether it is shown: a template that is on but sits under a hidden parent gives a copy
    // that is on.
    copy->SetActive(original.activeSelf_);
    return copy;
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    // Keeps a second request from queueing the object twice, and RefreshHierarchy and Activate
    // from showing it again. Until the queue is flushed the object stays as it is and its hooks go
    // on running.
    object->destroyPending_ = true;
    if (inFrame_)
        destroyQueue_.push_back(object);
    else
        DestroyNow(object);
}

void World::DestroyNow(GameObject* object) {
    // Hides the subtree first, so live components get OnDisable before OnDestroy.
    Deactivate(object);
    // OnDestroy for the whole subtree, children last, then free it.
    std::vector<GameObject*> stack{object};
    // A parent's components are handled before those of its children; siblings come off the stack
    // last one first.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) DestroyComponentState(c.get());
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    auto& from = object->parent_ ? object->parent_->children_ : object->scene()->roots;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == object) {
            // Taking ownership before the erase means the object is freed after the list is whole
            // again, so destructors don't run in the middle of the erase.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            from.erase(it);
            break;  // freed here
        }
}

void World::DestroyComponentState(Component* c) {
    if (c->destroyed_) return;
    c->destroyed_ = true;
    // OnDestroy is the counterpart of Awake: a component that was never shown gets neither.
    if (c->awoken_) c->OnDestroy();
    // The cleanup follows the hook, so a delayed call added by OnDestroy is dropped as well. The
    // null name and the 0 id below stand for every call and every routine of this component.
    UnregisterLists(c);
    CancelInvokes(c, nullptr);
    StopRoutines(c, 0);
    if (c->pendingStart_)
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c),
                            pendingStart_.end());
}

void World::DontDestroyOnLoad(GameObject* object) {
    while (object->parent_) object = object->parent_;
    // A scene's list owns roots, and children follow their parent, which is why the loop above
    // climbs to the top first.
    Scene* from = object->scene_;
    Scene* to = &scenes_.keptScene();
    if (!from || from == to) return;
    for (auto it = from->roots.begin(); it != from->roots.end(); ++it)
        if (it->get() == object) {
            // Moving the unique_ptr leaves the object at its address, so pointers to it stay
            // valid.
            to->roots.push_back(std::move(*it));
            from->roots.erase(it);
            break;
        }
    object->scene_ = to;
    // The two scenes may differ in their live flag, which decides whether a root is shown.
    RefreshHierarchy(object);
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (Scene* s : scenes_.liveScenes())
        for (auto& r : s->roots) out.push_back(r.get());
    return out;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack;
    for (Scene* s : scenes_.liveScenes()) {
        // Pushed in reverse so that they pop in order: roots A (with children A1, A2) and B come
        // out as A, A1, A2, B.
        for (auto it = s->roots.rbegin(); it != s->roots.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            out.push_back(o);
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return out;
}

GameObject* World::FindActive(const std::string& name) const {
    for (GameObject* o : AllObjects())
        if (o->name_ == name && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* World::FindAny(const std::string& name) const {
    for (GameObject* o : AllObjects())
        if (o->name_ == name) return o;
    return nullptr;
}

GameObject* World::Find(const std::string& nameOrPath) const {
    // "a/b/c" splits at the first slash into the head "a" and the rest "b/c"; a name without a
    // slash takes the simple search.
    size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        if (GameObject* o = FindActive(nameOrPath)) return o;
        return FindAny(nameOrPath);
    }
    // A path: its first part names any object (active first), the rest its children.
    std::string head = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    GameObject* fallback = nullptr;
    // The first pass returns a match only if the child found is active; the second takes the first
    // match in scene order, hidden or not.
    for (bool wantActive : {true, false})
        for (GameObject* o : AllObjects()) {
            if (o->name_ != head || (wantActive && !o->activeInHierarchy())) continue;
            if (GameObject* c = o->FindChild(rest)) {
                if (!wantActive || c->activeInHierarchy()) return c;
                if (!fallback) fallback = c;
            }
        }
    return fallback;
}

void World::TakeMoved(std::vector<Moved>& out) {
    out.clear();
    // The swap gives moved_ the emptied storage of out, so a caller that passes the same vector
    // each time makes two buffers alternate.
    out.swap(moved_);
    std::erase_if(out, [](const Moved& m) { return m.object == nullptr; });
    // The slots referred to places in the list just handed over; -1 means the object has no entry.
    for (const Moved& m : out) m.object->movedSlot_ = -1;
}

// ---------------------------------------------------------------- lifecycle

void World::RefreshHierarchy(GameObject* o) {
    // A child depends on its parent being shown, a root on its scene being live. When the state
    // already agrees with the flags no hook runs, so repeated calls do no harm.
    bool parentIn = o->parent_ ? o->parent_->inHierarchy_ : (o->scene_ && o->scene_->live);
    bool shouldBe = o->activeSelf_ && parentIn && !o->destroyPending_;
    if (shouldBe && !o->inHierarchy_)
        Activate(o);
    else if (!shouldBe && o->inHierarchy_)
        Deactivate(o);
}

void World::Activate(GameObject* o) {
    // Set before any hook runs, so that a component added by an Awake is woken and enabled at once
    // by OnComponentAttached. The loop meets it again later, and the awoken_ and live_ checks keep
    // its hooks from running twice.
    o->inHierarchy_ = true;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!o->inHierarchy_) return;  // a hook hid the object again
        AwakeComponent(c);
        // Everything is checked again after Awake, which may have disabled or destroyed the
        // component or hidden the object. Each component gets Awake and OnEnable before the next
        // one gets its Awake.
        if (c->enabled_ && !c->live_ && !c->destroyed_ && o->inHierarchy_) EnableComponent(c);
    }
    for (size_t i = 0; i < o->children_.size(); ++i) {
        if (!o->inHierarchy_) return;
        GameObject* ch = o->children_[i].get();
        if (ch->activeSelf_ && !ch->inHierarchy_ && !ch->destroyPending_) Activate(ch);
    }
}

void World::Deactivate(GameObject* o) {
    o->inHierarchy_ = false;
    // Hiding ends the object's routines for good; showing it again does not bring them back.
    // Delayed calls are left alone and still come due while it is hidden. Disabling a single
    // component stops neither.
    StopRoutinesOf(o);
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->live_) DisableComponent(c);
    }
    for (size_t i = 0; i < o->children_.size(); ++i) {
        GameObject* ch = o->children_[i].get();
        if (ch->inHierarchy_) Deactivate(ch);
    }
}

void World::AwakeComponent(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // Marked before the call, so a hook that leads back here cannot run Awake a second time.
    c->awoken_ = true;
    c->Awake();
}

void World::EnableComponent(Component* c) {
    c->live_ = true;
    // A component that has had its Start goes straight back to the update lists. One that has not
    // is queued, and pendingStart_ keeps it from being queued twice when it is switched off and on
    // before its turn.
    if (!c->started_) {
        if (!c->pendingStart_) {
            c->pendingStart_ = true;
            pendingStart_.push_back(c);
        }
    } else {
        RegisterLists(c);
    }
    c->OnEnable();
}

void World::DisableComponent(Component* c) {
    // A queued component keeps its place in pendingStart_; the Start pass skips it when it finds
    // live_ false.
    c->live_ = false;
    UnregisterLists(c);
    c->OnDisable();
}

void World::OnComponentAttached(Component* c) {
    GameObject* o = c->owner_;
    // On a hidden object even Awake waits, until Activate reaches the component.
    if (!o->inHierarchy_) return;
    AwakeComponent(c);
    if (c->enabled_ && !c->live_ && o->inHierarchy_ && !c->destroyed_) EnableComponent(c);
}

void World::RegisterLists(Component* c) {
    if (c->wantsUpdate_ && c->updateSlot_ < 0) {
        // The slot is the component's index in the list, which lets UnregisterLists find it
        // without a search; a negative value means not listed.
        c->updateSlot_ = int(updateList_.size());
        updateList_.push_back(c);
    }
    if (c->wantsFixedUpdate_ && c->fixedSlot_ < 0) {
        c->fixedSlot_ = int(fixedList_.size());
        fixedList_.push_back(c);
    }
}

void World::UnregisterLists(Component* c) {
    if (c->updateSlot_ >= 0) {
        // Leaves a hole instead of erasing, so a walk in progress keeps its place and the other
        // components' slots stay right.
        updateList_[c->updateSlot_] = nullptr;
        c->updateSlot_ = -1;
        listsDirty_ = true;
    }
    if (c->fixedSlot_ >= 0) {
        fixedList_[c->fixedSlot_] = nullptr;
        c->fixedSlot_ = -1;
        listsDirty_ = true;
    }
}

void World::CompactLists() {
    // Closing holes moves entries, which would make a running walk skip some, so it waits until
    // walking_ is back to 0.
    if (!listsDirty_ || walking_ > 0) return;
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        size_t w = 0;
        for (Component* c : list)
            if (c) {
                // Slides entries down in order and corrects their slots: [A, null, B] becomes [A,
                // B], and B's slot goes from 2 to 1.
                c->*slot = int(w);
                list[w++] = c;
            }
        list.resize(w);
    };
    compact(updateList_, &Component::updateSlot_);
    compact(fixedList_, &Component::fixedSlot_);
    listsDirty_ = false;
}

// ---------------------------------------------------------------- delayed calls

void World::AddInvoke(Component* owner, std::string name, float delay, std::function<void()> fn) {
    // Due times are on the scaled game clock. The sequence number settles ties and tells calls
    // added during a run from older ones.
    invokes_.push_back(
        {invokeSeq_++, owner, std::move(name), clock_.time() + delay, std::move(fn)});
}

void World::CancelInvokes(Component* owner, const std::string* name) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        return e.owner == owner && (!name || e.name == *name);
    });
}

bool World::HasInvoke(const Component* owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return e.owner == owner && e.name == name; });
}

void World::RunDueInvokes() {
    // Without this limit, a call that schedules itself again with no delay would keep the loop
    // below from ending.
    const uint64_t seqLimit = invokeSeq_;  // calls scheduled now wait for a later frame
    const double now = clock_.time();
    for (;;) {
        // Searches afresh for each call, because the previous one may have added or cancelled
        // entries. Of dues 1.0 (seq 5), 1.0 (seq 3) and 0.5 (seq 9), the order is seq 9, 3, 5.
        auto best = invokes_.end();
        for (auto it = invokes_.begin(); it != invokes_.end(); ++it) {
            if (it->seq >= seqLimit || it->due > now + kTimeEpsilon) continue;
            if (best == invokes_.end() || it->due < best->due ||
                (it->due == best->due && it->seq < best->seq))
                best = it;
        }
        if (best == invokes_.end()) return;
        // The function is moved out and its entry erased before it runs, since it may change
        // invokes_ and so move or remove the entry.
        std::function<void()> fn = std::move(best->fn);
        invokes_.erase(best);
        fn();
    }
}

std::vector<std::string> World::PendingInvokes() const {
    std::vector<const InvokeEntry*> sorted;
    for (const auto& e : invokes_) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    std::vector<std::string> names;
    names.reserve(sorted.size());
    for (auto* e : sorted) names.push_back(e->name);
    return names;
}

// ---------------------------------------------------------------- routines

RoutineHandle World::AddRoutine(Component* owner, Routine routine, std::string name) {
    // Ids start at 1, which leaves 0 free to mean "not started" here and "all of them" in
    // StopRoutines.
    if (!routine) return 0;
    if (!owner->gameObject().activeInHierarchy()) {
        Log::Warning("routine " + name + " not started: '" + owner->gameObject().Path() +
                     "' is hidden");
        return 0;
    }
    RoutineEntry e;
    e.id = ++routineSeq_;
    e.owner = owner;
    e.name = std::move(name);
    // From here the entry answers for the coroutine frame; it is freed by CompactRoutines or by
    // the destructor.
    e.handle = routine.Release();
    routines_.push_back(std::move(e));
    RoutineHandle id = routines_.back().id;
    // Run now up to its first wait. Find it by id: the body may start more routines.
    for (auto& r : routines_)
        if (r.id == id) {
            StepRoutine(r);
            break;
        }
    // A routine that ended without waiting is removed here, and the id returned then matches no
    // entry.
    CompactRoutines();
    return id;
}

void World::StepRoutine(RoutineEntry& entry) {
    const uint64_t id = entry.id;
    Routine::Handle h = entry.handle;
    // While this is set CompactRoutines erases nothing, so the entry is certain to be found after
    // the resume, even if the routine stopped itself or hid its own object.
    entry.running = true;
    h.resume();
    // The vector may have grown while the routine ran: find the entry again.
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const RoutineEntry& r) { return r.id == id; });
    it->running = false;
    auto& p = h.promise();
    if (p.error) {
        std::exception_ptr err = p.error;
        // Marked dead before the throw, so the failed routine is not resumed again and a later
        // sweep frees it.
        it->dead = true;
        std::rethrow_exception(err);
    }
    if (h.done()) {
        it->dead = true;
        return;
    }
    it->kind = p.kind;
    it->suspendFrame = clock_.frameCount();
    // A wait of 0.5 begun at game time 2.0 ends at 2.5; the real-time wait below counts on the
    // unscaled clock instead.
    if (p.kind == WaitKind::GameSeconds) it->until = clock_.time() + p.seconds;
    if (p.kind == WaitKind::RealSeconds) it->until = clock_.unscaledTime() + p.seconds;
}

void World::ResumeRoutines(bool endOfFrame) {
    // Routines started during this walk have already run to their first wait, so they are not
    // visited. Nothing is erased until the sweep at the end, which keeps the indexes steady.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        if (r.dead || r.running) continue;
        bool due = false;
        if (endOfFrame) {
            // There is no frame check here, so a routine that began this wait earlier in the frame
            // resumes at the end of the same frame. If it then waits for the end of a frame again,
            // that is the next one, as each entry is visited once.
            due = r.kind == WaitKind::EndOfFrame;
        } else if (clock_.frameCount() > r.suspendFrame) {
            // Reached only in a later frame than the one the wait began in, so even a wait of 0
            // seconds lasts until the next frame.
            switch (r.kind) {
                case WaitKind::NextFrame:
                    due = true;
                    break;
                case WaitKind::GameSeconds:
                    due = clock_.time() + kTimeEpsilon >= r.until;
                    break;
                case WaitKind::RealSeconds:
                    due = clock_.unscaledTime() + kTimeEpsilon >= r.until;
                    break;
                default:
                    break;
            }
        }
        if (due) StepRoutine(routines_[i]);
    }
    CompactRoutines();
}

void World::StopRoutines(Component* owner, RoutineHandle id) {
    // Marking is enough to stop a routine that is running right now: it carries on to its next
    // wait and is not resumed after that.
    for (auto& r : routines_)
        if (r.owner == owner && (id == 0 || r.id == id)) r.dead = true;
    CompactRoutines();
}

void World::StopRoutinesOf(GameObject* object) {
    for (auto& r : routines_)
        if (&r.owner->gameObject() == object) r.dead = true;
    CompactRoutines();
}

void World::CompactRoutines() {
    // A running routine cannot be destroyed from inside itself: it goes when it has suspended.
    for (auto& r : routines_)
        if (r.running) return;
    // One running routine puts off the whole sweep, as erasing other entries would shift the
    // indexes ResumeRoutines is walking by.
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.dead) return false;
        if (r.handle) r.handle.destroy();
        return true;
    });
}

size_t World::routineCount() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(),
                                [](const RoutineEntry& r) { return !r.dead; }));
}

// ---------------------------------------------------------------- frame

void World::Frame(double unscaledDelta) {
    inFrame_ = true;
    // The saved game is written on its own thread; what the disk said reaches the player here.
    Prefs::Poll();
    // May be 0: at 60 frames a second and normal speed a frame is shorter than the 0.02 s step, so
    // some frames run no physics.
    const int steps = clock_.BeginFrame(unscaledDelta);

    // Systems by index: a hook may add the first system of a kind (a click that starts the first
    // tween) while they are being walked.
    auto each = [this](auto&& hook) {
        for (size_t i = 0; i < systems_.size(); ++i) hook(*systems_[i]);
    };
    each([&](EngineSystem& s) { s.OnInput(*this); });
    // A second pass, so that every system has read its input before the first one settles.
    each([&](EngineSystem& s) { s.OnInputSettled(*this); });
    scenes_.AdvanceBackgroundLoads();

    for (int i = 0; i < steps; ++i) {
        clock_.BeginFixedStep();
        ++walking_;
        // The size is read again on each turn, so a component that joins the list during the walk
        // is still reached in this step.
        for (size_t k = 0; k < fixedList_.size(); ++k)
            if (Component* c = fixedList_[k]) c->FixedUpdate();
        --walking_;
        each([&](EngineSystem& s) { s.OnPhysicsStep(*this, clock_.fixedDeltaTime()); });
        each([&](EngineSystem& s) { s.OnTriggers(*this); });
        clock_.EndFixedStep();
        CompactLists();
    }

    // Start hooks; components enabled by a Start get theirs in the same pass.
    for (size_t k = 0; k < pendingStart_.size(); ++k) {
        Component* c = pendingStart_[k];
        c->pendingStart_ = false;
        // The component may have been disabled since it was queued. With its pendingStart_ flag
        // cleared, enabling it again puts it back in the queue.
        if (!c->live_ || c->started_ || c->destroyed_) continue;
        // Set before the call: if Start switches the component off and on again, EnableComponent
        // then registers it instead of queueing it once more. The slot checks make the
        // RegisterLists below harmless in that case.
        c->started_ = true;
        c->Start();
        if (c->live_) RegisterLists(c);
    }
    pendingStart_.clear();

    ++walking_;
    for (size_t k = 0; k < updateList_.size(); ++k)
        if (Component* c = updateList_[k]) c->Update();
    --walking_;
    CompactLists();

    // Comes after the updates, so a call that an Update schedules with no delay still runs in this
    // frame.
    RunDueInvokes();
    each([&](EngineSystem& s) { s.OnMainThreadQueue(*this); });
    ResumeRoutines(false);
    each([&](EngineSystem& s) { s.OnRender(*this); });
    ResumeRoutines(true);
    each([&](EngineSystem& s) { s.OnFrameEnd(*this); });

    // inFrame_ is still true here, so a Destroy made by an OnDestroy hook is queued for the next
    // frame instead of changing the tree during the flush. It is cleared before the scene change,
    // where destroying takes effect at once.
    FlushDestroyQueue();
    inFrame_ = false;
    scenes_.ApplyPendingLoad();
    // Destroyed objects and a scene change leave holes of their own in the lists.
    CompactLists();
}

void World::FlushDestroyQueue() {
    std::vector<GameObject*> doomed;
    // Works on its own copy, as hooks run below may add to destroyQueue_.
    doomed.swap(destroyQueue_);
    // Children of an object that goes too are freed with it.
    std::erase_if(doomed, [](GameObject* o) {
        // With a parent and its child both queued, only the parent is kept; destroying the child
        // afterwards would use a pointer already freed with the parent.
        for (GameObject* p = o->parent(); p; p = p->parent())
            if (p->destroyPending_) return true;
        return false;
    });
    for (GameObject* o : doomed) DestroyNow(o);
}

void World::RunFrames(int count, double delta) {
    // A quit request lets the current frame finish and prevents the next.
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(delta);
}

}  // namespace furrow
