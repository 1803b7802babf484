// A treasure icon: a background picture and the picture of one treasure, by number.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

class HihouIconController : public engine::Behaviour {
 public:
  // One picture name per treasure number ("hihou0".."hihou21") and the background pictures.
  std::vector<std::string> HihouIconList;
  std::vector<std::string> BkList{"hihouBk0"};
  engine::Ref<engine::ui::Image> BkImage, IconImage;
  int shownHihou = -1;

  void Awake() override;
  void InitSetup(int bkNo, int hihoNo);
  void DumpFields(nlohmann::ordered_json& out) const override { out["hihou"] = shownHihou; }
};
