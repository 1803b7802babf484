// The main menu: the player's standing (enhancement material, crystals, egg points and rank, the
// chosen hero's face), the offer to resume a run left unfinished, and the way to the level select,
// the training scene and the battle; it switches the lights from the menu's to the battle's.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui
class GameManager;

class MenuUIController : public engine::Behaviour {
 public:
  // Where the main camera stands for the menu (world position).
  static constexpr engine::Vec3 kMenuCameraPosition{3.03f, 0.9f, -1.83f};
  static constexpr const char* kResumeMes = "進行途中のデータがあります。\n再開しますか。";
  static constexpr const char* kIkuseiSceneName = "IkuseiScene";

  engine::Ref<engine::GameObject> LevelSelectUICanvas;
  engine::Ref<engine::GameObject> RankingUI;
  engine::Ref<engine::GameObject> ArchiveUI;
  engine::Ref<engine::GameObject> OpningLight;
  engine::Ref<engine::GameObject> BattleLight1;
  engine::Ref<engine::GameObject> BattleLight2;
  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::ui::Text> MtKyokaTx;
  engine::Ref<engine::ui::Text> MtCrystalTx;
  engine::Ref<engine::GameObject> ConfirmUI;
  engine::Ref<engine::GameObject> E_OPM;
  engine::Ref<GameManager> E_GM;
  engine::Ref<engine::ui::Text> EggPtTx;
  engine::Ref<engine::ui::Text> EggRankTx;
  // Face pictures by hero number (sprite names).
  std::array<std::string, 6> CharaFaceSp{"face0", "face1", "face2", "face3", "face4", "face5"};
  engine::Ref<engine::ui::Image> CharaFaceImage;
  // Where the menu camera looks (the egg); the camera keeps its turn when this is empty.
  engine::Ref<engine::GameObject> MenuCameraTarget;
  engine::Vec3 MenuCameraLookOffset{0.0f, 2.0f, 0.0f};

  // Scene references left empty are looked up by name or tag.
  void Awake() override;

  void InitSetup();
  void MenuUICallBackFromConfrimUI(int result);
  void PushStartBtn();
  void PushIkuseiBtn();
  void PushRankingBtn();
  void PushArchiveBtn();
  // The "+" of the enhancement material (the material exchange) and of the crystals (the shop).
  void PushMtChangeBtn();
  void PushKakinBtn();
  // Shows `message` in the alert box.
  void ShowAlert(const std::string& message);
  void UpdateMaterialValue();
  void MenuGameStartProc();
  void NewGameStart(int selectedLevel);
  void GameRestart();

  static std::string EggRankText(int eggPt);

 private:
  void PlaceMenuCamera();
};
