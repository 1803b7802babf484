// The layer map: every #include of engine/, game/, content/ and app/ must follow one of the arrows
// listed below, outside headers that only the engine may use stay out of game and content, and no
// two folders reach each other round a loop. The README's folder table says the same in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Which folders each folder may include (besides itself). A folder is a top layer ("app") or a
// top layer and its first subfolder ("engine/core"). This table is the map.
using Arrows = std::map<std::string, std::set<std::string>>;
const Arrows kArrows = {
    // The engine, bottom up: nothing in it knows the game.
    {"engine/core", {}},
    {"engine/platform", {"engine/core"}},
    {"engine/automation", {"engine/core", "engine/platform"}},
    {"engine/physics", {"engine/core"}},
    {"engine/nav", {"engine/core", "engine/physics"}},
    {"engine/anim", {"engine/core"}},
    {"engine/tween", {"engine/core"}},
    {"engine/audio", {"engine/core", "engine/platform", "engine/automation"}},
    {"engine/ui", {"engine/core", "engine/platform", "engine/automation"}},
    {"engine/render", {"engine/core", "engine/platform", "engine/ui"}},
    {"engine/devtools", {"engine/core", "engine/platform", "engine/automation", "engine/ui", "engine/render"}},
    {"engine/backend",
     {"engine/core", "engine/platform", "engine/ui", "engine/render", "engine/audio", "engine/devtools"}},
    // The game: rules and audio at the bottom, the battle's subsystems above them, training on top.
    {"game/rules", {"engine/*"}},
    {"game/audio", {"engine/*"}},
    {"game/battle", {"engine/*", "game/rules", "game/audio", "battle"}},
    {"game/player", {"engine/*", "game/rules", "game/audio", "battle"}},
    {"game/enemies", {"engine/*", "game/rules", "game/audio", "battle"}},
    {"game/defences", {"engine/*", "game/rules", "game/audio", "battle"}},
    {"game/ui", {"engine/*", "game/rules", "game/audio", "battle"}},
    {"game/frontend", {"engine/*", "game/rules", "game/audio", "battle"}},
    {"game/training", {"engine/*", "game/rules", "game/audio", "game/player", "game/ui"}},
    // Content: the painter, plates and widgets at the bottom, then the models (parts, rigs, swords,
    // the field), the scenes' pieces above them and the battle scene on top.
    {"content/ui", {"engine/*", "game/*"}},
    {"content/combat", {"engine/*", "game/*", "content/ui"}},
    {"content/defences", {"engine/*", "game/*", "content/ui", "content/combat"}},
    {"content/frontend", {"engine/*", "game/*", "content/ui", "content/combat"}},
    {"content/training", {"engine/*", "game/*", "content/ui", "content/combat", "content/frontend"}},
    {"content/battle",
     {"engine/*", "game/*", "content/ui", "content/combat", "content/defences", "content/frontend",
      "content/training"}},
    {"content/showcase", {"engine/*", "content/ui"}},
    {"app", {"engine/*", "game/*", "content/*"}},
};

// The battle's subsystems call one another through the GameManager and the objects of the field
// (an enemy hits a block, a block tells the GameManager, the GameManager moves the HUD): they are
// one knot, allowed to include each other and counted as one folder when loops are looked for.
const std::set<std::string> kBattleKnot = {"game/battle",   "game/player", "game/enemies",
                                           "game/defences", "game/ui",     "game/frontend"};

// Headers of the libraries behind the engine: game and content reach them only through it.
const std::regex kEngineOnlyHeader(
    R"(^(SDL|GL/|GLES|EGL/|KHR/|bt[A-Z]|Bullet|LinearMath/|Recast|Detour|recastnavigation/))");

struct Include {
  std::string file;  // path from the source root, "game/ui/Hud.cpp"
  int line = 0;
  std::string target;  // the path as written, "engine/core/World.h" or "SDL.h"
  bool angled = false;
};

std::string FolderOf(const std::string& path) {
  const auto first = path.find('/');
  if (first == std::string::npos) return path;
  const std::string top = path.substr(0, first);
  if (top == "app") return top;
  const auto second = path.find('/', first + 1);
  return second == std::string::npos ? top : path.substr(0, second);
}

bool IsLayer(const std::string& top) { return top == "engine" || top == "game" || top == "content" || top == "app"; }

bool Allowed(const Arrows& arrows, const std::string& from, const std::string& to) {
  if (from == to) return true;
  const auto it = arrows.find(from);
  if (it == arrows.end()) return false;
  for (const auto& arrow : it->second) {
    if (arrow == to) return true;
    if (arrow == "battle" && kBattleKnot.count(to)) return true;
    if (arrow.size() > 2 && arrow.ends_with("/*") && to.starts_with(arrow.substr(0, arrow.size() - 1))) return true;
  }
  return false;
}

// What is wrong with a set of includes, one line per fault; empty when the map holds.
std::vector<std::string> Check(const std::vector<Include>& includes, const Arrows& arrows = kArrows) {
  std::vector<std::string> faults;
  std::map<std::string, std::set<std::string>> graph;
  for (const auto& inc : includes) {
    const std::string from = FolderOf(inc.file);
    const std::string where = inc.file + ":" + std::to_string(inc.line) + ": ";
    if (!arrows.count(from)) {
      faults.push_back(where + "folder " + from + " is not on the layer map");
      continue;
    }
    const std::string top = from.substr(0, from.find('/'));
    if ((top == "game" || top == "content") && std::regex_search(inc.target, kEngineOnlyHeader)) {
      faults.push_back(where + from + " includes " + inc.target + ", which only the engine may use");
      continue;
    }
    if (inc.angled) continue;
    const std::string targetTop = inc.target.substr(0, inc.target.find('/'));
    if (!IsLayer(targetTop)) continue;
    const std::string to = FolderOf(inc.target);
    if (!Allowed(arrows, from, to)) {
      faults.push_back(where + from + " includes " + inc.target + ": " + from + " may not include " + to);
      continue;
    }
    auto node = [](const std::string& f) { return kBattleKnot.count(f) ? std::string("game/<battle>") : f; };
    if (node(from) != node(to)) graph[node(from)].insert(node(to));
  }
  // A loop between folders, even along allowed arrows, means two layers are really one.
  std::map<std::string, int> state;  // 1 on the path being walked, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> walk = [&](const std::string& n) {
    state[n] = 1;
    path.push_back(n);
    for (const auto& next : graph[n]) {
      if (state[next] == 1) {
        std::string loop;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) loop += *it + " -> ";
        faults.push_back("folders include each other in a loop: " + loop + next);
      } else if (state[next] == 0) {
        walk(next);
      }
    }
    path.pop_back();
    state[n] = 2;
  };
  for (const auto& [n, _] : graph)
    if (state[n] == 0) walk(n);
  return faults;
}

std::vector<Include> ReadTree(const std::filesystem::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  for (const char* top : {"engine", "game", "content", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::string text;
      int line = 0;
      while (std::getline(in, text)) {
        ++line;
        std::smatch m;
        if (std::regex_search(text, m, kInclude))
          out.push_back({std::filesystem::relative(entry.path(), root).generic_string(), line, m[2], m[1] == "<"});
      }
    }
  }
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(LayerMapTest, TheSourceTreeFollowsTheMap) {
  const auto includes = ReadTree(TOVRIK_SOURCE_DIR);
  ASSERT_GT(includes.size(), 1000u) << "the source tree was not found at " << TOVRIK_SOURCE_DIR;
  const auto faults = Check(includes);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The checker itself, on small made-up trees: each case must be caught (or pass) for its reason.
TEST(LayerMapTest, TheCheckerCatchesEveryKindOfFault) {
  struct Case {
    const char* what;
    std::vector<Include> includes;
    const char* fault;  // a piece of the expected fault, or "" when the tree is fine
  };
  const std::vector<Case> cases = {
      {"down the layers", {{"game/ui/Hud.cpp", 3, "engine/ui/Text.h"}, {"content/ui/A.cpp", 4, "game/ui/Hud.h"}}, ""},
      {"inside the battle's knot",
       {{"game/player/P.cpp", 1, "game/enemies/E.h"}, {"game/enemies/E.cpp", 1, "game/player/P.h"}},
       ""},
      {"the standard library", {{"game/rules/R.cpp", 1, "vector", true}}, ""},
      {"engine up to the game",
       {{"engine/core/World.cpp", 7, "game/battle/GameManager.h"}},
       "engine/core may not include game/battle"},
      {"game up to content", {{"game/ui/Hud.cpp", 2, "content/ui/Layout.h"}}, "game/ui may not include content/ui"},
      {"content up to the app", {{"content/battle/S.cpp", 2, "app/Options.h"}}, "content/battle may not include app"},
      {"engine folder upwards",
       {{"engine/core/World.cpp", 5, "engine/render/Renderer.h"}},
       "engine/core may not include engine/render"},
      {"SDL in the game", {{"game/player/P.cpp", 9, "SDL.h", true}}, "only the engine may use"},
      {"Bullet in content", {{"content/combat/C.cpp", 9, "btBulletDynamicsCommon.h", true}}, "only the engine may use"},
      {"Detour in the game",
       {{"game/enemies/E.cpp", 9, "recastnavigation/DetourCrowd.h", true}},
       "only the engine may use"},
      {"GLES in content", {{"content/ui/K.cpp", 9, "GLES3/gl3.h", true}}, "only the engine may use"},
      {"SDL in the engine", {{"engine/platform/Input.cpp", 9, "SDL.h", true}}, ""},
      {"a folder off the map", {{"game/newthing/N.cpp", 1, "engine/core/World.h"}}, "not on the layer map"},
      {"a loop between two engine folders",
       {{"engine/platform/P.cpp", 1, "engine/automation/Commands.h"},
        {"engine/automation/C.cpp", 1, "engine/platform/Paths.h"}},
       "engine/platform may not include engine/automation"},
  };
  for (const auto& c : cases) {
    const auto faults = Check(c.includes);
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(faults.empty()) << c.what << ":\n" << Joined(faults);
    } else {
      EXPECT_NE(Joined(faults).find(c.fault), std::string::npos) << c.what << ": got\n" << Joined(faults);
    }
  }
}

// A map whose own arrows go round a loop is caught when the tree follows them.
TEST(LayerMapTest, ALoopInTheMapIsAFault) {
  const Arrows looped = {
      {"engine/core", {"engine/ui"}}, {"engine/ui", {"engine/render"}}, {"engine/render", {"engine/core"}}};
  const auto faults = Check({{"engine/core/A.cpp", 1, "engine/ui/B.h"},
                             {"engine/ui/B.cpp", 1, "engine/render/C.h"},
                             {"engine/render/C.cpp", 1, "engine/core/A.h"}},
                            looped);
  EXPECT_NE(Joined(faults).find("in a loop: engine/core -> engine/ui -> engine/render -> engine/core"),
            std::string::npos)
      << Joined(faults);
  EXPECT_TRUE(
      Check({{"engine/core/A.cpp", 1, "engine/ui/B.h"}, {"engine/ui/B.cpp", 1, "engine/render/C.h"}}, looped).empty());
}

}  // namespace
