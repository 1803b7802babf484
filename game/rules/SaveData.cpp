/*
 * Holds the single save record in memory and converts it to and from JSON. VisitFields() lists the
 * fields once, and both directions run through it: ToJson() with a FieldWriter, FromJson() with a
 * FieldReader. Instance() reads the file on first use and keeps the load report beside the record.
 * Other code then changes the fields directly, and nothing reaches the file until Save().
 */
#include "game/rules/SaveData.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "game/rules/SaveFile.h"
#include "game/rules/SaveWriteNotice.h"
#include "game/rules/TimeText.h"

namespace {

// Record and load report are filled together by the first Instance() call and cleared together by
// the reset.
struct Slot {
  std::unique_ptr<SaveData> record;
  SaveLoadReport report;
};

Slot& TheSlot() {
  static Slot slot;
  return slot;
}

struct FieldWriter {
  SaveJson& out;
  // Overload resolution prefers this one for vectors, whose elements are turned into JSON one by
  // one; numbers, strings and fixed-size arrays take the general one below.
  template <class T>
  void operator()(const char* key, const std::vector<T>& list) const {
    SaveJson a = SaveJson::array();
    for (const T& e : list) a.push_back(e.ToJson());
    out[key] = std::move(a);
  }
  template <class T>
  void operator()(const char* key, const T& value) const {
    out[key] = value;
  }
};

// Hands each field's present value to the reader as the fallback, so the defaults set by the
// constructor survive where the file has nothing usable.
struct FieldReader {
  const SaveJson& in;
  void operator()(const char* key, bool& v) const { v = SaveJsonField::Bool(in, key, v); }
  void operator()(const char* key, int& v) const { v = SaveJsonField::Int(in, key, v); }
  void operator()(const char* key, float& v) const { v = SaveJsonField::Float(in, key, v); }
  void operator()(const char* key, std::string& v) const { v = SaveJsonField::String(in, key, v); }
  template <size_t N>
  void operator()(const char* key, std::array<int, N>& v) const {
    v = SaveJsonField::IntArray(in, key, v);
  }
  template <class T>
  void operator()(const char* key, std::vector<T>& v) const {
    v = SaveJsonField::Records<T>(in, key, [](const SaveJson& e) { return T::FromJson(e); });
  }
};

}  // namespace

// A field missing from this list is neither saved nor loaded. The key strings are the file format,
// odd spellings included: renaming one makes existing files lose that value. Self is const when
// writing and mutable when reading, so one list serves both.
template <class Self, class Visitor>
void SaveData::VisitFields(Self& r, Visitor&& v) {
  v("NotDispReview", r.NotDispReview);
  v("GameClearCnt", r.GameClearCnt);
  v("EggPt", r.EggPt);
  v("mtValue", r.mtValue);
  v("MtKyoka", r.MtKyoka);
  v("MtCrystal", r.MtCrystal);
  v("crStage", r.crStage);
  v("playerDeathDCnt", r.playerDeathDCnt);
  v("PassTimeSec", r.PassTimeSec);
  v("EggAllDamage", r.EggAllDamage);
  v("EggDestroyCnt", r.EggDestroyCnt);
  v("GameCrState", r.GameCrState);
  v("GameIntervalNokoriSec", r.GameIntervalNokoriSec);
  v("CrHp", r.CrHp);
  v("CrSelectedLevel", r.CrSelectedLevel);
  v("CrCharaNo", r.CrCharaNo);
  v("CrSobiSNum", r.CrSobiSNum);
  v("crCharaLv", r.crCharaLv);
  v("crCharaRank", r.crCharaRank);
  v("crNeedExp", r.crNeedExp);
  v("BaseLife", r.BaseLife);
  v("InfomationIconDispKbn", r.InfomationIconDispKbn);
  v("RebornAbleCnt", r.RebornAbleCnt);
  v("Kyoka_Hp", r.Kyoka_Hp);
  v("Kyoka_Atk", r.Kyoka_Atk);
  v("Kyoka_Def", r.Kyoka_Def);
  v("Kyoka_AtkSp", r.Kyoka_AtkSp);
  v("Kyoka_Heal", r.Kyoka_Heal);
  v("Kyoka_Lack", r.Kyoka_Lack);
  v("Kyoka_Shigen", r.Kyoka_Shigen);
  v("Kyoka_KenheiLv", r.Kyoka_KenheiLv);
  v("Kyoka_YumiheiLv", r.Kyoka_YumiheiLv);
  v("Kyoka_Egg", r.Kyoka_Egg);
  v("LastDayOfDayFreeCrystal", r.LastDayOfDayFreeCrystal);
  v("LastTimeOfCrystalWatchVideo", r.LastTimeOfCrystalWatchVideo);
  v("Build_Next_SNum", r.Build_Next_SNum);
  v("Soldier_Next_SNum", r.Soldier_Next_SNum);
  v("Weapon_Next_SNum", r.Weapon_Next_SNum);
  v("SwordSobiList", r.SwordSobiList);
  v("ArrowSobiList", r.ArrowSobiList);
  v("BuildObjSaveFlg", r.BuildObjSaveFlg);
  v("SaveBuildObjList", r.SaveBuildObjList);
  v("SoldierSaveFlg", r.SoldierSaveFlg);
  v("SaveSoldierList", r.SaveSoldierList);
  v("HeroList", r.HeroList);
  v("ClearCntAtLevel", r.ClearCntAtLevel);
  v("CelarCntAll", r.CelarCntAll);
  v("MaxPassDayAtLevel", r.MaxPassDayAtLevel);
  v("HihouList", r.HihouList);
  v("localVersion", r.localVersion);
}

// HihouList has no initializer in the class, so the fill is what gives it defined values. Both
// time texts come from one reading of the clock and are equal.
SaveData::SaveData() {
  HihouList.fill(-1);
  const std::string dayAgo = TimeText::Encode(TimeText::Now() - std::chrono::hours(24));
  LastDayOfDayFreeCrystal = dayAgo;
  LastTimeOfCrystalWatchVideo = dayAgo;
}

SaveJson SaveData::ToJson() const {
  SaveJson j = SaveJson::object();
  VisitFields(*this, FieldWriter{j});
  return j;
}

std::string SaveData::ToJsonText() const { return ToJson().dump(); }

// The ranges are applied only after all fields are read, because some limits depend on other
// fields: BaseLife is bounded by Kyoka_Egg and crStage, so a BaseLife of 0 becomes 1 when crStage
// is 3 but stays 0 when crStage is 0.
SaveData SaveData::FromJson(const SaveJson& object) {
  SaveData r;
  VisitFields(r, FieldReader{object});
  r.HoldInRange();
  return r;
}

SaveData& SaveData::Instance() {
  Slot& s = TheSlot();
  if (!s.record) {
    SaveFile::ReadResult read = SaveFile::Read();
    s.report = read.report;
    // Without a readable record the game starts from the defaults; the report stored above still
    // tells what happened.
    s.record = std::make_unique<SaveData>(read.record ? FromJson(*read.record) : SaveData());
  }
  return *s.record;
}

// Calls Instance() first so that the report is filled even if nobody has asked for the record yet.
const SaveLoadReport& SaveData::LoadOutcome() {
  Instance();
  return TheSlot().report;
}

// References from Instance() dangle after this. The write notice is reset as well, so no outcome
// carries over.
void SaveData::ResetInstanceForTests() {
  TheSlot().record.reset();
  TheSlot().report = {};
  SaveWriteNotice::ResetForTests();
}

bool SaveData::MigrateToVersion(const std::string& appVersion) {
  // Compares for equality only, so any different version text counts, an older one too, as does
  // the "initversion" of a new record.
  if (localVersion == appVersion) return false;
  localVersion = appVersion;
  for (SobiData& sobi : SwordSobiList)
    if (sobi.sobiRank < 1) sobi.sobiRank = 1;
  return true;
}

// The outcome is recorded on success as well as on failure. After a failure the changes remain in
// memory, and the next Save() writes them along with the rest.
bool SaveData::Save() {
  const bool saved = SaveFile::Write(ToJsonText());
  SaveWriteNotice::Record(saved);
  return saved;
}
