// What the tests of player files and games share: the files' exact lines, file faults, and a
// fixture that plants player files, chooses a player and saves.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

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
  static void Player(const std::string& name, const std::string& bytes) {
    WriteFile(std::filesystem::path("Eleves/KUPA7") / name, bytes);
  }
  static std::string PlayerBytes(const std::string& name) {
    return ReadFile(std::filesystem::path("Eleves/KUPA7") / name);
  }
  // The player is chosen as the user does it, by typing the name into the list.
  static void Choose(TForm1& f, const std::string& name) { f.ComboBox1->UserEdits(name); }
  // A save in a child process that a file-fault hook kills with SIGKILL at the step `at`; the
  // fault is injected there, and the hook armed, after the fork.
  void SaveKilledAt(TForm1& f, fileio::Operation at, const std::string& resultLine,
                    const std::function<void()>& inject = nullptr) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (inject) inject();
      static fileio::Operation step;
      step = at;
      fileio::FileFaults::Before = [](fileio::Operation op) {
        if (op == step) raise(SIGKILL);
      };
      score = 5;
      sauve = 0;
      try {
        f.enregistrer(joueur, resultLine);
      } catch (...) {
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
  }
  // A save as a game end makes it, with its errors shown in the error box.
  void Save(TForm1& f, std::int32_t points, const std::string& resultLine) {
    score = points;
    sauve = 0;
    App().Dispatch([&] { f.enregistrer(joueur, resultLine); });
  }
};

using Lines = std::vector<std::string>;

// Everything below the working folder: each path with its contents, link target or "<dir>".
inline std::map<std::string, std::string> Tree() {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(".")) {
    const std::string p = e.path().lexically_relative(".").string();
    if (e.is_symlink()) {
      tree[p] = "-> " + fs::read_symlink(e.path()).string();
    } else if (e.is_directory()) {
      tree[p] = "<dir>";
    } else {
      std::ifstream in(e.path(), std::ios::binary);
      tree[p].assign(std::istreambuf_iterator<char>(in), {});
    }
  }
  return tree;
}
