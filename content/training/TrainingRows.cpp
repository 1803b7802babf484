/*
 * Assembles the object trees of the scene's repeated pieces and wires them to the game's
 * controllers. A slot or icon builder adds the controller component, creates the pictures and
 * labels as children, and stores them in the controller's fields, so the controller never has to
 * search for them. The row templates at the end create a root without a parent and reuse the same
 * builders, which keeps a slot alike in a list and in a detail view. Labels start empty, content
 * pictures start with sprite 0 and the dimming covers start hidden. Sizes inside a piece are
 * fractions of its own size.
 */
#include "content/training/TrainingRows.h"

#include <string>

#include "content/frontend/FrontSprites.h"
#include "content/training/TrainingSprites.h"
#include "content/training/TrainingWidgets.h"
#include "content/ui/Plates.h"
#include "content/ui/TreasurePictures.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"
#include "game/training/HeroIconController.h"
#include "game/training/KyokaIconController.h"
#include "game/training/SobiElementContoller.h"
#include "game/training/SobiListBaseClass.h"
#include "game/training/WeaponInfoBaseClass.h"
#include "game/ui/battle/HihouIconController.h"

namespace trainingcontent {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;

namespace {

// With a parent, the anchor doubles as the pivot, so {1, 1} puts the object's own bottom right
// corner at `pos` from the parent's. Without a parent only the name and size count; `anchor` and
// `pos` are ignored.
GameObject* Root(engine::World& w, const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  if (parent) return uicontent::UiBox(w, name, parent, anchor, pos, size, anchor);
  GameObject* o = ui::CreateUiObject(w, name, nullptr);
  o->GetComponent<ui::RectTransform>()->SetSizeDelta(size);
  return o;
}

// A button on the row's own plate.
ui::Button* RowButton(GameObject* o, float size) {
  // The button sits on the same object as this Image, which keeps its touch setting; the pieces
  // laid over it come from Picture, Plate and Text, and the first two switch touches off so that
  // they do not cover the button.
  o->AddComponent<ui::Image>()->sprite =
      uicontent::PlateSprite(static_cast<int>(size), static_cast<int>(size), 18, {0.3f, 0.34f, 0.52f, 1},
                             {0.17f, 0.2f, 0.34f, 1}, {0.62f, 0.68f, 0.9f, 1});
  auto* b = o->AddComponent<ui::Button>();
  b->SetDisabledColor(Vec4(1.0f));  // the dimming cover shows a slot that cannot be chosen
  return b;
}

GameObject* BuildSobiRow(engine::World& w) {
  // Lives until the return, so the whole slot is built within one batch.
  engine::World::BuildBatch batch(w);
  return &BuildSobiSlot(w, "SobiElement", nullptr, {0, 0}, {0, 0}, kSobiCell)->gameObject();
}

GameObject* BuildHeroRow(engine::World& w) {
  engine::World::BuildBatch batch(w);
  GameObject* o = Root(w, "HeroBtn", nullptr, {0, 0}, {0, 0}, Vec2(220));
  RowButton(o, 220);
  // The 190 icon centred on the 220 plate leaves a margin of 15 on each side; the treasure row
  // leaves 8 (116 against 100).
  BuildHeroIcon(w, &o->transform(), {0.5f, 0.5f}, {0, 0}, 190);
  return o;
}

GameObject* BuildHihouRow(engine::World& w) {
  engine::World::BuildBatch batch(w);
  GameObject* o = Root(w, "HihouBtn", nullptr, {0, 0}, {0, 0}, Vec2(116));
  RowButton(o, 116);
  BuildHihouIcon(w, &o->transform(), {0.5f, 0.5f}, {0, 0}, 100);
  return o;
}

}  // namespace

// Everything scales with `size`: at 160 the picture is 115.2 wide and sits 3.2 above the middle,
// and the rank is written at font size 32. The caller gets the controller, with its button,
// picture, rank label and cover already set; the mark in the top left corner has no field and is
// just a child named "Text".
SobiElementContoller* BuildSobiSlot(engine::World& w, const char* name, Transform* parent, Vec2 anchor, Vec2 pos,
                                    float size) {
  GameObject* o = Root(w, name, parent, anchor, pos, Vec2(size));
  auto* row = o->AddComponent<SobiElementContoller>();
  row->ThisBtn = RowButton(o, size);
  Transform* t = &o->transform();
  row->WeaponImage =
      Picture(w, "WeaponImage", t, {0.5f, 0.5f}, {0, -size * 0.02f}, Vec2(size * 0.72f), {0.5f, 0.5f}, 0);
  row->RankTx = Text(w, "RankTx", t, "", {1, 1}, {-size * 0.08f, -size * 0.05f}, {size * 0.6f, size * 0.24f},
                     size * 0.2f, ui::HAlign::Right, kGold);
  Text(w, "Text", t, "", {0, 0}, {size * 0.08f, size * 0.04f}, {size * 0.3f, size * 0.26f}, size * 0.2f,
       ui::HAlign::Left, Vec4(1.0f, 0.45f, 0.35f, 1));
  // Created after the picture and the labels because it has to dim them too. Both fill colours are
  // the same, so the dimming is even, and the border is fully transparent so that no frame shows.
  GameObject* cover = &Plate(w, "HideImage", t, {0.5f, 0.5f}, {0, 0}, Vec2(size), {0.5f, 0.5f}, 18,
                             {0.02f, 0.02f, 0.06f, 0.62f}, {0.02f, 0.02f, 0.06f, 0.62f}, {0.02f, 0.02f, 0.06f, 0.0f})
                           ->gameObject();
  cover->SetActive(false);
  row->HideImage = cover;
  return row;
}

KyokaIconController* BuildKyokaIcon(engine::World& w, Transform* parent, Vec2 anchor, Vec2 pos, float size) {
  GameObject* o = uicontent::UiBox(w, "KyokaIcon", parent, anchor, pos, Vec2(size), anchor);
  auto* icon = o->AddComponent<KyokaIconController>();
  // Filled before the pictures are made, since the background picture below takes its sprite from
  // BkList[0].
  icon->BkList = IconBacks();
  icon->KyokaIconList = KyokaIcons();
  icon->BkImage = Picture(w, "Bk", &o->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size), {0.5f, 0.5f}, icon->BkList[0]);
  icon->IconImage = Picture(w, "Icon", &o->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size * 0.86f), {0.5f, 0.5f}, 0);
  return icon;
}

HihouIconController* BuildHihouIcon(engine::World& w, Transform* parent, Vec2 anchor, Vec2 pos, float size) {
  GameObject* o = uicontent::UiBox(w, "HihouIcon", parent, anchor, pos, Vec2(size), anchor);
  // This controller keeps its backgrounds by sprite name, where KyokaIconController keeps ids. The
  // IconBacks call is therefore needed for more than backs[0]: it makes sure the sprite behind the
  // name exists.
  auto* icon = o->AddComponent<HihouIconController>();
  // The battle's treasure pictures on the training grounds' round plate.
  const std::vector<int> backs = IconBacks();
  uicontent::RegisterTreasurePictures();
  // Must stay the same text as the name IconBacks paints under; renaming one means renaming the
  // other.
  icon->BkList = {"training/iconBack0"};
  icon->BkImage = Picture(w, "Bk", &o->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size), {0.5f, 0.5f}, backs[0]);
  icon->IconImage = Picture(w, "Icon", &o->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size * 0.86f), {0.5f, 0.5f}, 0);
  return icon;
}

HeroIconController* BuildHeroIcon(engine::World& w, Transform* parent, Vec2 anchor, Vec2 pos, float size) {
  // Has to come before the loop below, which looks the faces up by name as "face0" to "face5"; the
  // position in HeroSprite is the number in the name.
  frontcontent::RegisterFaces();
  GameObject* o = uicontent::UiBox(w, "HeroIcon", parent, anchor, pos, Vec2(size), anchor);
  auto* icon = o->AddComponent<HeroIconController>();
  for (int h = 0; h < 6; ++h) icon->HeroSprite.push_back(engine::ui::Sprites::Find("face" + std::to_string(h)));
  icon->FaceImage = Picture(w, "FaceImage", &o->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size), {0.5f, 0.5f}, 0);
  // A corner radius of half the size makes the square plate a disc, 95 for an icon of 190. The
  // lock picture is a child of this plate, so switching the plate on or off takes the lock with
  // it.
  GameObject* lock =
      &Plate(w, "RockImage", &o->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size), {0.5f, 0.5f}, size * 0.5f,
             {0.03f, 0.03f, 0.08f, 0.6f}, {0.03f, 0.03f, 0.08f, 0.6f}, {0.03f, 0.03f, 0.08f, 0.0f})
           ->gameObject();
  Picture(w, "Lock", &lock->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size * 0.42f), {0.5f, 0.5f},
          frontcontent::LockIcon());
  lock->SetActive(false);
  icon->RockImage = lock;
  return icon;
}

// Fills in `info` as it goes: the slot controller, the star box and the box of label rows. The
// slot takes the left part of `width` and the rows take what is left after a gap of 24.
void BuildWeaponInfo(engine::World& w, Transform* parent, WeaponInfoBaseClass& info, Vec2 pos, float width) {
  // The slot grows with the layout up to 200: a width of 500 gives 180, a width of 600 would give
  // 216 and is cut to 200.
  const float big = std::min(200.0f, width * 0.36f);
  info.E_SobiElementController = BuildSobiSlot(w, "BigSobi", parent, {0, 0}, pos, big);
  // The big slot only displays. RowButton set a white disabled colour, so switching the button off
  // does not darken it.
  if (ui::Button* b = info.E_SobiElementController->ThisBtn.get()) b->SetInteractable(false);
  GameObject* stars = uicontent::UiBox(w, "RankStars", parent, {0, 0}, pos + Vec2(0, big + 8), {big, 44}, {0, 0});
  const float star = big / 5.0f;
  // Five stars to a line, each a fifth of the slot wide: with a slot of 200, index 7 falls in
  // column 2 of the second line, at (80, 40).
  for (int i = 0; i < WeaponInfoBaseClass::kMaxStars; ++i)
    Picture(w, "Star", &stars->transform(), {0, 0},
            {star * static_cast<float>(i % 5), star * static_cast<float>(i / 5)}, Vec2(star - 2), {0, 0},
            frontcontent::StarIcon());
  info.RankStars = stars;

  // For a width of 600 the slot is 200, so the rows start 224 to the right of pos.x and are 376
  // wide.
  const float rowsX = pos.x + big + 24, rowsW = width - big - 24;
  GameObject* lb = uicontent::UiBox(w, "WeaponInfoLb", parent, {0, 0}, {rowsX, pos.y}, {rowsW, 7 * 44.0f}, {0, 0});
  info.WeaponInfoLbObj = lb;
  GameObject* effects =
      uicontent::UiBox(w, "InfoLb", &lb->transform(), {0, 0}, {0, 2 * 46.0f}, {rowsW, 5 * 46.0f}, {0, 0});
  // One row is a backing plate, a title and a value. The value is a child of the title, so the
  // name "Value" can repeat in each row and is told apart by the title above it.
  auto row = [&](const std::string& name, Transform* under, float y) {
    Plate(w, name + "Back", under, {0, 0}, {0, y}, {rowsW, 40}, {0, 0}, 10, {0.1f, 0.12f, 0.22f, 0.85f},
          {0.1f, 0.12f, 0.22f, 0.85f}, {0.3f, 0.34f, 0.5f, 0.9f});
    ui::Text* title = Text(w, name, under, "", {0, 0}, {14, y}, {rowsW * 0.55f, 40}, 25, ui::HAlign::Left, kSoft);
    Text(w, "Value", &title->transform(), "", {1, 0.5f}, {rowsW * 0.38f, 0}, {rowsW * 0.4f, 40}, 26, ui::HAlign::Right);
  };
  // Rows are 40 high at a step of 46, which leaves a gap of 6. Attack and defence take the steps 0
  // and 46, and the effects box starts at 92, right where a third row would.
  row(WeaponInfoBaseClass::kAtkRow, &lb->transform(), 0);
  row(WeaponInfoBaseClass::kDefRow, &lb->transform(), 46);
  for (int i = 0; i < 5; ++i) row("EffectTitle" + std::to_string(i), &effects->transform(), 46.0f * i);
}

// Each template name is tied to a builder that takes only the world and returns a root without a
// parent.
ENGINE_TEMPLATE(training::kSobiRowTemplate, BuildSobiRow);
ENGINE_TEMPLATE(kHeroRowTemplate, BuildHeroRow);
ENGINE_TEMPLATE(kHihouRowTemplate, BuildHihouRow);

}  // namespace trainingcontent
