/*
 * Gives the label, edit, combo box and buttons their properties and input paths. A typed key can
 * pass through FilterKey, and Insert edits the text. A pick or edit in the combo box sets its text
 * and then fires OnChange. Every handler runs through Dispatch.
 */
#include "toolkit/controls-standard.h"

#include "toolkit/canvas.h"
#include "toolkit/fonts.h"
#include "toolkit/text.h"

// ---- TLabel

TLabel::TLabel() {
  properties_.Declare("AutoSize", [this](PropertyValue& v) { AutoSize = v.Bool(); });
  properties_.Declare("Transparent", [this](PropertyValue& v) { Transparent = v.Bool(); });
}
TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& text) {
  TControl::SetCaption(text);
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!AutoSize || Loading) return;
  // An empty caption is measured as one space, so the label keeps a line's height while its width
  // becomes 0.
  TextSize size = MeasureText(EffectiveFont(), Caption().empty() ? std::string(" ") : Caption());
  SetBounds(Left(), Top(), Caption().empty() ? 0 : size.width, size.height);
}

TCanvas& TLabel::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return *canvas_;
}

// ---- TEdit

TEdit::TEdit() {
  properties_.Declare("Text", [this](PropertyValue& v) { SetText(v.String()); });
  properties_.Declare("MaxLength", [this](PropertyValue& v) { MaxLength = v.Int(); });
  properties_.Declare("CenterText", [this](PropertyValue& v) { CenterText = v.Bool(); });
}

char TEdit::FilterKey(char key) {
  // The lambda passes key by reference, so the value the handler leaves, 0 to cancel, is what
  // returns.
  if (OnKeyPress) Dispatch([&] { OnKeyPress(this, key); });
  return key;
}

void TEdit::Insert(char key) {
  std::string t = Text();
  if (key == '\b') {
    // Backspace drops the last character; other codes below 32 change nothing.
    t = DropLastCharacter(t);
  } else if (static_cast<unsigned char>(key) >= 32) {
    // MaxLength counts characters, not bytes, and 0 or less means no limit; in a full field the
    // key is dropped.
    if (MaxLength > 0 && CharacterCount(t) >= MaxLength) return;
    t.push_back(key);
  } else {
    return;
  }
  SetText(t);
}

// ---- TComboBox

TComboBox::TComboBox() : Items(*this) {
  properties_.Declare("Text", [this](PropertyValue& v) { SetText(v.String()); });
  properties_.Declare("MaxLength", [this](PropertyValue& v) { MaxLength = v.Int(); });
  properties_.Declare("AutoComplete", [this](PropertyValue& v) { AutoComplete = v.Bool(); });
  properties_.Declare("OnChange", [this](PropertyValue& v) { OnChange = v.NotifyHandler(); });
}

void TComboBox::SetSorted(bool on) {
  // Items are sorted once, when sorting is switched on; switching it off keeps the current order.
  if (on && !sorted_) {
    Items.Sort([](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  }
  sorted_ = on;
}

void TComboBox::UserPicks(int index) { UserEdits(Items[index]); }

void TComboBox::UserEdits(const std::string& text) {
  SetText(text);
  if (OnChange) Dispatch([this] { OnChange(this); });
}

// ---- Buttons

TButtonControl::TButtonControl() {
  properties_.Declare("Default", [this](PropertyValue& v) { Default = v.Bool(); });
  properties_.Declare("OnClick", [this](PropertyValue& v) { OnClick = v.NotifyHandler(); });
}

void TButtonControl::Click() {
  // A disabled button ignores the click, even when Click is called from code.
  if (Enabled() && OnClick) Dispatch([this] { OnClick(this); });
}
