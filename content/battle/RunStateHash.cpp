/*
 * Boils a world dump and a save record down to lines of text and hashes that text, so two runs
 * match when the picked fields agree. WorldStateHash takes both dumps from the live world and
 * passes them to RunStateHash, which hashes what RunStateSummary writes. Objects are written in
 * the order of the dump, so that order is part of the result. When two hashes differ, comparing
 * the two summaries shows which field moved.
 */
#include "content/battle/RunStateHash.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/automation/Commands.h"
#include "engine/automation/ScriptRunner.h"

namespace battlecontent {

using nlohmann::ordered_json;

namespace {

// Millimetres of a dumped position.
std::string Place(const ordered_json& p) {
  // Rounding to whole numbers hides drift under half a millimetre, and a tiny negative prints as 0
  // rather than -0: 1.2344 gives 1234.
  return fmt::format("{},{},{}", std::lround(p[0].get<double>() * 1000), std::lround(p[1].get<double>() * 1000),
                     std::lround(p[2].get<double>() * 1000));
}

// What of a fighter, a soldier or a placed block is part of the run's state.
struct Kept {
  const char* tag;
  const char* component;
  std::initializer_list<const char*> fields;
};
// Rows and fields are written in this order, so reordering them changes the hash.
const Kept kKept[] = {
    {"Enemy", "EnemyController", {"hp"}},
    {"Player", "MyCharaController", {"hp"}},
    {"Soldier", "SoldierController", {"soldierType", "hp"}},
    {"BuildObj", "BuildObjectController", {"objType", "hp"}},
};

// Set from the device's clock, not by the run.
const char* const kWallClockFields[] = {"LastDayOfDayFreeCrystal", "LastTimeOfCrystalWatchVideo"};

}  // namespace

std::string RunStateSummary(const ordered_json& world, const ordered_json& save) {
  std::ostringstream out;
  const ordered_json none;
  // A std::function, so that the lambda can call itself for the children.
  std::function<void(const ordered_json&)> walk = [&](const ordered_json& o) {
    const auto& comps = o.contains("components") ? o["components"] : none;
    if (comps.contains("GameManager")) {
      const ordered_json& gm = comps["GameManager"];
      // A missing field is written as null instead of being skipped.
      for (const char* k : {"crState", "crStage", "enemyCnter", "crEnemyCnt", "killEnemyCnt", "crMtEnergy", "baseLife"})
        out << k << "=" << gm.value(k, ordered_json()).dump() << " ";
      out << "\n";
    }
    const std::string tag = o.value("tag", "");
    for (const Kept& k : kKept) {
      if (tag != k.tag || !o.contains("position")) continue;
      out << tag << " " << o.value("name", "") << " at " << Place(o["position"]);
      if (comps.contains(k.component))
        for (const char* f : k.fields) out << " " << f << "=" << comps[k.component].value(f, ordered_json()).dump();
      out << "\n";
    }
    if (o.contains("children"))
      for (const ordered_json& c : o["children"]) walk(c);
  };
  if (world.contains("objects"))
    for (const ordered_json& o : world["objects"]) walk(o);
  if (save.is_object()) {
    // The caller's record is const, so the clock fields are erased from a copy.
    ordered_json kept = save;
    for (const char* f : kWallClockFields) kept.erase(f);
    out << "save " << kept.dump() << "\n";
  }
  return out.str();
}

std::string RunStateHash(const ordered_json& world, const ordered_json& save) {
  uint64_t h = 1469598103934665603ull;
  // Unsigned bytes keep characters above 127 from being sign-extended into the high bits.
  for (unsigned char c : RunStateSummary(world, save)) h = (h ^ c) * 1099511628211ull;
  return fmt::format("{:016x}", h);
}

std::string WorldStateHash(engine::World& world) {
  const engine::automation::DumpProvider* save = engine::automation::FindDumpProvider("save");
  // Without a save provider the record is null, and the summary then has no save line.
  return RunStateHash(engine::automation::DumpWorld(world), save ? (*save)(world) : ordered_json());
}

}  // namespace battlecontent
