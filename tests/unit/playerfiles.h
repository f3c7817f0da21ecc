// What the tests of player files and games share: the files' exact lines, and file faults.
#pragma once

#include <cstddef>
#include <string>

#include "fileio/fileio.h"
#include "fixture.h"

inline const std::string kTes = "Tes r\xC3\xA9sultats :";
inline const std::string kEnd = "C'est fini pour cette fois !";

// A player file as registration writes it, and as a save writes it with its result lines.
inline std::string Registered(int level) {
  return "Niveau atteint\n" + std::to_string(level) + "\n" + kTes + "\n";
}
inline std::string Saved(int level, const std::string& results) {
  return "Niveau atteint :\n" + std::to_string(level) + "\n" + kTes + "\n" + results;
}
// Milliseconds a tick of the game clock at that level.
inline int TickMs(int level) { return level == 1 ? 700 : 800; }

// A file fault to inject: the operation that fails, after how much, with which error.
struct FileFault {
  const char* what;
  fileio::Operation op;
  std::size_t after;
  int error;
};

// A run of the program whose tests plant player files and inject file faults.
class PlayerFilesTest : public ProgramTest {
 protected:
  void TearDown() override {
    fileio::FileFaults::Clear();
    ProgramTest::TearDown();
  }
  static void Player(const std::string& name, const std::string& bytes) {
    WriteFile(std::filesystem::path("Eleves/KUPA7") / name, bytes);
  }
  static std::string PlayerBytes(const std::string& name) {
    return ReadFile(std::filesystem::path("Eleves/KUPA7") / name);
  }
};
