// A game data file (text table or master data) that is missing or malformed. It names the file and
// the line so that the start stops with a message the player's report can point to.
#pragma once

#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
 public:
  // `line` counts from 1; 0 when the fault is not tied to one line (a missing file, a bad record).
  DataError(std::string file, int line, const std::string& reason)
      : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason),
        file_(std::move(file)),
        line_(line) {}

  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};
