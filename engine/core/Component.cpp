/*
 * Forwards what components and behaviours ask for to their owning object and its World, which
 * keeps the delayed calls and routines. Apart from NoteChanged, these methods need an owner, so
 * they must not run before GameObject::Attach has set it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::NoteChanged() const {
  // In a component's constructor there is no owner yet, so a field set there goes unannounced.
  if (owner_) owner_->NoteChanged();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  gameObject().NoteChanged();
  // Told last, so isActiveAndEnabled already answers with the new flag.
  world().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && IsAlive() && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
  // A repeat of 0 makes this the same request as InvokeRepeating with 0.
  world().ScheduleInvoke(*this, method, delaySeconds, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  world().ScheduleInvoke(*this, method, delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke() { world().CancelInvokes(*this); }
void Behaviour::CancelInvoke(std::string_view method) { world().CancelInvokes(*this, method); }
bool Behaviour::IsInvoking(std::string_view method) const { return world().HasInvoke(*this, method); }
void Behaviour::StartCoroutine(Routine routine) { world().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopAllCoroutines() { world().StopRoutines(*this); }

}  // namespace engine
