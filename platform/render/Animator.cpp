/*
 * Moves an object's parts through named states, one state at a time. Play and Snap choose a state
 * and pose the parts at once, while Update advances time_ by the scaled frame time; all three
 * write local transforms through Apply, which samples each track's keys. Between frames the
 * running state is known by its name in current_, together with time_, finished_ and the poses
 * saved for the glide. A state has to be added before it is played, as an unknown name changes
 * nothing.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace furrow {

namespace {

bool attentionStill = false;

// With keys ending at 0.4 s and a blendIn of 0.6 s, a non-looping state lasts 0.6 s, so it cannot
// finish halfway through its glide; a loop keeps 0.4 s as its period.
float LengthOf(const AnimationState& s) {
    float len = s.length;
    if (len <= 0)
        for (const AnimationTrack& t : s.tracks)
            if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    // A state that only glides to its poses lasts as long as the glide.
    return s.loop ? len : std::max(len, s.blendIn);
}

// Needs at least one key, in time order. Times outside the keys hold the first or last pose.
// Between keys at 1 s and 3 s, t = 1.5 gives f = 0.25.
void Sample(const std::vector<AnimationKey>& keys, float t, Vec3& pos, Quat& rot) {
    if (t <= keys.front().time || keys.size() == 1) {
        pos = keys.front().position;
        rot = Quat::Euler(keys.front().euler);
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        float span = b.time - a.time;
        // Keys almost at the same time would divide by nearly zero, so the later pose is taken
        // whole.
        float f = span > 1e-6f ? (t - a.time) / span : 1.0f;
        pos = Lerp(a.position, b.position, f);
        rot = Slerp(Quat::Euler(a.euler), Quat::Euler(b.euler), f);
        return;
    }
    pos = keys.back().position;
    rot = Quat::Euler(keys.back().euler);
}

}  // namespace

void Animator::AddState(AnimationState state) {
    // Sample and LengthOf rely on this order; the stable sort keeps keys of equal time as they
    // were given.
    for (AnimationTrack& t : state.tracks)
        std::stable_sort(
            t.keys.begin(), t.keys.end(),
            [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    for (AnimationState& s : states_)
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

// The pointer leads into states_, and AddState may move or overwrite what it points at. That is
// why the current state is kept by name and looked up again in each Update.
const AnimationState* Animator::Find(const std::string& name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(const std::string& stateName) {
    const AnimationState* s = Find(stateName);
    if (!s) {
        Log::Warning("Animator on " + gameObject().name() + ": no state \"" + stateName + "\"");
        return;
    }
    if (stateName == current_ && !finished_) return;
    // Has to run before Apply, which overwrites the transforms being saved.
    RememberStartPoses(*s);
    current_ = stateName;
    time_ = 0;
    finished_ = false;
    Apply(*s, 0, 0);
}

void Animator::Snap(const std::string& stateName) {
    const AnimationState* s = Find(stateName);
    if (!s) {
        Log::Warning("Animator on " + gameObject().name() + ": no state \"" + stateName + "\"");
        return;
    }
    current_ = stateName;
    // Without saved poses Apply cannot blend; a loop shorter than its blendIn would otherwise
    // still glide here.
    startPoses_.clear();
    time_ = LengthOf(*s);
    finished_ = !s->loop;
    Apply(*s, time_, 0);
}

bool Animator::isPlaying() const { return !current_.empty() && !finished_; }

void Animator::RememberStartPoses(const AnimationState& state) {
    startPoses_.clear();
    if (state.blendIn <= 0) return;
    for (const AnimationTrack& track : state.tracks) {
        GameObject* part = track.part.empty() ? &gameObject() : gameObject().FindChild(track.part);
        // A missing part gets a placeholder, so that entry i keeps belonging to track i.
        startPoses_.emplace_back(part ? part->transform().localPosition() : Vec3(),
                                 part ? part->transform().localRotation() : Quat::Identity());
    }
}

void Animator::Apply(const AnimationState& state, float t, float dt) {
    // The glide follows time_ rather than t, because t wraps in a loop. The size check skips
    // blending when no matching poses were saved.
    const bool blending =
        state.blendIn > 0 && startPoses_.size() == state.tracks.size() && time_ < state.blendIn;
    const float blend = blending ? std::clamp(time_ / state.blendIn, 0.0f, 1.0f) : 1.0f;
    for (size_t i = 0; i < state.tracks.size(); ++i) {
        const AnimationTrack& track = state.tracks[i];
        GameObject* part = track.part.empty() ? &gameObject() : gameObject().FindChild(track.part);
        if (!part) continue;  // scene data without that part: nothing to move
        Transform& tr = part->transform();
        if (!track.keys.empty()) {
            Vec3 pos;
            Quat rot;
            Sample(track.keys, t, pos, rot);
            if (blending) {
                // Ease out: quick to leave the old pose, gentle to settle in the new one.
                const float f = 1 - (1 - blend) * (1 - blend);
                pos = Lerp(startPoses_[i].first, pos, f);
                rot = Slerp(startPoses_[i].second, rot, f);
            }
            if (track.animatePosition) tr.SetLocalPosition(pos);
            if (track.animateRotation) tr.SetLocalRotation(rot);
        }
        // The turn adds to the part's present rotation: 90 degrees per second over 0.02 s adds
        // 1.8. Play and Snap pass dt = 0 and so add no turn.
        if (track.spinDegreesPerSecond != 0 && dt != 0)
            tr.SetLocalRotation(tr.localRotation() *
                                Quat::AngleAxis(track.spinDegreesPerSecond * dt, track.spinAxis));
    }
}

void Animator::OnEnable() {
    if (playOnEnable.empty()) return;
    finished_ = true;  // from the start, even when it was already the current state
    Play(playOnEnable);
}

void Animator::SetAttentionStill(bool still) { attentionStill = still; }
bool Animator::AttentionStill() { return attentionStill; }

void Animator::Update() {
    if (current_.empty() || finished_) return;
    const AnimationState* s = Find(current_);
    if (!s) return;
    if (attentionStill && current_ == playOnEnable) {
        if (time_ != 0) {  // switched on halfway: back to the first pose, and no spin
            time_ = 0;
            Apply(*s, 0, 0);
        }
        return;
    }
    float dt = world().clock().deltaTime() * speed;
    time_ += dt;
    float len = LengthOf(*s);
    if (s->loop) {
        // A looping state that only spins has no keys and may have length 0, where fmod would give
        // NaN.
        float t = len > 1e-6f ? std::fmod(time_, len) : 0;
        Apply(*s, t, dt);
        return;
    }
    if (time_ >= len) {
        Apply(*s, len, dt);
        // Set before Play, which would otherwise ignore a state that names itself as next.
        finished_ = true;
        if (!s->next.empty() && Find(s->next)) Play(s->next);
        return;
    }
    Apply(*s, time_, dt);
}

}  // namespace furrow
