// Poses of rigs made of named parts (child objects such as "Hips", "ArmR", "LegL"): the pose
// function of an animator state writes local rotations and positions through RigParts, and
// PoseClip builds such a function from keyframe tracks over the state's normalised time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class RigParts {
 public:
  // Parts are found below `root` by name (the first match, breadth first) or by a path "A/B".
  // A name with no part logs an error once and is ignored from then on.
  explicit RigParts(GameObject& root) : root_(&root) {}

  // Values are local to the part's parent. Parts a pose leaves alone return to their rest pose,
  // the local pose they had when the rig first met them.
  void SetLocalRotation(std::string_view part, Quat rotation);
  void SetLocalEuler(std::string_view part, Vec3 degrees) { SetLocalRotation(part, EulerToQuat(degrees)); }
  void SetLocalPosition(std::string_view part, Vec3 position);
  // Relative to the rest pose: rest rotation × `rotation`, rest position + `offset`.
  void RotateFromRest(std::string_view part, Quat rotation);
  void OffsetFromRest(std::string_view part, Vec3 offset);

  bool Has(std::string_view part) { return Find(part) != nullptr; }

  // Used by the Animator: one pose, or a blend of two, is collected and then written.
  struct Sample {
    Vec3 position{0.0f};
    Quat rotation = IdentityQuat();
    bool hasPosition = false;
    bool hasRotation = false;
  };
  void BeginPose();
  std::vector<Sample> TakePose();
  // Writes the collected pose, blended from `from` (weight 1 - w) when given.
  void Apply(const std::vector<Sample>* from = nullptr, float weight = 1.0f);

 private:
  struct Part {
    std::string name;
    Ref<GameObject> object;
    Vec3 restPosition{0.0f};
    Quat restRotation = IdentityQuat();
    Sample sample;
    bool posed = false;  // written by some pose since the rig met it
  };
  Part* Find(std::string_view part);

  GameObject* root_;
  std::vector<Part> parts_;
  std::vector<std::string> missing_;  // reported once each
  size_t nextPart_ = 0;               // where the part after the last one found is likely asked for
};

struct PoseKey {
  float time = 0.0f;  // normalised 0..1
  Vec3 value{0.0f};   // Euler degrees for rotations, metres for offsets
};

// Keyframe tracks per part, linear between keys (slerp for rotations), held at the ends.
class PoseClip {
 public:
  // Rotation from the rest pose, Euler degrees.
  PoseClip& Rotate(std::string part, std::vector<PoseKey> keys);
  // Position offset from the rest pose.
  PoseClip& Move(std::string part, std::vector<PoseKey> keys);

  void operator()(RigParts& rig, float normalizedTime) const;

 private:
  struct Track {
    std::string part;
    bool rotation = false;
    std::vector<PoseKey> keys;
    std::vector<Quat> rotations;  // of the keys, made once
  };
  std::vector<Track> tracks_;
};

}  // namespace engine
