#include "unit1/unit1.h"

namespace {
constexpr char backspace = 8, enter = 13;
constexpr TColor rightColour = 0xFFFFFF;
constexpr TColor wrongColour = 0xDDFFDD;
constexpr int shortPauseTick = 100;  // ms; five ticks after a right answer
constexpr int longPauseTick = 400;   // ms; five ticks after a wrong answer
constexpr std::int32_t pauseTicks = 5;
}  // namespace

void TForm1::Edit1KeyPress(TObject*, char& Key) {
  if (Key != backspace && Key != enter && (Key < '0' || Key > '9')) Key = 0;
  // Enter passes on unchanged, so that its release still reaches the default button.
  if (Key == enter && !Edit1->Text().empty()) verifier();
}

void TForm1::BitBtn5Click(TObject*) { verifier(); }

void TForm1::verifier() {
  // One point per question: a right answer stands until the next question.
  if (repondu != 0) return;
  // Compared as text, so "07" or " 7" is not 7, and nothing here can fail.
  if (Edit1->Text() == IntToStr(nombre)) {
    score = score + 1;
    lescore(score);
    Edit1->SetColor(rightColour);
    Timer3->SetInterval(shortPauseTick);
    Timer3->SetEnabled(true);
    repondu = 1;
  } else {
    Edit1->SetEnabled(false);
    Edit1->SetColor(wrongColour);
    Label3->SetVisible(true);
    Label2->SetVisible(true);
    // Judging the same wrong text again writes the same values: a running pause goes on as it was.
    Timer3->SetInterval(longPauseTick);
    Timer3->SetEnabled(true);
  }
}

void TForm1::Timer3Timer(TObject*) {
  // A pause cut short from outside leaves its ticks here, which shortens the next pause.
  attente = attente + 1;
  if (attente == pauseTicks) {
    Timer3->SetEnabled(false);
    proposer();
    attente = 0;
    Edit1->SetEnabled(true);
  }
}
