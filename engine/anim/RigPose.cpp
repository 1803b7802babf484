/*
 * Collects the local pose of named child objects and writes it to their transforms, and plays
 * keyframe tracks into such a pose. The setters only fill a sample per part; nothing moves until
 * Apply. For one pose the order is BeginPose, pose function, Apply. For a blend, TakePose hands
 * out the first pose and clears the samples, the second pose function runs, and Apply mixes the
 * two. PoseClip is itself callable as a pose function and works through the from-rest setters.
 */
#include "engine/anim/RigPose.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The root itself is not a candidate. A destroyed object of the right name is passed over, but its
// children are still searched.
Transform* FindBelow(Transform& root, std::string_view name) {
  if (name.find('/') != std::string_view::npos) return root.Find(name);
  std::deque<Transform*> queue(root.children().begin(), root.children().end());
  while (!queue.empty()) {
    Transform* t = queue.front();
    queue.pop_front();
    if (t->gameObject().name == name && !t->gameObject().IsDestroyed()) return t;
    queue.insert(queue.end(), t->children().begin(), t->children().end());
  }
  return nullptr;
}
}  // namespace

// The returned pointer goes into parts_, so it holds only until a later Find adds a part.
RigParts::Part* RigParts::Find(std::string_view part) {
  // A pose asks for its parts in the same order every frame: try the part after the last first.
  if (nextPart_ < parts_.size() && parts_[nextPart_].name == part && parts_[nextPart_].object.get())
    return &parts_[nextPart_++];
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].name == part) {
      // The object is gone: leave the loop and search again, reusing this entry so that its index
      // stays the same.
      if (!parts_[i].object.get()) break;
      nextPart_ = i + 1;
      return &parts_[i];
    }
  // A part reported missing stays missing: a misspelt name must not cost a search every frame.
  if (std::find(missing_.begin(), missing_.end(), part) != missing_.end()) return nullptr;
  // New, or its object was replaced (a model rebuilt under the same name).
  Transform* t = FindBelow(root_->transform(), part);
  if (!t) {
    missing_.emplace_back(part);
    LogError("rig of '{}' has no part '{}'", root_->name, part);
    return nullptr;
  }
  auto it = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.name == part; });
  if (it == parts_.end()) {
    parts_.push_back({});
    it = parts_.end() - 1;
    it->name = std::string(part);
  }
  it->object = &t->gameObject();
  // The rest pose is whatever the object holds at this moment, so a part has to be found before
  // anything else moves it. A replacement object brings its own rest pose.
  it->restPosition = t->localPosition();
  it->restRotation = t->localRotation();
  it->sample = {};
  return &*it;
}

void RigParts::SetLocalRotation(std::string_view part, Quat rotation) {
  if (Part* p = Find(part)) {
    p->sample.rotation = rotation;
    p->sample.hasRotation = true;
    p->posed = true;
  }
}

void RigParts::SetLocalPosition(std::string_view part, Vec3 position) {
  if (Part* p = Find(part)) {
    p->sample.position = position;
    p->sample.hasPosition = true;
    p->posed = true;
  }
}

void RigParts::RotateFromRest(std::string_view part, Quat rotation) {
  if (Part* p = Find(part)) {
    p->sample.rotation = p->restRotation * rotation;
    p->sample.hasRotation = true;
    p->posed = true;
  }
}

void RigParts::OffsetFromRest(std::string_view part, Vec3 offset) {
  if (Part* p = Find(part)) {
    p->sample.position = p->restPosition + offset;
    p->sample.hasPosition = true;
    p->posed = true;
  }
}

void RigParts::BeginPose() {
  for (Part& p : parts_) p.sample = {};
}

// Entry i belongs to parts_[i]. Parts are only ever appended, so the indices still match when
// Apply reads the result.
std::vector<RigParts::Sample> RigParts::TakePose() {
  std::vector<Sample> out;
  out.reserve(parts_.size());
  for (Part& p : parts_) {
    out.push_back(p.sample);
    p.sample = {};
  }
  return out;
}

void RigParts::Apply(const std::vector<Sample>* from, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& p = parts_[i];
    GameObject* o = p.object.get();
    // Parts that were merely looked up, as by Has, were never posed and keep their transform
    // untouched.
    if (!o || !p.posed) continue;
    const Sample& s = p.sample;
    // Both channels are written even if the pose set just one; the other goes to rest. With a
    // `from` pose and weight 0.25, a coordinate going from 2 to 6 becomes 3.
    Vec3 pos = s.hasPosition ? s.position : p.restPosition;
    Quat rot = s.hasRotation ? s.rotation : p.restRotation;
    // Parts met while the second pose ran have no entry in `from`: they start at rest.
    if (from && w < 1.0f) {
      const Sample* f = i < from->size() ? &(*from)[i] : nullptr;
      const Vec3 fromPos = f && f->hasPosition ? f->position : p.restPosition;
      const Quat fromRot = f && f->hasRotation ? f->rotation : p.restRotation;
      pos = glm::mix(fromPos, pos, w);
      rot = glm::slerp(fromRot, rot, w);
    }
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalRotation(rot);
  }
}

// --- PoseClip --------------------------------------------------------------------------------

namespace {
void CheckKeys(const std::string& part, std::vector<PoseKey>& keys) {
  if (keys.empty()) throw std::invalid_argument("pose track of '" + part + "' has no keys");
  // Locate relies on this order. The sort is stable, so keys sharing a time keep the order given,
  // which allows a jump in value.
  std::stable_sort(keys.begin(), keys.end(), [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
}

// Index of the key at or before t and the fraction towards the next one.
std::pair<size_t, float> Locate(const std::vector<PoseKey>& keys, float t) {
  if (t <= keys.front().time) return {0, 0.0f};
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const float a = keys[i].time, b = keys[i + 1].time;
    // With keys at 0, 0.5 and 1, t = 0.75 gives index 1 and fraction 0.5. With two keys at 0.5, t
    // = 0.5 already yields the second one.
    if (t < b) return {i, b > a ? (t - a) / (b - a) : 1.0f};
  }
  return {keys.size() - 1, 0.0f};
}
}  // namespace

PoseClip& PoseClip::Rotate(std::string part, std::vector<PoseKey> keys) {
  CheckKeys(part, keys);
  Track t{std::move(part), true, std::move(keys), {}};
  // Runs after the sort, so rotations[i] belongs to keys[i].
  for (const PoseKey& k : t.keys) t.rotations.push_back(EulerToQuat(k.value));
  tracks_.push_back(std::move(t));
  return *this;
}

PoseClip& PoseClip::Move(std::string part, std::vector<PoseKey> keys) {
  CheckKeys(part, keys);
  tracks_.push_back({std::move(part), false, std::move(keys), {}});
  return *this;
}

void PoseClip::operator()(RigParts& rig, float normalizedTime) const {
  for (const Track& t : tracks_) {
    auto [i, f] = Locate(t.keys, normalizedTime);
    // On the last key there is no i + 1 to read, so its value is held.
    const bool last = i + 1 >= t.keys.size();
    if (t.rotation)
      rig.RotateFromRest(t.part, last ? t.rotations[i] : glm::slerp(t.rotations[i], t.rotations[i + 1], f));
    else
      rig.OffsetFromRest(t.part, last ? t.keys[i].value : glm::mix(t.keys[i].value, t.keys[i + 1].value, f));
  }
}

}  // namespace engine
