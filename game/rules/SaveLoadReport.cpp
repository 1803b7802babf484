/*
 * Turns the load status and the fate of the unreadable file into the player's notice, a sentence
 * for the status followed by one for the file.
 */
#include "game/rules/SaveLoadReport.h"

std::string SaveLoadReport::Message() const {
  std::string kept;
  if (setAsideFailed)
    kept =
        "\n読み込めなかったファイルは別の名前で保管できなかったため、上書きせずにそのまま残してあります。"
        "保存先に書き込めるようになるまで、進行は保存されません。";
  else if (!setAsideFile.empty())
    kept = "\n読み込めなかったファイルは「" + setAsideFile + "」として保管してあります。";
  switch (status) {
    case SaveLoadStatus::RestoredFromBackup:
      // No kept file and no failure means there was no save file at all, only a backup.
      if (kept.empty()) return "セーブデータが見つからなかったため、バックアップから復元しました。";
      return "セーブデータを読み込めなかったため、バックアップから復元しました。" + kept;
    case SaveLoadStatus::StartedFresh:
      return "セーブデータを読み込めなかったため、新しいデータで始めます。" + kept;
    case SaveLoadStatus::NewRecord:
    case SaveLoadStatus::Loaded:
      break;
  }
  return {};
}
