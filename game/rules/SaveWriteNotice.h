// What the player is told about saving: the first save that fails (after a start or a good save)
// leaves a notice, and so does the first one that works again after failures. Failed saves keep
// being tried at the next save; the screen that shows notices takes them from here.
#pragma once

#include <string>

class SaveWriteNotice {
 public:
  static constexpr const char* kFailedMessage =
      "データを保存できませんでした。空き容量や保存先を確認してください。次の保存の時にもう一度試します。";
  static constexpr const char* kWorkingAgainMessage = "データを保存できるようになりました。";

  // The outcome of one save.
  static void Record(bool saved);
  // Whether the last save failed.
  static bool Failing();
  // The notice not shown yet, taken; empty when there is none.
  static std::string Take();
  static void ResetForTests();
};
