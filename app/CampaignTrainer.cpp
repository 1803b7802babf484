/*
 * Plays a visit to the training grounds as a queue of button paths. Tick taps the path at the
 * front and waits for it to take effect; when the queue is empty, Plan reads the save record
 * afresh and queues the taps of the next decision. The stages go from equipping the strongest
 * piece through fusing, equipping again, enhancing and choosing a hero to the way back. Begin must
 * come before the first Tick of each visit, and the fusions made collect in a log for the checks.
 */
#include "app/CampaignTrainer.h"

#include <fmt/format.h>

#include <tuple>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollWheel.h"
#include "engine/ui/UiSystem.h"
#include "game/rules/CO.h"
#include "game/rules/GameManagerConst.h"
#include "game/rules/MasterDataRepository.h"

namespace autoplay {

namespace {

using Const::CO;

constexpr double kTapSpacing = 0.12;   // seconds between two taps, as the autoplay taps
constexpr double kSettle = 0.25;       // a tap's effect has reached the save record by then
constexpr double kStepTimeout = 20.0;  // seconds a button may take to become pressable

// The place of a piece in SwordSobiList is appended to these, which relies on both tables showing
// their rows in the record's order.
const char* const kSobiRow = "SobiUI/SafeArea/Panel/SobiScroll/SobiElementTable/SobiElement";
const char* const kYugoRow = "YugoUI/SafeArea/Panel/SobiScroll/SobiElementTable/SobiElement";

// Stronger first: attack, then defence, then the earlier piece.
bool Stronger(const SobiData& a, int ia, const SobiData& b, int ib) {
  // The place is negated so that the earlier one compares greater: of two equal pieces at places 2
  // and 5, -2 beats -5.
  return std::make_tuple(a.Atk, a.Def, -ia) > std::make_tuple(b.Atk, b.Def, -ib);
}

// The share by which the next level of enhancement `kind` raises its figure.
double Worth(const SaveData& save, int kind, int level) {
  const SobiData* weapon = EquippedPiece(save);
  const double atk = weapon ? weapon->Atk : 0, def = weapon ? weapon->Def : 0;
  // Going from 100 to 110 gives 0.1. A figure that starts at 0 has no share, so its new value
  // stands in and the division by zero is avoided.
  const auto rise = [](double from, double to) { return from > 0 ? to / from - 1.0 : to; };
  switch (kind) {
    case 0:
      return rise(CO::P_INIT_HP + CO::KyokaHpCalc(level), CO::P_INIT_HP + CO::KyokaHpCalc(level + 1));
    case 1:
      return rise(atk + CO::KyokaAtkCalc(level), atk + CO::KyokaAtkCalc(level + 1));
    case 2:
      return rise(def + CO::KyokaDefCalc(level), def + CO::KyokaDefCalc(level + 1));
    case 3:
      return rise(1.0 + CO::KyokaAtkSpCalc(level), 1.0 + CO::KyokaAtkSpCalc(level + 1));
    case 4:
      return rise(CO::P_INIT_HP + CO::KyokaHealCalc(level), CO::P_INIT_HP + CO::KyokaHealCalc(level + 1));
    case 5:
      return rise(GameManagerConst::EGG_LIFE_BASE + CO::KyokaTamagoKara(level),
                  GameManagerConst::EGG_LIFE_BASE + CO::KyokaTamagoKara(level + 1));
    case 6:  // what one unit of material energy buys
      // Saving a share s makes each unit go 1 / (1 - s) as far. From 0.2 to 0.25 that is 1.25 to
      // 1.333, a rise of about 0.067.
      return rise(1.0 / (1.0 - CO::KyokaShigenCalc(level)), 1.0 / (1.0 - CO::KyokaShigenCalc(level + 1)));
    default:  // a soldier's level
      // Early levels weigh most: 0 to 1 and 1 to 2 both count as 1, while 4 to 5 counts as 0.25.
      return rise(level, level + 1);
  }
}

}  // namespace

// Gives a place in the list, not a serial number; -1 when the list is empty.
int CampaignTrainer::StrongestPiece(const SaveData& save) {
  const auto& list = save.SwordSobiList;
  int best = -1;
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (best < 0 || Stronger(list[i], i, list[best], best)) best = i;
  return best;
}

// Gives the places of base and material for one fusion, lowest rank first, so that results can be
// paired again on later calls. Four pieces of rank 1 become two of rank 2 and then one of rank 3.
// Rank 10 is never fused.
std::optional<std::pair<int, int>> CampaignTrainer::NextFusion(const SaveData& save) {
  const auto& list = save.SwordSobiList;
  for (int rank = 1; rank < 10; ++rank) {
    int base = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (list[i].sobiRank != rank) continue;
      // The equipped piece can only be the base: it is the base whenever it is of this rank.
      const bool equipped = list[i].SNum == save.CrSobiSNum;
      // Once the equipped piece is the base, no stronger one replaces it. With attack 40 equipped
      // and 60 spare, the 40 is the base and the 60 its material.
      if (base < 0 || equipped || (list[base].SNum != save.CrSobiSNum && Stronger(list[i], i, list[base], base)))
        base = i;
    }
    int material = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (i == base || list[i].sobiRank != rank || list[i].SNum == save.CrSobiSNum) continue;
      if (material < 0 || Stronger(list[i], i, list[material], material)) material = i;
    }
    if (base >= 0 && material >= 0) return std::make_pair(base, material);
  }
  return std::nullopt;
}

int CampaignTrainer::BestEnhancement(const SaveData& save) {
  int best = -1;
  double bestWorth = 0;
  for (int kind = 0; kind < CO::KYOKAYOSO_NUM; ++kind) {
    const int level = KyokaLevels(save)[kind];
    const int price = level < CO::KYOKA_LV_MAX ? KyokaPrice(level) : -1;
    // Drops enhancements at their top level or without a price, both marked -1, and keeps the
    // division below from meeting a zero.
    if (price <= 0 || price > save.MtKyoka) continue;
    const double worth = Worth(save, kind, level) / price;
    if (best < 0 || worth > bestWorth) best = kind, bestWorth = worth;
  }
  return best;
}

int CampaignTrainer::StrongestHero(const SaveData& save) {
  const MasterDataRepository& master = MasterDataRepository::Load();
  int best = -1, bestRank = -1;
  for (int h = 0; h < SaveData::kHeroCount; ++h) {
    const MstHeroEntity* row = master.GetMstHero(h);
    if (save.HeroList[h] != 1 || !row) continue;
    // Takes the open hero who needs the highest egg rank; on a tie the later number wins.
    if (row->needEggRank >= bestRank) best = h, bestRank = row->needEggRank;
  }
  return best;
}

// Empties the log too, so the last visit's fusions must have been read before this.
void CampaignTrainer::Begin() {
  stage_ = Stage::Enter;
  steps_.clear();
  fusing_.reset();
  stepSince_ = -1;
  settleUntil_ = 0;
  log_ = {};
}

// Queues nothing when the strongest piece is already equipped, which lets Plan go straight on to
// the next stage.
void CampaignTrainer::Equip(const SaveData& save) {
  const int best = StrongestPiece(save);
  if (best < 0 || save.SwordSobiList[best].SNum == save.CrSobiSNum) return;
  steps_ = {"SobiTabBtn", kSobiRow + std::to_string(best), "EquipmentBtn",
            "SobiUI/SafeArea/WeaponInfoDialog/Panel/CloseBtn"};
}

// Decides the next taps from the save record as the last ones left it.
void CampaignTrainer::Plan(engine::World& world) {
  const SaveData& save = SaveData::Instance();
  // A fusion still noted here has had all its taps, so its result can be read. The base is found
  // by serial number, because removing the material may have shifted its place.
  if (fusing_) {
    for (const SobiData& p : save.SwordSobiList)
      if (p.SNum == fusing_->base.SNum) fusing_->result = p;
    log_.fusions.push_back(*fusing_);
    fusing_.reset();
  }
  // Runs through stages that need no taps until one queues some. Fuse and Enhance keep their stage
  // while they find work, so each is decided again from the updated record.
  while (steps_.empty() && stage_ != Stage::Done) {
    switch (stage_) {
      case Stage::Enter:
        // The screen is not ready yet; with nothing queued, Tick asks again on a later frame.
        if (!Touches::CanTap(world, "SobiTabBtn")) return;
        stage_ = Stage::EquipFirst;
        Equip(save);
        break;
      case Stage::EquipFirst:
        stage_ = Stage::Fuse;
        break;
      case Stage::Fuse:
        // Fusion opens with the first clear of level 1.
        if (const auto pair = save.ClearCntAtLevel[0] > 0 ? NextFusion(save) : std::nullopt) {
          const auto& list = save.SwordSobiList;
          // Copies both pieces now, since the list will change once the taps are made.
          fusing_ = Fusion{list[pair->first], list[pair->second], {}};
          steps_ = {"YugoTabBtn",
                    kYugoRow + std::to_string(pair->first),
                    "YugoBtn",
                    "YugoUI/SafeArea/YugoWeaponInfo/Panel/CloseBtn",
                    kYugoRow + std::to_string(pair->second),
                    "SozaiBtn",
                    "YugoExecBtn",
                    "ConfirmBtn"};
        } else {
          stage_ = Stage::EquipAgain;
          Equip(save);
        }
        break;
      case Stage::EquipAgain:
        stage_ = Stage::Enhance;
        break;
      case Stage::Enhance:
        if (const int kind = BestEnhancement(save); kind >= 0)
          steps_ = {"KyokaTabBtn", "KyokaElement" + std::to_string(kind), "KyokaBtn",
                    "KyokaUI/SafeArea/KyokaInfoDialog/Panel/CloseBtn"};
        else
          stage_ = Stage::Hero;
        break;
      case Stage::Hero:
        // Moves on before choosing, so the hero is picked once per visit.
        stage_ = Stage::Back;
        if (const int hero = StrongestHero(save); hero >= 0 && hero != save.CrCharaNo)
          steps_ = {"HeroBtn", "HeroElement" + std::to_string(hero), "SelectBtn",
                    "HeroUI/SafeArea/HeroInfoDialog/Panel/CloseBtn"};
        break;
      case Stage::Back:
        // Set while the last tap is still queued, which is why Tick also wants an empty queue
        // before it reports the end.
        stage_ = Stage::Done;
        steps_ = {"IkuseiUICanvas/SafeArea/BackBtn"};
        break;
      case Stage::Done:
        break;
    }
  }
}

// A row scrolled out of its list's view: the mouse wheel over the list brings it in.
void CampaignTrainer::Scroll(engine::World& world, const std::string& path, double now) {
  if (now < nextWheel_) return;
  engine::GameObject* row = engine::automation::ResolveTarget(world, path);
  engine::GameObject* view = row;
  // Climbs from the row to the nearest object with a ScrollRect; null if there is none.
  while (view && !view->GetComponent<engine::ui::ScrollRect>())
    view = view->transform().parent() ? &view->transform().parent()->gameObject() : nullptr;
  if (!row || !view) return;
  auto& ui = world.GetOrAddSubsystem<engine::ui::UiSystem>();
  ui.Layout();
  const engine::ui::UiRect rowRect = ui.StateOf(*row).screenRect, viewRect = ui.StateOf(*view).screenRect;
  // Screen y grows downwards; a positive turn moves towards the top of the list.
  engine::ui::QueueWheel(viewRect.center(), rowRect.center().y > viewRect.center().y ? -1.0f : 1.0f);
  // Tick comes here on every frame the row stays hidden, so the turns are spaced 0.3 seconds
  // apart.
  nextWheel_ = now + 0.3;
}

// Call once per frame; true means the visit is over. A timeout fills `error` but leaves the step
// in the queue, so it is for the caller to stop.
bool CampaignTrainer::Tick(engine::World& world, Touches& touches, double now, std::string& error) {
  if (stage_ == Stage::Done && steps_.empty()) return true;
  if (touches.down() || now < settleUntil_) return false;
  if (steps_.empty()) {
    Plan(world);
    if (steps_.empty()) return stage_ == Stage::Done;
  }
  const std::string& path = steps_.front();
  if (stepSince_ < 0) stepSince_ = now;
  if (touches.Tap(world, path, now, kTapSpacing)) {
    steps_.pop_front();
    stepSince_ = -1;
    // After the last queued tap the wait is longer, because Plan reads the record next and must
    // see what the tap did.
    settleUntil_ = now + (steps_.empty() ? kSettle : kTapSpacing);
    return false;
  }
  const std::string why = Touches::WhyNot(world, path);
  // Depends on the wording WhyNot returns: without this phrase a hidden row would never be
  // scrolled in and the step would time out.
  if (why.find("scrolled out") != std::string::npos) Scroll(world, path, now);
  if (now - stepSince_ > kStepTimeout) error = fmt::format("training: cannot press '{}': {}", path, why);
  return false;
}

}  // namespace autoplay
