#include "toolkit/controls-standard.h"

#include "toolkit/canvas.h"
#include "toolkit/fonts.h"
#include "toolkit/text.h"

// ---- TLabel

TLabel::TLabel() = default;
TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& text) {
  TControl::SetCaption(text);
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!AutoSize) return;
  TextSize size = MeasureText(EffectiveFont(), Caption().empty() ? std::string(" ") : Caption());
  SetBounds(Left(), Top(), Caption().empty() ? 0 : size.width, size.height);
}

TCanvas& TLabel::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return *canvas_;
}

// ---- TEdit

char TEdit::FilterKey(char key) {
  if (OnKeyPress) Dispatch([&] { OnKeyPress(this, key); });
  return key;
}

void TEdit::Insert(char key) {
  std::string t = Text();
  if (key == '\b') {
    t = DropLastCharacter(t);
  } else if (static_cast<unsigned char>(key) >= 32) {
    if (MaxLength > 0 && CharacterCount(t) >= MaxLength) return;
    t.push_back(key);
  } else {
    return;
  }
  SetText(t);
}

// ---- TComboBox

void TComboBox::SetSorted(bool on) {
  if (on && !sorted_) {
    Items.SortByKey(CollationKey);
  }
  sorted_ = on;
}

void TComboBox::UserPicks(int index) { UserEdits(Items[index]); }

void TComboBox::UserEdits(const std::string& text) {
  SetText(text);
  if (OnChange) Dispatch([this] { OnChange(this); });
}

// ---- Buttons

void TButtonControl::Click() {
  if (Enabled() && OnClick) Dispatch([this] { OnClick(this); });
}
