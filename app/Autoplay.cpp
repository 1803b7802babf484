#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/AutoplayParts.h"
#include "content/battle/RunStateHash.h"
#include "engine/automation/Commands.h"
#include "game/player/MyCharaController.h"

namespace autoplay {

using namespace detail;

void Autoplayer::Start(int level, int maxDay) {
  static_cast<PlayState&>(*this) = PlayState();
  active_ = true;
  level_ = std::clamp(level, 1, 6);
  maxDay_ = maxDay;
}

void Autoplayer::Stop(engine::World& world) {
  // Hands the sticks and the fingers back as they were.
  touches_.LiftPending();
  SetSticks(world, Vec2(0.0f), 0.0f);
  HoldShield(world, false);
  active_ = false;
}

void Autoplayer::Finish(const std::string& result) {
  finished_ = true;
  active_ = false;
  result_ = result;
}

bool Autoplayer::Frontend(engine::World& world) {
  for (const std::string& path : {std::string("OpeningUICanvas"), std::string("MenuUI/SafeArea/StartBtn"),
                                  "LevelSelectUICanvas/Panel/LevelBtn" + std::to_string(level_)})
    if (TryTap(world, path)) return true;
  return false;
}

// The screens over the battle: each asks for one answer. True while one is up.
bool Autoplayer::Dialogs(engine::World& world, GameManager& gm) {
  if (Shown(world, "GameClearUI")) {
    if (TryTap(world, "GameClearUI/RewardPanel/GetBtn") || now_ - shownSince_ > 30.0) {
      pendingResult_ = "clear";
      finishTime_ = now_ + 0.5;
    }
    return true;
  }
  if (Shown(world, "GameEndUI")) {
    if (gameEndSince_ < 0) gameEndSince_ = now_;
    // A continue for crystals is a revival on offer; without one the run is over. The second
    // button continues for nothing as often as it is pressed: taking it, no run would ever end.
    if (TryTap(world, "GameEndUI/SafeArea/Panel/UseCrystalBtn")) {
      gameEndSince_ = -1;
    } else if (now_ - gameEndSince_ > 3.0) {
      pendingResult_ = "game over";
      finishTime_ = now_ + 0.2;
    }
    return true;
  }
  gameEndSince_ = -1;
  if (Shown(world, "HihouGetDialog")) {
    // The first treasure offered, then the button that takes it.
    if (!hihouPicked_) {
      if (TryTap(world, "HihouGetDialog/SafeArea/Panel/HihouBtn0")) hihouPicked_ = true;
    } else if (TryTap(world, "HihouGetDialog/SafeArea/Panel/GetBtn")) {
      hihouPicked_ = false;
    }
    return true;
  }
  hihouPicked_ = false;
  // Videos load in real time, which a repeatable run cannot wait for: their offers are closed.
  // (Those dialogs fade in and out: one is up while its close button can be pressed.)
  for (const char* dialog : {"AdWatchDialog", "AdRewardGetDialog", "MtChangeUI"})
    if (const std::string close = std::string(dialog) + "/SafeArea/Panel/CloseBtn"; CanTap(world, close)) {
      TryTap(world, close);
      return true;
    }
  if (Shown(world, "PauesUICanvas")) {
    TryTap(world, "PauesUICanvas/SafeArea/Panel/ReStartBtn");
    return true;
  }
  if (Shown(world, "PlayerDeathUI")) {
    // The revival on offer; without one the hero stays down and the egg is left to the soldiers.
    TryTap(world, "PlayerDeathUI/SafeArea/Panel/RebornBtn");
    return true;
  }
  (void)gm;
  return false;
}

void Autoplayer::Tick(engine::World& world) {
  if (!active_) return;
  now_ = world.time().unscaledTotal;
  touches_.LiftPending();
  if (finishTime_ >= 0) {
    if (now_ >= finishTime_) {
      SetSticks(world, Vec2(0.0f), 0.0f);
      HoldShield(world, false);
      Finish(pendingResult_);
    }
    return;
  }
  if (startedAt_ < 0) startedAt_ = now_;
  if (now_ - startedAt_ > kStalledAfter) {
    Finish("stalled");
    return;
  }
  GameManager* gm = RunController(world);
  if (!gm || gm->crState == GameManager::STATE_IDLE) {
    Frontend(world);
    return;
  }
  day_ = gm->crStage;
  Battle(world, *gm);
  if (Tracing() && world.time().frames % 60 == 0) {
    GameObject* hero = gm->playerObj.get();
    auto* chara = hero ? hero->GetComponent<MyCharaController>() : nullptr;
    const Vec3 p = hero ? hero->transform().position() : Vec3(0.0f);
    std::fprintf(
        stderr,
        "t=%.0f st=%d day=%d egg=%d/%d hp=%d/%d hero=(%.1f,%.1f) enemies=%d kills=%d mt=%d sol=%zu place=%d h=%s\n",
        now_, gm->crState, gm->crStage, gm->baseLife, gm->baseLifeMax, chara ? chara->hp : -1,
        chara ? chara->maxHp : -1, p.x, p.z, gm->crEnemyCnt, gm->killEnemyCnt, gm->crMtEnergy, gm->soldierList.size(),
        static_cast<int>(place_), battlecontent::WorldStateHash(world).c_str());
  }
}

namespace {

// `autoplay on [LEVEL]` / `autoplay off`: the autoplay takes over (from wherever the game is) or
// hands back.
engine::automation::CommandStatus AutoplayCommand(engine::automation::CommandContext& c) {
  constexpr const char* kUsage = "usage: autoplay on [LEVEL] | autoplay off";
  if (c.args.empty() || c.args.size() > 2) throw engine::automation::ScriptError(kUsage);
  auto& player = c.world.GetOrAddSubsystem<Autoplayer>();
  if (c.args[0] == "on") {
    const int level =
        c.args.size() == 2 ? static_cast<int>(engine::automation::ParseInteger(c.args[1], "LEVEL", 1, 6)) : 1;
    player.Start(level, 0);
  } else if (c.args[0] == "off" && c.args.size() == 1) {
    player.Stop(c.world);
  } else {
    throw engine::automation::ScriptError(kUsage);
  }
  return engine::automation::CommandStatus::Done;
}

}  // namespace

ENGINE_SCRIPT_COMMAND("autoplay", AutoplayCommand);

}  // namespace autoplay
