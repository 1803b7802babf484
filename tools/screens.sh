#!/usr/bin/env bash
# Renders every screen and dialog of the game offscreen into a folder, for review: the title, the
# menu with its ranking and archive and the resume question, the level select, the battle's start with the
# first battle's lessons, the wave, a fight near the egg, the cleared day's banner, the warning of the
# egg hit off the screen, the battle's alert and confirmation dialogs, the pause menu, the hero's
# death, the treasure choice, the material exchange, the video offer, the video and its reward, game over, the
# clear, the training grounds' tabs, the crystal shop and the review reminder; each at 1280x720 and
# 1024x768 (more sizes with SIZES="WxH ...", a phone's notch of N pixels with NOTCH=N). Builds the release binary first unless TOVRIK_BIN
# names one. Usage: tools/screens.sh [output folder] (default build/screens)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
OUT="$(realpath -m "${1:-build/screens}")"
SIZES="${SIZES:-1280x720 1024x768}"
NOTCH="${NOTCH:-0}"
BIN="${TOVRIK_BIN:-}"
if [[ -z $BIN ]]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j "$(nproc)" --target tovrik >/dev/null
  BIN="$ROOT/build/release/tovrik"
fi
mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Script lines that reach the menu from the title, and a new run of level 1 from there.
TO_MENU=$'frames 3\ntap OpeningUICanvas\nwait 4.5'
TO_BATTLE=$'tap MenuUI/SafeArea/StartBtn\nwait 1\ntap LevelSelectUICanvas/Panel/LevelBtn1\nwait 1'

run() {  # run SIZE DATA_DIR SCRIPT
  local w="${1%x*}" h="${1#*x}"
  "$BIN" --offscreen --seed 7 --fixed-dt 0.05 --width "$w" --height "$h" --notch "$NOTCH" --data-dir "$2" --script "$3" \
    >"$WORK/log.txt" 2>&1 || {
    cat "$WORK/log.txt" >&2
    echo "screens: the run with $3 at $1 failed" >&2
    exit 1
  }
}

for size in $SIZES; do
  dir="$OUT/$size"
  mkdir -p "$dir"
  data="$WORK/data-$size"
  # The front door, a new run of level 1 and its battle.
  cat >"$WORK/run.txt" <<SCRIPT
frames 3
screenshot $dir/01-title.png
tap OpeningUICanvas
wait 4.5
screenshot $dir/02-menu.png
tap MenuUI/SafeArea/RankingBtn
wait 0.3
screenshot $dir/03-menu-ranking-empty.png
tap RankingUI/SafeArea/Panel/CloseBtn
tap MenuUI/SafeArea/ArchiveBtn
wait 0.3
screenshot $dir/04-menu-archive-empty.png
tap ArchiveUI/SafeArea/Panel/CloseBtn
tap MenuUI/SafeArea/StartBtn
wait 1
screenshot $dir/05-level-select.png
tap LevelSelectUICanvas/Panel/LevelBtn1
wait 1
screenshot $dir/06-battle-start-hint.png
tap BattleUICanvas/SafeArea/EnemyReStartCnt/SkipBtn
wait 6
screenshot $dir/07-battle-wave.png
wait 26
stick move 0 1 0.6
key j 0.2
wait 0.3
key j 0.2
wait 0.3
key j 0.2
call GameManager DamageForTargetEnemy 0 -12
call GameManager DamageForTargetEnemy 1 -12
call GameManager DamageForTargetEnemy 2 -12
call GameManager DamageForTargetEnemy 3 -12
wait 0.15
screenshot $dir/08-battle-fight-near-egg.png
call DayClearBanner Show 1
wait 0.4
screenshot $dir/09-battle-day-clear-banner.png
wait 3
stick move 0 -1 2
stick camera 1 0 1.5
call Life updateBaseLife -5 true
wait 0.1
call Life updateBaseLife -5 true
wait 0.3
screenshot $dir/10-battle-egg-alarm.png
call GameManager DispAlert "装備が一杯です。新たな装備を取得するには不要な装備を削除してください。"
wait 0.3
screenshot $dir/11-battle-alert.png
tap AlertUI/SafeArea/Panel/CloseBtn
call ConfirmUI SetConfirmMes "ゲームを終了しますか。"
call ConfirmUI Show true
wait 0.3
screenshot $dir/12-battle-confirm.png
tap ConfirmUI/SafeArea/Panel/CloseBtn
call GameManager SaveProc
quit 0
SCRIPT
  run "$size" "$data" "$WORK/run.txt"
  # The game started again with the run saved: the menu asks whether to go on with it.
  cat >"$WORK/resume.txt" <<SCRIPT
$TO_MENU
screenshot $dir/13-menu-resume-question.png
quit 0
SCRIPT
  run "$size" "$data" "$WORK/resume.txt"
  # The first battle's lessons, each step carried out as it asks.
  cat >"$WORK/lessons.txt" <<SCRIPT
$TO_MENU
$TO_BATTLE
screenshot $dir/06a-lesson-move.png
key w 0.3
wait 0.3
screenshot $dir/06b-lesson-choose-block.png
key 2
stick camera 1 0 0.75
wait 0.5
screenshot $dir/06c-lesson-place.png
key j
wait 0.5
screenshot $dir/06d-lesson-hire.png
key 5
wait 0.5
stick camera 1 0 0.5
wait 0.3
key j
wait 0.5
screenshot $dir/06e-lesson-energy.png
tap FirstBattleHint/SafeArea/HintPanel/NextBtn
wait 0.3
screenshot $dir/06f-lesson-routes-to-the-egg.png
tap FirstBattleHint/SafeArea/HintPanel/NextBtn
wait 0.3
screenshot $dir/06g-lesson-start.png
quit 0
SCRIPT
  run "$size" "$WORK/data-lessons-$size" "$WORK/lessons.txt"
  # The run's ends: pause, the hero's death, the chests' dialogs, the exchange, a video, game over.
  cat >"$WORK/ends.txt" <<SCRIPT
$TO_MENU
$TO_BATTLE
tap BattleUICanvas/SafeArea/EnemyReStartCnt/SkipBtn
wait 2
tap BattleUICanvas/SafeArea/PauseBtn
wait 0.3
screenshot $dir/14-battle-pause.png
tap PauesUICanvas/SafeArea/Panel/ReStartBtn
wait 0.3
call GameManager PlayerDeath
wait 0.5
screenshot $dir/15-battle-hero-down.png
tap PlayerDeathUI/SafeArea/Panel/RebornBtn
wait 0.5
call GameManager OpenHihouChest
wait 0.5
screenshot $dir/16-battle-treasure-choice.png
call HihouGetDialog PushGetBtn
wait 0.5
call GameManager PushMyEnegyAddBtn
wait 0.3
screenshot $dir/17-battle-material-exchange.png
tap MtChangeUI/SafeArea/Panel/CloseBtn
call GameManager OpenBonusChest
wait 0.3
screenshot $dir/18-battle-video-offer.png
until RewardVideoController /components/RewardVideoController/loaded true
tap AdWatchDialog/SafeArea/Panel/AdWatchBtn
wait 1
screenshot $dir/19-battle-video.png
# The video runs for 5 s; the reward dialog follows it, however slowly a loaded machine draws.
until AdRewardGetDialog /components/CanvasGroup/interactable true 60
frames 2
screenshot $dir/20-battle-video-reward.png
tap AdRewardGetDialog/SafeArea/Panel/CloseBtn
wait 0.3
call GameManager GameOverProc
wait 6
screenshot $dir/20-game-over.png
quit 0
SCRIPT
  run "$size" "$WORK/data-ends-$size" "$WORK/ends.txt"
  # A clear, and the training grounds from the menu with that clear (fusion opens after it).
  cat >"$WORK/clear.txt" <<SCRIPT
$TO_MENU
$TO_BATTLE
call GameManager GameClearProc
wait 2
screenshot $dir/21a-victory-moment.png
wait 4.3
screenshot $dir/21b-clear-rank-stamp.png
wait 2
screenshot $dir/21-game-clear.png
quit 0
SCRIPT
  run "$size" "$WORK/data-clear-$size" "$WORK/clear.txt"
  cat >"$WORK/training.txt" <<SCRIPT
$TO_MENU
tap MenuUI/SafeArea/IkuseiBtn
wait 1
screenshot $dir/22-training-equipment.png
tap YugoTabBtn
wait 0.5
screenshot $dir/23-training-fusion.png
tap KyokaTabBtn
wait 0.5
screenshot $dir/24-training-enhancement.png
tap HeroBtn
wait 0.5
screenshot $dir/25-training-heroes.png
quit 0
SCRIPT
  run "$size" "$WORK/data-clear-$size" "$WORK/training.txt"
  # The records after that clear: the ranking, and the archive with a treasure's description.
  cat >"$WORK/records.txt" <<SCRIPT
$TO_MENU
call GameManager GetTargetHihou 3
call GameManager GetTargetHihou 12
tap MenuUI/SafeArea/RankingBtn
wait 0.3
screenshot $dir/29-menu-ranking.png
tap RankingUI/SafeArea/Panel/CloseBtn
tap MenuUI/SafeArea/ArchiveBtn
tap ArchiveUI/SafeArea/Panel/Treasure12
wait 0.3
screenshot $dir/30-menu-archive.png
quit 0
SCRIPT
  run "$size" "$WORK/data-clear-$size" "$WORK/records.txt"
  # The services: the crystal shop from the menu's "+", its video lock, the review reminder.
  cat >"$WORK/services.txt" <<SCRIPT
$TO_MENU
tap MenuUI/SafeArea/MtCrystalTxPill/KakinBtn
wait 0.3
screenshot $dir/26-menu-crystal-shop.png
call KakinUI GetAdReward
clock shift 15
frames 40
screenshot $dir/27-menu-crystal-shop-locked.png
tap KakinUI/SafeArea/Panel/CloseBtn
call GameManager ShowReviewReminder
wait 0.3
screenshot $dir/28-review-reminder.png
quit 0
SCRIPT
  run "$size" "$WORK/data-services-$size" "$WORK/services.txt"
done
ls "$OUT"/*/*.png | wc -l | xargs echo "screens: pictures in $OUT:"
