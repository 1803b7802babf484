/*
 * Keeps each object's local pose, works out the world pose through the chain of parents, and edits
 * the tree itself. World matrix, rotation and scale are computed on first request and remembered
 * part by part in cached_; a setter changes the local value and calls Touch, which stamps a new
 * version and drops what was remembered from here down. World setters first convert into the
 * parent's space. SetParent also carries scene and active state over to the moved subtree.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorldMatrix() const {
  if (!(cached_ & kMatrix)) {
    // Asking the parent fills its cache too, so a pose remembered here means poses remembered all
    // the way up; Forget relies on that to stop early.
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
    cached_ |= kMatrix;
  }
  return worldMatrix_;
}

void Transform::Forget() const {
  cached_ = 0;
  for (const Transform* c : children_)
    if (c->cached_) c->Forget();
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

Quat Transform::rotation() const {
  if (!(cached_ & kRotation)) {
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    cached_ |= kRotation;
  }
  return worldRotation_;
}

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::lossyScale() const {
  if (!(cached_ & kScale)) {
    // Scales multiply per axis and ignore rotation between levels, so under a rotated, unevenly
    // scaled parent this only approximates what the matrix does.
    worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    cached_ |= kScale;
  }
  return worldScale_;
}

void Transform::Translate(Vec3 delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
  const Quat q = EulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // A destroyed parent is freed at the end of the frame and would take the child with it.
  if (newParent && newParent->owner_.IsDestroyed()) {
    LogWarning("'{}' was not put under '{}', which is destroyed", owner_.name, newParent->owner_.name);
    return;
  }
  // The world pose must be read before parent_ changes; afterwards it would be worked out from the
  // new parent.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  owner_.NoteChangedWithParent();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  owner_.NoteChangedWithParent();
  if (cached_) Forget();
  if (parent_) {
    parent_->children_.push_back(this);
    // A child belongs to its parent's scene.
    Scene* scene = parent_->owner_.scene_;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->owner_.scene_ = scene;
      for (Transform* c : t->children_) stack.push_back(c);
    }
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // World scale 2 under a parent of scale 4 gives local 0.5. A zero parent axis cannot be
    // divided by, so there the world value becomes the local one.
    SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  Touch();
  owner_.RefreshActiveInHierarchy();
  owner_.world().OnActiveChanged(owner_);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  parent_->owner_.NoteChanged();
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. Too large
  // an index means last, a negative one first.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// For "a/b" the first pass looks for a among the children, the second for b under it. The first
// living child of that name is taken, with no going back to a later namesake; an empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (!c->owner_.IsDestroyed() && c->owner_.name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

void Transform::SetLocalScale(Vec3 s) {
  if (s != localScale_) owner_.NoteChanged();
  localScale_ = s;
  Touch();
}

unsigned long long Transform::version() const { return parent_ ? std::max(version_, parent_->version()) : version_; }

unsigned long long Transform::NextStamp() {
  // Relaxed order is enough: stamps need only be unique and growing, and they order no other
  // memory. The first is 1, above the 0 of an untouched transform.
  static std::atomic<unsigned long long> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace engine
