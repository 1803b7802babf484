// What the command line asked of a run.
#pragma once

#include <optional>
#include <string>

struct Options {
  bool headless = false;
  bool offscreen = false;
  std::string scene = "SampleScene";
  std::string dataDir;
  std::string assets;
  std::optional<unsigned> seed;
  float fixedDt = 1.0f / 60.0f;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string script;
  std::string screenshot;
  int width = 1280;
  int height = 720;
  float notch = 0.0f;
  std::string record;
  std::string replay;
  std::string scriptText;  // a replay's script
  bool debug = false;
  bool stats = false;
  bool autoplay = false;
  int level = 1;
  int maxDay = 0;
  int campaign = 0;  // runs to play from a fresh save
  bool checkInvariants = false;
};
