/*
 * Parses and checks the whole master data text up front, then answers lookups from lists in
 * memory. Load finds the resource and gives its text to FromJsonText, which walks the four tables
 * with ForEachRecord. That wraps each record in a RecordReader, whose typed getters throw
 * DataError at the first fault. A repository is returned only after all four tables are read, so
 * callers get complete tables or an exception, not a part of them.
 */
#include "game/rules/MasterDataRepository.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/CheckedNumbers.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Resources.h"
#include "game/rules/DataError.h"

namespace {

using nlohmann::json;

// Reads the asset's records, naming the record and field of the first fault.
class RecordReader {
 public:
  // The record is held by reference, so a reader must not outlive the parsed JSON tree; here it
  // lasts for one callback.
  RecordReader(const json& record, std::string file, std::string where)
      : record_(record), file_(std::move(file)), where_(std::move(where)) {}

  int Int(const char* key) const {
    const json& v = Field(key);
    if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
        v.get<long long>() <= std::numeric_limits<int>::max())
      return v.get<int>();
    Fail(key, "an integer");
  }
  // Whole numbers are accepted as well, so "atk": 5 is valid. The value is read as a double and
  // checked before it becomes a float.
  float Float(const char* key) const {
    const json& v = Field(key);
    if (v.is_number())
      if (auto f = engine::platform::CheckedFloat(v.get<double>())) return *f;
    Fail(key, "a number within the range of a float");
  }
  std::string String(const char* key) const {
    const json& v = Field(key);
    if (v.is_string()) return v.get<std::string>();
    Fail(key, "a text");
  }

 private:
  // An absent key is reported here; a key that is present but null gets through and fails the type
  // check in the caller.
  const json& Field(const char* key) const {
    auto it = record_.find(key);
    if (it == record_.end()) throw DataError(file_, 0, where_ + ": the field \"" + key + "\" is missing");
    return *it;
  }
  [[noreturn]] void Fail(const char* key, const char* kind) const {
    throw DataError(file_, 0, where_ + ": the field \"" + key + "\" must be " + kind);
  }
  const json& record_;
  std::string file_;
  std::string where_;
};

// Checks from the outside in, table, list, then record, so that the error names the level that is
// wrong. The third enemy record, for example, is reported as enemys.Sheet1[2].
template <class F>
void ForEachRecord(const json& root, const char* table, const char* list, const std::string& file, F&& read) {
  const std::string where = std::string(table) + "." + list;
  auto t = root.find(table);
  if (t == root.end() || !t->is_object())
    throw DataError(file, 0, "the table \"" + std::string(table) + "\" is missing");
  auto l = t->find(list);
  if (l == t->end() || !l->is_array()) throw DataError(file, 0, "the list \"" + where + "\" is missing");
  for (size_t i = 0; i < l->size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!(*l)[i].is_object()) throw DataError(file, 0, at + " is not a record");
    read(RecordReader((*l)[i], file, at));
  }
}

// Scans in file order, so the earlier of two records with the same number wins. The pointer leads
// into the list and is valid only while that vector lives and is not changed.
template <class T, class Key>
const T* FirstWith(const std::vector<T>& list, Key key, int no) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.*key == no; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

MasterDataRepository MasterDataRepository::FromJsonText(std::string_view text, std::string_view fileName) {
  const std::string file(fileName);
  // The last argument turns exceptions off, so bad text comes back as a discarded value and can be
  // reported as a DataError with a line.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    // The text is gone through again only after a failed parse, to find the place. If no fault is
    // located, the end of the text gives the line.
    const auto fault = engine::platform::FindJsonFault<json>(text);
    const int line = engine::platform::LineAt(text, fault ? fault->offset : text.size());
    if (fault && fault->numberOutOfRange)
      throw DataError(file, line, "the number " + fault->token.substr(0, 40) + " is too large");
    throw DataError(file, line, "the file is not valid JSON");
  }
  if (!root.is_object()) throw DataError(file, 1, "the file must hold one JSON object");

  MasterDataRepository m;
  ForEachRecord(root, "enemys", "Sheet1", file, [&](const RecordReader& r) {
    // The values must stand in the order in which MstEnemyEntity declares its fields; swapping two
    // of the same type, such as exp and kinen, would still compile. They are read from left to
    // right, so the first bad one in this order is reported.
    m.enemys.Sheet1.push_back({r.Int("no"), r.Int("hp"), r.Float("atk"), r.Float("def"), r.Float("atkSp"), r.Int("exp"),
                               r.Int("kinen"), r.Float("moveSp")});
  });
  ForEachRecord(root, "hihous", "Sheet1", file, [&](const RecordReader& r) {
    m.hihous.Sheet1.push_back({r.Int("no"), r.String("name"), r.String("discript")});
  });
  ForEachRecord(root, "others", "Kyokasozairyo", file, [&](const RecordReader& r) {
    m.others.Kyokasozairyo.push_back({r.Int("kyokalv"), r.Int("need")});
  });
  ForEachRecord(root, "heros", "Sheet1", file, [&](const RecordReader& r) {
    m.heros.Sheet1.push_back({r.Int("no"), r.Int("initHiho"), r.Int("needEggRank")});
  });
  return m;
}

const MasterDataRepository& MasterDataRepository::Load() {
  // The static is initialised once, even with several threads calling. If the lambda throws, it
  // stays uninitialised and the next call tries again.
  static const MasterDataRepository repository = [] {
    using engine::platform::Resources;
    const auto path = Resources::Resolve(kResourcePath);
    // The resolved file name is used in errors where there is one, otherwise the resource name.
    const std::string file = path ? path->filename().string() : std::string(kResourcePath);
    const auto text = Resources::LoadText(kResourcePath);
    if (!text) throw DataError(file, 0, "the master data is missing from the game's data");
    return FromJsonText(*text, file);
  }();
  return repository;
}

const MstEnemyEntity* MasterDataRepository::GetMstEnemy(int no) const {
  return FirstWith(enemys.Sheet1, &MstEnemyEntity::no, no);
}
const MstHihouEntity* MasterDataRepository::GetMstHihou(int no) const {
  return FirstWith(hihous.Sheet1, &MstHihouEntity::no, no);
}
const MstHeroEntity* MasterDataRepository::GetMstHero(int no) const {
  return FirstWith(heros.Sheet1, &MstHeroEntity::no, no);
}
const MstKyokasozairyo* MasterDataRepository::GetMstKyokasozairyo(int no) const {
  return FirstWith(others.Kyokasozairyo, &MstKyokasozairyo::kyokalv, no);
}
