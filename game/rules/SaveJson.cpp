/*
 * Reads and writes the single values that the save record's parts are made of. Each reader looks
 * its key up through Member(), tests the kind of what it finds and otherwise returns the fallback,
 * so a damaged entry costs that entry alone and not the whole record. The list templates in the
 * header come through ListAt(), IntValue() and FloatValue() here.
 */
#include "game/rules/SaveJson.h"

#include <cmath>

#include "engine/platform/CheckedNumbers.h"

namespace {

// The pointer leads into `object` and holds only while that object lives unchanged. A key whose
// value is JSON null does give a pointer; the callers' kind tests then turn it down.
const SaveJson* Member(const SaveJson& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

int SaveJsonField::IntValue(const SaveJson& v, int fallback) {
  using engine::platform::CheckedInt;
  // Unsigned comes first because is_number_integer() is true for unsigned values too, and a very
  // large one read as int64 would turn negative.
  if (v.is_number_unsigned()) return CheckedInt(v.get<std::uint64_t>());
  if (v.is_number_integer()) return CheckedInt(v.get<std::int64_t>());
  // A float becomes an int by dropping its fraction.
  if (v.is_number_float()) return std::isfinite(v.get<float>()) ? CheckedInt(v.get<float>(), fallback) : fallback;
  return fallback;
}

float SaveJsonField::FloatValue(const SaveJson& v, float fallback) {
  // Whole numbers pass as well: 3 in the file is read as 3.0.
  if (!v.is_number()) return fallback;
  const float f = v.get<float>();
  return std::isfinite(f) ? f : fallback;
}

int SaveJsonField::Int(const SaveJson& object, const char* key, int fallback) {
  const SaveJson* v = Member(object, key);
  return v ? IntValue(*v, fallback) : fallback;
}

int SaveJsonField::IntWithin(const SaveJson& object, const char* key, int fallback, int lo, int hi) {
  const int v = Int(object, key, fallback);
  // The fallback is held to the range too. With lo 1 and hi 5, a stored 9 gives 5 and a fallback
  // of 0 gives 1.
  return v < lo ? lo : v > hi ? hi : v;
}

float SaveJsonField::Float(const SaveJson& object, const char* key, float fallback) {
  const SaveJson* v = Member(object, key);
  return v ? FloatValue(*v, fallback) : fallback;
}

bool SaveJsonField::Bool(const SaveJson& object, const char* key, bool fallback) {
  const SaveJson* v = Member(object, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string SaveJsonField::String(const SaveJson& object, const char* key, const std::string& fallback) {
  const SaveJson* v = Member(object, key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

engine::Vec3 SaveJsonField::Position(const SaveJson& object, const char* key, engine::Vec3 fallback) {
  const SaveJson* v = Member(object, key);
  if (!v || !v->is_object()) return fallback;
  return {Float(*v, "x", fallback.x), Float(*v, "y", fallback.y), Float(*v, "z", fallback.z)};
}

engine::Quat SaveJsonField::Rotation(const SaveJson& object, const char* key, engine::Quat fallback) {
  const SaveJson* v = Member(object, key);
  if (!v || !v->is_object()) return fallback;
  // Parts are set by name, so the order of Quat's constructor does not matter. Nothing is
  // normalised: four zeros come back as four zeros.
  engine::Quat q = fallback;
  q.x = Float(*v, "x", fallback.x);
  q.y = Float(*v, "y", fallback.y);
  q.z = Float(*v, "z", fallback.z);
  q.w = Float(*v, "w", fallback.w);
  return q;
}

SaveJson SaveJsonField::FromPosition(engine::Vec3 p) {
  SaveJson j = SaveJson::object();
  j["x"] = p.x;
  j["y"] = p.y;
  j["z"] = p.z;
  return j;
}

SaveJson SaveJsonField::FromRotation(engine::Quat q) {
  SaveJson j = SaveJson::object();
  j["x"] = q.x;
  j["y"] = q.y;
  j["z"] = q.z;
  j["w"] = q.w;
  return j;
}

const SaveJson* SaveJsonField::ListAt(const SaveJson& object, const char* key) {
  const SaveJson* v = Member(object, key);
  return v && v->is_array() ? v : nullptr;
}
