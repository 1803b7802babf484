// The enhancement dialog: one kind with its description, level, current bonus and the price of
// its next level, and the button that buys that level with enhancement material.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui
class KyokaIconController;
class KyokaUIController;
class MasterDataRepository;
class SFXManager;
class SaveData;

class KyokaInfoDialogController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> IkuseiMangaerObj;
  engine::Ref<engine::ui::Text> LvLb;
  engine::Ref<engine::ui::Text> KyokaLb;
  engine::Ref<engine::ui::Text> NeedMtKyokaLb;
  engine::Ref<engine::ui::Button> KyokaBtn;
  engine::Ref<KyokaIconController> KyokaIcon;
  engine::Ref<engine::ui::Text> DiscpriptTx;
  engine::Ref<engine::GameObject> KyokaSozaiImg;
  engine::Ref<KyokaUIController> E_KUC;
  engine::Ref<KyokaUIController> M_KyokaUIController;
  engine::Ref<SFXManager> E_SFX;
  const MasterDataRepository* masterData = nullptr;
  int selectSuf = 0;
  int SelectSufLv = 1;
  std::array<std::string, 9> KyokaDiscript{"体力の最大値アップ",     "攻撃力アップ",     "守備力アップ",
                                           "攻撃速度アップ",         "回復量アップ",     "エッグ体力アップ",
                                           "建設時の必要資源の減少", "傭兵(剣)のレベル", "傭兵(弓)のレベル"};

  void Awake() override;
  void SetKyokaInfo(int kyokaNo);
  void UpdateLv();
  void UpdateNeedMtKyokaLb();
  void PushKyokaBtn();
  void PushCloseBtn();
  // The price of raising a kind to `targetLv`; -1 when the master data has no price for it.
  int GetNeedKyoka(int targetLv) const;
  // What level `level` of kind `kind` gives, as shown ("+50", "+10%", "-45%"); empty at level 1.
  static std::string BonusText(int kind, int level);
  // The save field holding the level of kind 0..8, or nullptr.
  static int* KyokaLevelField(SaveData& save, int kind);

  void DumpFields(nlohmann::ordered_json& out) const override;
};
