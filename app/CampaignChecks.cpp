/*
 * Compares a save record from before a run or a training visit with one from after it, and words
 * the first difference the rules do not explain. CheckRun and CheckTraining gather the results of
 * the small checks in the unnamed namespace; an empty text means a check passed, and the order of
 * the checks decides which complaint is reported. A training visit is judged by replaying its log
 * of fusions on the old list, a run by its outcome. CheckLevelsOpen looks at the buttons on the
 * screen instead, and a script command alters the live record to provoke these complaints.
 */
#include "app/CampaignChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "app/Touches.h"
#include "engine/automation/Commands.h"
#include "game/rules/CO.h"
#include "game/rules/MasterDataRepository.h"

namespace autoplay {

namespace {

using Levels = std::array<int, 9>;

// The result points into `list`, so it is good only until that list changes; null when no piece
// has the number.
const SobiData* Piece(const std::vector<SobiData>& list, int sNum) {
  for (const SobiData& p : list)
    if (p.SNum == sNum) return &p;
  return nullptr;
}

std::string Describe(const SobiData& p) {
  return fmt::format("SNum {} (rank {}, model {}, attack {}, defence {})", p.SNum, p.sobiRank, p.sobiNo, p.Atk, p.Def);
}

// Both 0 and MATERIAL_MAX itself are allowed. The empty text stands for a value in range.
std::string MaterialRange(const char* name, int value) {
  if (value >= 0 && value <= Const::CO::MATERIAL_MAX) return {};
  return fmt::format("material-rules: {} is {}, outside 0 to {}", name, value, Const::CO::MATERIAL_MAX);
}

// Nothing of the other kind of visit may change: a run leaves enhancements, hero and equipped
// piece alone; the training grounds leave the clears and the egg points alone.
std::string RunKeeps(const SaveData& before, const SaveData& after) {
  if (KyokaLevels(before) != KyokaLevels(after))
    return "records: the enhancement levels changed during a run, where nothing buys them";
  if (before.CrCharaNo != after.CrCharaNo)
    return fmt::format("records: the hero changed from {} to {} during a run", before.CrCharaNo, after.CrCharaNo);
  // Compares serial numbers, so this notices another piece being equipped; a change to the piece
  // itself is for RunEquipment to find.
  if (before.CrSobiSNum != after.CrSobiSNum)
    return fmt::format("records: the equipped piece changed from SNum {} to {} during a run", before.CrSobiSNum,
                       after.CrSobiSNum);
  return {};
}

// Demands the same piece at the same place for the whole old list, then looks at the added tail.
// With 3 pieces before and 5 after, places 0 to 2 must be equal and places 3 and 4 count as new.
std::string RunEquipment(const SaveData& before, const SaveData& after) {
  const auto& was = before.SwordSobiList;
  const auto& is = after.SwordSobiList;
  // A run only adds pieces, at the end of the list, and never beyond the most one may hold.
  for (size_t i = 0; i < was.size(); ++i) {
    // The size is tested first, because a shorter new list has no place i to compare.
    if (i >= is.size() || !(was[i] == is[i])) {
      // The serial number tells a changed piece from a lost one. It chooses the wording; the check
      // has failed either way.
      const SobiData* now = Piece(is, was[i].SNum);
      return now ? fmt::format("equipment-kept: {} became {} during a run", Describe(was[i]), Describe(*now))
                 : fmt::format("equipment-kept: {} was lost during a run", Describe(was[i]));
    }
  }
  if (is.size() > static_cast<size_t>(Const::CO::MAX_SOBI_CNT))
    return fmt::format("equipment-kept: {} pieces are held, more than {}", is.size(), Const::CO::MAX_SOBI_CNT);
  // The old places are known to match by now, so the search starts at the new ones. Each is
  // compared with everything before it, other new pieces included.
  for (size_t i = was.size(); i < is.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (is[j].SNum == is[i].SNum)
        return fmt::format("equipment-kept: the new piece {} has the serial number of another", Describe(is[i]));
  return {};
}

// Enhancement material may grow in a run however it ends, but egg points may move at a clear
// alone. The reward is therefore checked from the amounts noted just before it was paid.
std::string RunMaterials(const SaveData& before, const SaveData& after, const RunOutcome& run) {
  for (const auto& [name, value] : {std::pair<const char*, int>{"MtKyoka", after.MtKyoka}, {"EggPt", after.EggPt}})
    if (std::string e = MaterialRange(name, value); !e.empty()) return e;
  if (after.MtKyoka < before.MtKyoka)
    return fmt::format("material-rules: enhancement material fell from {} to {} during a run", before.MtKyoka,
                       after.MtKyoka);
  // A game over and a stopped run share this path: the egg points must be exactly what they were,
  // while a rise in enhancement material is accepted.
  if (run.result != "clear") {
    if (after.EggPt != before.EggPt)
      return fmt::format("material-rules: egg points went from {} to {} in a run that was not cleared", before.EggPt,
                         after.EggPt);
    return {};
  }
  // Egg points come from nothing but the clear's reward.
  if (run.eggPtBeforeReward != before.EggPt)
    return fmt::format("material-rules: egg points went from {} to {} before the clear paid them", before.EggPt,
                       run.eggPtBeforeReward);
  // The sum is capped as the held amount is. With 120 egg points and a reward of 30 the record
  // must show 150, or MATERIAL_MAX if that is lower.
  const int egg = std::min(Const::CO::MATERIAL_MAX, run.eggPtBeforeReward + run.rewardEggPt);
  if (after.EggPt != egg)
    return fmt::format("material-rules: the clear showed {} egg points on {} but {} are held", run.rewardEggPt,
                       run.eggPtBeforeReward, after.EggPt);
  // Counts from the amount noted before the reward, not from `before`, since the run itself may
  // have added material by then.
  const int mt = std::min(Const::CO::MATERIAL_MAX, run.mtKyokaBeforeReward + run.rewardMtKyoka);
  if (after.MtKyoka != mt)
    return fmt::format("material-rules: the clear showed {} enhancement material on {} but {} are held",
                       run.rewardMtKyoka, run.mtKyokaBeforeReward, after.MtKyoka);
  return {};
}

// Levels count from 1 and the arrays from 0, so run.level must lie within 1 to kLevelCount:
// run.level - 1 is used as an index.
std::string RunRecords(const SaveData& before, const SaveData& after, const RunOutcome& run) {
  const bool clear = run.result == "clear";
  for (int i = 0; i < SaveData::kLevelCount; ++i) {
    // A clear at level 2 must add one at index 1 and leave the other counts alone; without a clear
    // no count may move.
    const int expected = before.ClearCntAtLevel[i] + (clear && i == run.level - 1 ? 1 : 0);
    if (after.ClearCntAtLevel[i] != expected)
      return fmt::format("records: level {} has {} clears after a run ending in {} at level {}, not {}", i + 1,
                         after.ClearCntAtLevel[i], run.result, run.level, expected);
    // A best day never falls, and it may rise at the level just played but at no other.
    if (after.MaxPassDayAtLevel[i] < before.MaxPassDayAtLevel[i] ||
        (i != run.level - 1 && after.MaxPassDayAtLevel[i] != before.MaxPassDayAtLevel[i]))
      return fmt::format("records: level {}'s best day went from {} to {} in a run at level {}", i + 1,
                         before.MaxPassDayAtLevel[i], after.MaxPassDayAtLevel[i], run.level);
  }
  if (after.CelarCntAll != before.CelarCntAll + (clear ? 1 : 0))
    return fmt::format("records: {} clears in all after {} and a run ending in {}", after.CelarCntAll,
                       before.CelarCntAll, run.result);
  // The days passed are the best day's witness; the end of day 10 is the clear, not a best day.
  const int passed = std::min(clear ? 10 : run.result == "stopped" ? run.day : run.day - 1, 9);
  // A game over on day 4 has passed day 3, a run stopped on day 4 has passed day 4, and a clear
  // counts as day 9. An earlier run may have done better, so a higher best day is accepted.
  if (after.MaxPassDayAtLevel[run.level - 1] < passed)
    return fmt::format("records: level {} passed day {}, but its best day is {}", run.level, passed,
                       after.MaxPassDayAtLevel[run.level - 1]);
  if (after.crStage != 0)
    return fmt::format("records: the run is over but the save holds day {} to resume", after.crStage);
  // Skipped when no hero was seen in battle, which is marked by -1.
  if (run.heroPlayed >= 0 && run.heroPlayed != before.CrCharaNo)
    return fmt::format("records: the battle played hero {} but the save chose hero {}", run.heroPlayed,
                       before.CrCharaNo);
  return {};
}

// Replays the logged fusions in order on a copy of the old list: the material is taken out and the
// result overwrites the base at its place. With pieces A, B, C, fusing A with B must leave the new
// A, then C. The list after training must equal this copy place by place, so any change the log
// does not explain is found.
std::string TrainingEquipment(const SaveData& before, const SaveData& after, const TrainingLog& log) {
  std::vector<SobiData> expected = before.SwordSobiList;
  for (const Fusion& f : log.fusions) {
    auto material = std::find_if(expected.begin(), expected.end(), [&](const SobiData& p) { return p == f.material; });
    if (material == expected.end())
      return fmt::format("equipment-kept: the fusion's material {} was not held as it was", Describe(f.material));
    expected.erase(material);
    // Searched after the material is erased, because erasing shifts the later places and would
    // leave an earlier iterator invalid. It also means that one piece cannot serve as both
    // material and base.
    auto base = std::find_if(expected.begin(), expected.end(), [&](const SobiData& p) { return p == f.base; });
    if (base == expected.end())
      return fmt::format("equipment-kept: the fusion's base {} was not held as it was", Describe(f.base));
    const SobiData& r = f.result;
    const int atkGain = r.Atk - f.base.Atk, defGain = r.Def - f.base.Def;
    // A fusion keeps serial number, model and effect type, needs two pieces of equal rank and
    // raises that rank by one. Attack and defence each gain 10 to 50, ends included: an attack of
    // 100 may become 110 or 150, but not 109 or 151.
    if (r.SNum != f.base.SNum || r.sobiNo != f.base.sobiNo || r.sobiRank != f.base.sobiRank + 1 ||
        f.material.sobiRank != f.base.sobiRank || atkGain < 10 || atkGain > 50 || defGain < 10 || defGain > 50 ||
        r.EffectType != f.base.EffectType)
      return fmt::format("equipment-kept: fusing {} with {} gave {}", Describe(f.base), Describe(f.material),
                         Describe(r));
    // Effect values may stay or rise; a single lower one fails the check.
    for (size_t i = 0; i < r.EffectValue.size(); ++i)
      if (r.EffectValue[i] < f.base.EffectValue[i])
        return fmt::format("equipment-kept: fusing {} lowered its effect {} from {} to {}", Describe(f.base), i,
                           f.base.EffectValue[i], r.EffectValue[i]);
    *base = r;
  }
  if (expected.size() != after.SwordSobiList.size())
    return fmt::format("equipment-kept: {} pieces are held after training, {} were expected from {} fusions",
                       after.SwordSobiList.size(), expected.size(), log.fusions.size());
  // The sizes are equal here, so one index serves both lists. Order counts as well: the same
  // pieces in other places are reported.
  for (size_t i = 0; i < expected.size(); ++i)
    if (!(expected[i] == after.SwordSobiList[i]))
      return fmt::format("equipment-kept: place {} holds {} where {} was expected", i, Describe(after.SwordSobiList[i]),
                         Describe(expected[i]));
  if (!EquippedPiece(after)) return fmt::format("equipment-kept: the equipped SNum {} is not held", after.CrSobiSNum);
  return {};
}

// Works out what was spent from the levels gained, so no log of purchases is needed.
std::string TrainingMaterials(const SaveData& before, const SaveData& after) {
  const Levels was = KyokaLevels(before), is = KyokaLevels(after);
  int spent = 0;
  for (size_t k = 0; k < was.size(); ++k) {
    if (is[k] < was[k] || is[k] > Const::CO::KYOKA_LV_MAX)
      return fmt::format("material-rules: enhancement {} went from level {} to {}", k, was[k], is[k]);
    // Each level gained is priced on its own. Going from level 2 to 4 adds the price at 2 and the
    // price at 3.
    for (int level = was[k]; level < is[k]; ++level) spent += KyokaPrice(level);
  }
  if (after.MtKyoka != before.MtKyoka - spent)
    return fmt::format(
        "material-rules: the enhancements bought cost {} of {} enhancement material, but {} are left (not {})", spent,
        before.MtKyoka, after.MtKyoka, before.MtKyoka - spent);
  if (after.EggPt != before.EggPt)
    return fmt::format("material-rules: egg points went from {} to {} in the training grounds", before.EggPt,
                       after.EggPt);
  if (after.ClearCntAtLevel != before.ClearCntAtLevel || after.CelarCntAll != before.CelarCntAll)
    return "records: the clears changed in the training grounds";
  return {};
}

std::string TrainingHeroes(const SaveData& before, const SaveData& after) {
  // The rank comes from the record after training. The egg points must not change there, as
  // TrainingMaterials checks, so it is also the rank the visit began with.
  const int rank = Const::CO::GetEggRankForEggPt(after.EggPt);
  const MasterDataRepository& master = MasterDataRepository::Load();
  for (int h = 0; h < SaveData::kHeroCount; ++h) {
    if (before.HeroList[h] == 1 && after.HeroList[h] != 1) return fmt::format("records: hero {} was locked again", h);
    // A hero without a row in the master data has no rank to compare, so for it this second test
    // is passed over.
    const MstHeroEntity* row = master.GetMstHero(h);
    if (row && rank >= row->needEggRank && after.HeroList[h] != 1)
      return fmt::format("records: hero {} needs egg rank {} and the rank is {}, yet it is locked", h, row->needEggRank,
                         rank);
  }
  // The range is tested before the list is read, since CrCharaNo is used as its index.
  if (after.CrCharaNo < 0 || after.CrCharaNo >= SaveData::kHeroCount || after.HeroList[after.CrCharaNo] != 1)
    return fmt::format("records: the chosen hero {} is not open", after.CrCharaNo);
  return {};
}

}  // namespace

// The place in this array is the enhancement's number wherever the trainer handles a `kind`, so a
// change of order here must be matched there.
std::array<int, 9> KyokaLevels(const SaveData& s) {
  return {s.Kyoka_Hp,  s.Kyoka_Atk,    s.Kyoka_Def,      s.Kyoka_AtkSp,    s.Kyoka_Heal,
          s.Kyoka_Egg, s.Kyoka_Shigen, s.Kyoka_KenheiLv, s.Kyoka_YumiheiLv};
}

const SobiData* EquippedPiece(const SaveData& save) { return Piece(save.SwordSobiList, save.CrSobiSNum); }

// The row numbered level + 1 holds the price of leaving `level`: the step from 0 to 1 is read from
// row 1.
int KyokaPrice(int level) {
  const MstKyokasozairyo* row = MasterDataRepository::Load().GetMstKyokasozairyo(level + 1);
  return row ? row->need : -1;
}

// The first three checks all run before the loop looks at a result, so each must cope with a
// record that another one rejects. RunKeeps runs last, once they have passed.
std::string CheckRun(const SaveData& before, const SaveData& after, const RunOutcome& run) {
  for (const std::string& e :
       {RunEquipment(before, after), RunMaterials(before, after, run), RunRecords(before, after, run)})
    if (!e.empty()) return e;
  return RunKeeps(before, after);
}

// As in CheckRun, all the checks run before the first complaint is picked. `log` must cover the
// whole visit, as an unlogged fusion shows up as a lost or changed piece.
std::string CheckTraining(const SaveData& before, const SaveData& after, const TrainingLog& log) {
  for (const std::string& e :
       {TrainingEquipment(before, after, log), TrainingMaterials(before, after), TrainingHeroes(before, after)})
    if (!e.empty()) return e;
  return {};
}

std::string CheckLevelsOpen(engine::World& world, const SaveData& save) {
  for (int level = 1; level <= SaveData::kLevelCount; ++level) {
    const int i = level - 1;
    // A level opens once the one below it has been cleared, and stays open once cleared itself.
    const bool open = level == 1 || save.ClearCntAtLevel[i - 1] > 0 || save.ClearCntAtLevel[i] > 0;
    // Reads the live screen, so the level select must be up and taking taps; elsewhere an open
    // level would look closed. With clears 1 0 0, levels 1 and 2 must be pressable and level 3
    // not.
    const bool pressable = Touches::CanTap(world, "LevelSelectUICanvas/Panel/LevelBtn" + std::to_string(level));
    if (open != pressable)
      return fmt::format("levels-open: level {} {} be pressed, but the clears ({}) say it is {}", level,
                         pressable ? "can" : "cannot", fmt::join(save.ClearCntAtLevel, " "), open ? "open" : "closed");
  }
  return {};
}

namespace {

// `break-campaign equipment|material|records`: changes the save as no rule does, so that a test
// can see the campaign stop on the check that notices.
engine::automation::CommandStatus BreakCampaign(engine::automation::CommandContext& c) {
  constexpr const char* kUsage = "usage: break-campaign equipment|material|records";
  if (c.args.size() != 1) throw engine::automation::ScriptError(kUsage);
  // The live record itself is changed, not a copy. Unknown or missing arguments are refused before
  // anything is touched.
  SaveData& save = SaveData::Instance();
  if (c.args[0] == "equipment") {
    if (save.SwordSobiList.empty()) throw engine::automation::ScriptError("break-campaign: no equipment is held");
    save.SwordSobiList.front().Atk += 5;
  } else if (c.args[0] == "material") {
    save.EggPt += 7;
  } else if (c.args[0] == "records") {
    // Raises the last level's count and leaves the total alone, a step that no clear makes.
    save.ClearCntAtLevel.back() += 1;
  } else {
    throw engine::automation::ScriptError(kUsage);
  }
  if (!save.Save()) throw engine::automation::ScriptError("break-campaign: the save file cannot be written");
  return engine::automation::CommandStatus::Done;
}

}  // namespace

ENGINE_SCRIPT_COMMAND("break-campaign", BreakCampaign);

}  // namespace autoplay
