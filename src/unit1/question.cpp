#include "unit1/unit1.h"

namespace {
constexpr TColor answerFieldColour = 0xFFFFFF;
constexpr int pictureBoxSize = 320;

// Puts the box back to a full-size square on the window, so that Panel3 lays it out afresh
// when it becomes its child again.
void LiftOntoWindow(TImage* box) {
  box->SetParent(Form1);
  box->SetWidth(pictureBoxSize);
  box->SetHeight(pictureBoxSize);
}
}  // namespace

void TForm1::proposer() {
  Label3->SetVisible(false);
  Label2->SetVisible(false);
  Image1->SetVisible(false);
  Image3->SetVisible(false);

  tirer();
  const std::int32_t unites = nombre % 10;
  const std::int32_t dizaines = nombre / 10;

  // Odd numbers show the units on the left, even ones the tens; a zero digit has no picture, so
  // its box stays hidden with whatever it held before.
  TImage* unitsBox = nombre % 2 == 1 ? Image1 : Image3;
  TImage* tensBox = nombre % 2 == 1 ? Image3 : Image1;
  if (unites != 0) {
    unitsBox->LoadFromResourceName(IntToStr(unites) + "u");
    unitsBox->SetVisible(true);
  }
  if (dizaines != 0) {
    tensBox->LoadFromResourceName(IntToStr(dizaines) + "d");
    tensBox->SetVisible(true);
  }

  LiftOntoWindow(Image1);
  LiftOntoWindow(Image3);
  Image1->SetParent(Panel3);
  Image3->SetParent(Panel3);

  Edit1->SetColor(answerFieldColour);
  Edit1->SetEnabled(true);
  Edit1->SetText("");
  // The window may not be showing (not yet shown, or hidden): then the field just waits.
  if (Edit1->CanFocus()) Edit1->SetFocus();

  Label2->SetCaption(IntToStr(nombre));
  Label2->SetLeft(Panel3->Left() + (Panel3->Width() - Label2->Width()) / 2);

  repondu = 0;
}
