#include "unit1/unit1.h"

namespace {
constexpr TColor frameOutline = 0x008000;  // green
constexpr TColor barFill = 0x00FF00;       // lime
constexpr TColor barOutline = 0xFF0000;    // red
}  // namespace

void TForm1::gaugeProgress(std::int32_t ticks) {
  TCanvas& canvas = gauge->Canvas();
  const std::int32_t W = gauge->Width(), H = gauge->Height();
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Brush.Color = couleurjauge;
  canvas.Pen.Color = frameOutline;
  canvas.Pen.Width = 3;
  canvas.Rectangle(0, 0, W, H);
  canvas.Brush.Color = barFill;
  canvas.Pen.Color = barOutline;
  canvas.Pen.Width = 1;
  // The bottom edge stays put and the top climbs with the ticks; at 0 ticks the top lies below
  // the bottom, which leaves a thin band along the foot of the gauge.
  canvas.Rectangle(2, H + 2 - (H * ticks) / 100, W - 2, H - 2);
}

void TForm1::lescore(std::int32_t score) {
  TCanvas& canvas = gauge->Canvas();
  const std::int32_t W = gauge->Width(), H = gauge->Height();
  canvas.Font.SetSize(36);
  canvas.Font.Name = "times";
  canvas.Font.Style = fsBold;
  const std::string text = IntToStr(score);
  const std::int32_t tw = canvas.TextWidth(text);
  const std::int32_t th = canvas.TextHeight(text);
  // Redrawing the gauge wipes the previous score.
  gaugeProgress(temps);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Color = clBlack;
  canvas.TextOut((W - tw) / 2, (H - th) / 2, text);
}

void TForm1::reinitialiser() {
  Form1->SetCaption(StatusCaption());
  score = 0;
  temps = 0;
  gaugeProgress(0);
  lescore(0);
}
