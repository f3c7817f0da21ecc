// The program's own player-file routines, run with no display in the working folder, so that a
// test can kill them for real (with SIGKILL, at a chosen step or at any moment), run them as
// another user, or under a full disk, and look at the files afterwards.
//
//   driver list                       the player list, one name a line
//   driver register NAME              "Inscrire" with NAME typed into the field
//   driver load NAME                  NAME chosen in the player list
//   driver save NAME POINTS [COUNT]   NAME chosen, then COUNT games of POINTS saved (0: forever)
//
// With VELMIRA_KILL_AT=STEP:N (STEP one of create, write, flush, link, rename, close) the process
// kills itself with SIGKILL as it reaches the Nth such step of the registration or the saves. Every
// error box is written to the error stream; the exit status is 3 when one was shown.
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "fileio/fileio.h"
#include "toolkit/headless/widgetset.h"
#include "unit1/game.h"
#include "unit1/unit1.h"

namespace {

using fileio::Operation;

void ArmKill(const char* where) {
  static const std::map<std::string, Operation> steps{
      {"create", Operation::Create}, {"write", Operation::Write},   {"flush", Operation::Flush},
      {"link", Operation::Link},     {"rename", Operation::Rename}, {"close", Operation::Close}};
  const std::string s = where;
  const auto colon = s.find(':');
  const Operation step = steps.at(s.substr(0, colon));
  static int left;
  left = std::stoi(s.substr(colon + 1));
  fileio::FileFaults::Before = [step](Operation op) {
    if (op == step && --left == 0) raise(SIGKILL);
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string command = argv[1];
  auto headless = std::make_unique<HeadlessWidgetSet>();
  HeadlessWidgetSet& screen = *headless;
  TApplication app(std::move(headless));
  app.SetTitle("Velmira");
  app.Initialize();
  app.CreateForm(Form1, "TForm1");
  app.Run();
  TForm1& f = *Form1;
  // Armed only for the registration or the saves, not for the load before them.
  const auto arm = [] {
    if (const char* kill = std::getenv("VELMIRA_KILL_AT")) ArmKill(kill);
  };

  if (command == "list") {
    for (const std::string& name : f.ComboBox1->Items) std::cout << name << "\n";
  } else if (command == "register" && argc == 3) {
    f.Edit2->SetText(argv[2]);
    arm();
    f.Button5->Click();
  } else if (command == "load" && argc == 3) {
    f.ComboBox1->UserEdits(argv[2]);
  } else if (command == "save" && argc >= 4) {
    f.ComboBox1->UserEdits(argv[2]);
    const int points = std::stoi(argv[3]);
    const long count = argc > 4 ? std::stol(argv[4]) : 1;
    arm();
    for (long game = 0; count == 0 || game < count; ++game) {
      score = points;
      sauve = 0;
      app.Dispatch([&] { f.enregistrer(joueur, ResultLine(niveau, points)); });
    }
  } else {
    return 2;
  }
  for (const auto& box : screen.ShownBoxes) std::cerr << box.text << "\n";
  return screen.ShownBoxes.empty() ? 0 : 3;
}
