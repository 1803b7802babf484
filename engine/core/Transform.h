// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy itself.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  void SetLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 localMatrix() const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vec3 TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }
  Vec3 InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

  void Translate(Vec3 delta, Space relativeTo = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(Vec3 worldTarget, Vec3 worldUp = kUp);

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose (local values change); false keeps the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  bool IsChildOf(const Transform& other) const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Descendant by a path of child names separated by '/', inactive children included.
  Transform* Find(std::string_view path) const;

  // Grows whenever this transform or one of its ancestors changes, or it is put under another
  // parent; systems use it to notice moves.
  unsigned long long version() const;

 private:
  void Touch() {
    version_ = NextStamp();
    if (cached_) Forget();
  }
  // Drops the world pose remembered here and below. What is remembered here is remembered above
  // too (it was worked out from there), so the walk stops where nothing is remembered.
  void Forget() const;
  // A number larger than every one handed out before, in any world: a transform's version is the
  // newest stamp on it and its ancestors, so any change among them (or a new parent) raises it.
  static unsigned long long NextStamp();
  enum : unsigned char { kMatrix = 1, kRotation = 2, kScale = 4 };
  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = IdentityQuat();
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned long long version_ = 0;
  // The world pose as last worked out, for the parts whose bit is in cached_.
  mutable unsigned char cached_ = 0;
  mutable Quat worldRotation_ = IdentityQuat();
  mutable Vec3 worldScale_{1.0f};
  mutable Mat4 worldMatrix_{1.0f};
};

}  // namespace engine
