/*
 * Boils a world dump down to the few values that decide a run and hashes them, so that two runs
 * can be compared by one short string. WorldStateHash dumps the live world, RunStateHash hashes
 * the text that RunStateSummary collects by walking the object tree. Objects are written in dump
 * order, parents before children, so a changed order changes the hash too.
 */
#include "content/battle/RunStateHash.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/automation/ScriptRunner.h"

namespace battlecontent {

using nlohmann::ordered_json;

std::string RunStateSummary(const ordered_json& dump) {
  std::ostringstream out;
  const ordered_json none;
  std::function<void(const ordered_json&)> walk = [&](const ordered_json& o) {
    const auto& comps = o.contains("components") ? o["components"] : none;
    if (comps.contains("GameManager")) {
      const ordered_json& gm = comps["GameManager"];
      // A field the dump lacks is written as null, which keeps the line's layout the same.
      for (const char* k : {"crState", "crStage", "enemyCnter", "crEnemyCnt", "killEnemyCnt", "crMtEnergy", "baseLife"})
        out << k << "=" << gm.value(k, ordered_json()).dump() << " ";
      out << "\n";
    }
    const std::string tag = o.value("tag", "");
    if ((tag == "Enemy" || tag == "Player") && o.contains("position")) {
      // Rounding to thousandths hides tiny float differences: 1.2341 and 1.2344 both give 1234.
      const auto& p = o["position"];
      out << tag << " " << o.value("name", "") << " at " << std::lround(p[0].get<double>() * 1000) << ","
          << std::lround(p[1].get<double>() * 1000) << "," << std::lround(p[2].get<double>() * 1000);
      for (const char* c : {"EnemyController", "MyCharaController"})
        if (comps.contains(c)) out << " hp=" << comps[c].value("hp", ordered_json()).dump();
      out << "\n";
    }
    if (o.contains("children"))
      for (const ordered_json& c : o["children"]) walk(c);
  };
  if (dump.contains("objects"))
    for (const ordered_json& o : dump["objects"]) walk(o);
  return out.str();
}

std::string RunStateHash(const ordered_json& dump) {
  uint64_t h = 1469598103934665603ull;
  // The bytes are read as unsigned, so that non-ASCII names do not sign-extend into the high bits;
  // the product wraps at 64 bits.
  for (unsigned char c : RunStateSummary(dump)) h = (h ^ c) * 1099511628211ull;
  return fmt::format("{:016x}", h);
}

std::string WorldStateHash(engine::World& world) { return RunStateHash(engine::automation::DumpWorld(world)); }

}  // namespace battlecontent
