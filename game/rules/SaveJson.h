// The JSON form of the save record: keys kept in the order they are written, floats held as single
// precision so that each one is written in the shortest text that reads back to the same value.
// SaveJsonField takes values out of a parsed file without trusting it (a missing key or a value of
// the wrong kind gives the caller's default, numbers are held within the range of their type) and
// writes positions and rotations.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

using SaveJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

class SaveJsonField {
 public:
  static int Int(const SaveJson& object, const char* key, int fallback);
  static float Float(const SaveJson& object, const char* key, float fallback);
  static bool Bool(const SaveJson& object, const char* key, bool fallback);
  static std::string String(const SaveJson& object, const char* key, const std::string& fallback);
  // Int(), held within [lo, hi].
  static int IntWithin(const SaveJson& object, const char* key, int fallback, int lo, int hi);

  // A list of ints with exactly `fallback.size()` entries: missing entries take the fallback's, extra
  // ones are dropped, entries of the wrong kind take the fallback's.
  template <size_t N>
  static std::array<int, N> IntArray(const SaveJson& object, const char* key, const std::array<int, N>& fallback) {
    std::array<int, N> out = fallback;
    const SaveJson* list = ListAt(object, key);
    if (!list) return out;
    for (size_t i = 0; i < N && i < list->size(); ++i) out[i] = IntValue((*list)[i], fallback[i]);
    return out;
  }
  template <size_t N>
  static std::array<float, N> FloatArray(const SaveJson& object, const char* key,
                                         const std::array<float, N>& fallback) {
    std::array<float, N> out = fallback;
    const SaveJson* list = ListAt(object, key);
    if (!list) return out;
    for (size_t i = 0; i < N && i < list->size(); ++i) out[i] = FloatValue((*list)[i], fallback[i]);
    return out;
  }
  // A list of records: every entry that is an object is read by `read`; other entries are skipped.
  template <class T, class F>
  static std::vector<T> Records(const SaveJson& object, const char* key, F&& read) {
    std::vector<T> out;
    const SaveJson* list = ListAt(object, key);
    if (!list) return out;
    for (const SaveJson& e : *list)
      if (e.is_object()) out.push_back(read(e));
    return out;
  }

  // {"x","y","z"} and {"x","y","z","w"} objects; a missing part takes the fallback's.
  static engine::Vec3 Position(const SaveJson& object, const char* key, engine::Vec3 fallback);
  static engine::Quat Rotation(const SaveJson& object, const char* key, engine::Quat fallback);

  static int IntValue(const SaveJson& value, int fallback);
  static float FloatValue(const SaveJson& value, float fallback);

  static SaveJson FromPosition(engine::Vec3 p);
  static SaveJson FromRotation(engine::Quat q);

 private:
  static const SaveJson* ListAt(const SaveJson& object, const char* key);
};
