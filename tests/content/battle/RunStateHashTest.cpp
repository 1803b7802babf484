// The state hash of replays and the golden run: every part of the run that it must tell apart
// moves it, and the shop's wall-clock moments, which a replay cannot repeat, do not.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "content/battle/RunStateHash.h"

namespace {

using nlohmann::ordered_json;

// Builds one object in the shape the hash reads: components is an object keyed by component name,
// which is why the edits below can index it by name, and children is an explicit empty array.
// Everything made here shares the position (1, 0, 2), so a test that needs another place edits it
// afterwards.
ordered_json Thing(const char* name, const char* tag, const char* component, ordered_json fields) {
  return {{"name", name},
          {"tag", tag},
          {"position", {1.0, 0.0, 2.0}},
          {"components", {{component, std::move(fields)}}},
          {"children", ordered_json::array()}};
}

// A small field: the run controller, the hero, a soldier and a block.
ordered_json World() {
  ordered_json gm = Thing("GameManager", "GameManager", "GameManager", {{"crState", 10}, {"crStage", 3}});
  // The order matters: the edits below reach the soldier as child 1 and the block as child 2.
  gm["children"] = {Thing("Player", "Player", "MyCharaController", {{"hp", 300}}),
                    Thing("Soldier1", "Soldier", "SoldierController", {{"soldierType", 1}, {"hp", 80}}),
                    Thing("Block1", "BuildObj", "BuildObjectController", {{"objType", 1}, {"hp", 100}})};
  return {{"objects", {gm}}};
}

// The part of the save the hash is tried on: values that belong to the player's progress, and two
// clock moments kept as strings of digits.
ordered_json Save() {
  return {{"EggPt", 120},
          {"ClearCntAtLevel", {1, 0, 0, 0, 0, 0}},
          {"SwordSobiList", {{{"SNum", 0}, {"sobiNo", 0}}}},
          {"LastDayOfDayFreeCrystal", "-8584918372854775808"},
          {"LastTimeOfCrystalWatchVideo", "-8584918372854775808"}};
}

TEST(RunStateHashTest, EveryPartOfTheRunMovesTheHashButTheShopsClockDoesNot) {
  using Edit = std::function<void(ordered_json & world, ordered_json & save)>;
  // The return type is spelled out as a reference; without it the lambda would return a copy and
  // the edits would never reach the world being hashed.
  auto soldier = [](ordered_json& w) -> ordered_json& { return w["objects"][0]["children"][1]; };
  auto block = [](ordered_json& w) -> ordered_json& { return w["objects"][0]["children"][2]; };
  // One small change each, so a failure names the exact part the hash overlooks. The soldier's
  // move is the finest, from 1.0 to 1.002, and sets how coarse any rounding of places may be; a
  // life changes by as little as 1, from 80 to 79.
  const std::pair<const char*, Edit> moving[] = {
      {"a soldier's life",
       [&](ordered_json& w, ordered_json&) { soldier(w)["components"]["SoldierController"]["hp"] = 79; }},
      {"a soldier's kind",
       [&](ordered_json& w, ordered_json&) { soldier(w)["components"]["SoldierController"]["soldierType"] = 2; }},
      {"a soldier's place", [&](ordered_json& w, ordered_json&) { soldier(w)["position"][0] = 1.002; }},
      {"a block's life",
       [&](ordered_json& w, ordered_json&) { block(w)["components"]["BuildObjectController"]["hp"] = 80; }},
      {"a block's kind",
       [&](ordered_json& w, ordered_json&) { block(w)["components"]["BuildObjectController"]["objType"] = 2; }},
      {"a block's place", [&](ordered_json& w, ordered_json&) { block(w)["position"][2] = 2.5; }},
      {"a block gone", [&](ordered_json& w, ordered_json&) { w["objects"][0]["children"].erase(2); }},
      {"the egg points", [](ordered_json&, ordered_json& s) { s["EggPt"] = 140; }},
      {"a clear", [](ordered_json&, ordered_json& s) { s["ClearCntAtLevel"][0] = 2; }},
      {"a new weapon",
       [](ordered_json&, ordered_json& s) {
         // Adds a second entry to the list and leaves the first as it was, so the hash has to take
         // in the whole list and not just its start.
         s["SwordSobiList"].push_back({{"SNum", 1}});
       }},
  };
  const std::string base = battlecontent::RunStateHash(World(), Save());
  for (const auto& [what, edit] : moving) {
    // Fresh copies for each edit, since changes piling up would let one that moves the hash hide a
    // later one that does not.
    ordered_json w = World(), s = Save();
    edit(w, s);
    EXPECT_NE(battlecontent::RunStateHash(w, s), base) << what;
  }
  ordered_json s = Save();
  // Both moments change together and nothing else does, so an equal hash shows that neither of
  // them is taken in.
  s["LastDayOfDayFreeCrystal"] = "-8584918000000000000";
  s["LastTimeOfCrystalWatchVideo"] = "-8584918000000000000";
  EXPECT_EQ(battlecontent::RunStateHash(World(), s), base) << "the shop's moments come from the device's clock";
}

}  // namespace
