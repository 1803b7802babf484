// How the save record came to be at its first use: read from the file, restored from the backup,
// or new. The title shows the player what happened when the file could not be read.
#pragma once

#include <string>

enum class SaveLoadStatus {
  NewRecord,           // no save file yet: a first start
  Loaded,              // read from the save file
  RestoredFromBackup,  // the save file was missing or unreadable; the backup was read
  StartedFresh,        // the save file and its backup were unreadable: a new record
};

struct SaveLoadReport {
  SaveLoadStatus status = SaveLoadStatus::NewRecord;
  // Name (in the data folder) under which an unreadable save file was kept; empty if none.
  std::string setAsideFile;
  // An unreadable file could not be kept under another name: it stays in place, and no save
  // overwrites it until it can be kept.
  bool setAsideFailed = false;

  // Whether the player should be told (the file could not be used).
  bool NeedsNotice() const {
    return status == SaveLoadStatus::RestoredFromBackup || status == SaveLoadStatus::StartedFresh;
  }
  // The notice in Japanese; empty when there is nothing to tell.
  std::string Message() const;
};
