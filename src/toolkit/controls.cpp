/*
 * Implements the model side of the controls. Each setter stores a value only when it differs from
 * the current one, then tells the control's Peer through Changed; changes that move, resize, show
 * or hide a control, or give it a new parent, also ask the parent to Realign. TPanel's Realign
 * places its visible children in one row, centred vertically, sharing the spare width among the
 * gaps. User actions such as clicks, picks, key presses and timer ticks run their handlers through
 * Application->Dispatch. A TTimer registers with the application's clock only while it is enabled
 * and has a positive interval.
 */
#include "toolkit/controls.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "toolkit/fonts.h"
#include "toolkit/resources.h"
#include "toolkit/text.h"

// ---- TControl

TControl::~TControl() {
  // The parent's child list holds raw pointers, so a freed control must leave it, or the parent
  // would walk a dangling pointer when it next realigns.
  if (parent_) std::erase(parent_->children_, this);
}

void TControl::Changed(Change what) {
  if (Peer) Peer->Update(what);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  TWinControl* old = parent_;
  // The lists are updated before Changed, so both lists already reflect the move when the peer is
  // told; then both parents realign, since one lost a child and the other gained one.
  if (old) std::erase(old->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed(Change::Parent);
  if (old) old->Realign();
  if (parent_) parent_->Realign();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Returning early on equal bounds avoids a notification and a parent realign that would do
  // nothing.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(Change::Bounds);
  // BoundsChanged runs only on a change of size; a plain move skips it.
  if (resized) BoundsChanged();
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed(Change::Visible);
  if (parent_) parent_->Realign();
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed(Change::Enabled);
}

bool TControl::ShowingAndEnabled() const {
  // A control counts as showing and enabled only when it and every ancestor up to the top are
  // visible and enabled.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TControl::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  Changed(Change::Caption);
}

void TControl::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Changed(Change::Color);
}

void TControl::SetFont(const TFont& f) {
  // Setting an equal font still takes effect while ParentFont is on, because storing it clears
  // ParentFont and makes the font the control's own.
  if (f == font_ && !ParentFont) return;
  font_ = f;
  ParentFont = false;
  Changed(Change::Font);
}

void TControl::SetFontSize(int points) {
  // Starting from the effective font keeps the inherited name and style and changes only the size,
  // which SetFont then makes the control's own.
  TFont f = EffectiveFont();
  f.SetSize(points);
  SetFont(f);
}

TFont TControl::EffectiveFont() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->ParentFont || !c->Parent()) return c->font_;
  return font_;
}

// ---- TWinControl

bool TWinControl::CanFocus() const {
  const TControl* top = this;
  while (top->Parent()) top = top->Parent();
  // A control that is not inside a form cannot take the focus, even when it is visible and
  // enabled.
  return dynamic_cast<const TForm*>(top) != nullptr && ShowingAndEnabled();
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw std::runtime_error("Cannot focus a disabled or invisible window");
  if (OwnerForm) OwnerForm->FocusChanged(this);
  Changed(Change::Focus);
}

bool TWinControl::Focused() const { return OwnerForm && OwnerForm->FocusedControl() == this; }

// ---- TPanel

void TPanel::Realign() {
  // Moving each child below calls this panel's Realign again through SetBounds; the realigning_
  // flag makes those nested calls return at once.
  if (!ChildSizing.Enabled || realigning_) return;
  realigning_ = true;
  std::vector<TControl*> shown;
  for (TControl* c : Controls())
    if (c->Visible()) shown.push_back(c);
  if (!shown.empty()) {
    const int n = static_cast<int>(shown.size());
    // Example: three visible children 50 wide, LeftRightSpacing 4, HorizontalSpacing 6: needW = 8
    // + 12 + 150 = 170. In a panel 250 wide, extraPerGap = 80 / 4 = 20, so x runs 24, 100, 176 and
    // the right margin is also 24.
    int needW = 2 * ChildSizing.LeftRightSpacing + (n - 1) * ChildSizing.HorizontalSpacing;
    int rowH = 0;
    for (TControl* c : shown) {
      needW += c->Width();
      rowH = std::max(rowH, c->Height());
    }
    // The spare room (or the shortfall) is shared by the gaps, the outer margins included.
    const int extraPerGap = (Width() - needW) / (n + 1);
    const int top =
        ChildSizing.TopBottomSpacing + (Height() - 2 * ChildSizing.TopBottomSpacing - rowH) / 2;
    int x = ChildSizing.LeftRightSpacing + extraPerGap;
    for (TControl* c : shown) {
      c->SetBounds(x, top, c->Width(), c->Height());
      x += c->Width() + ChildSizing.HorizontalSpacing + extraPerGap;
    }
  }
  realigning_ = false;
}

// ---- TLabel

TLabel::TLabel() = default;
TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& text) {
  TControl::SetCaption(text);
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!AutoSize) return;
  // An empty caption is measured as a space, so the label keeps one line's height while its width
  // drops to 0.
  TextSize size = MeasureText(EffectiveFont(), Caption().empty() ? std::string(" ") : Caption());
  SetBounds(Left(), Top(), Caption().empty() ? 0 : size.width, size.height);
}

TCanvas& TLabel::Canvas() {
  // The canvas is created on first use and then kept for the label's life.
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return *canvas_;
}

// ---- TEdit

char TEdit::FilterKey(char key) {
  if (OnKeyPress) Application->Dispatch([&] { OnKeyPress(this, key); });
  return key;
}

void TEdit::Insert(char key) {
  std::string t = Text();
  if (key == '\b') {
    t = DropLastCharacter(t);
  } else if (static_cast<unsigned char>(key) >= 32) {
    // The limit counts characters, not bytes: with MaxLength 3 and text "abc", printable keys do
    // nothing, but Backspace still works.
    if (MaxLength > 0 && CharacterCount(t) >= MaxLength) return;
    t.push_back(key);
  } else {
    return;
  }
  SetText(t);
}

// ---- TComboBox

void TComboBox::ItemsClear() {
  Items.clear();
  Changed(Change::Items);
}

void TComboBox::ItemsAdd(const std::string& s) {
  Items.push_back(s);
  Changed(Change::Items);
}

void TComboBox::SetSorted(bool on) {
  if (on && !sorted_) {
    // stable_sort keeps items that CompareText finds equal in their present order; the peer is
    // told only when a sort actually ran.
    std::stable_sort(Items.begin(), Items.end(), [](const std::string& a, const std::string& b) {
      return CompareText(a, b) < 0;
    });
    Changed(Change::Items);
  }
  sorted_ = on;
}

// at throws for an index out of range; a negative index becomes a huge size_t and throws too.
void TComboBox::UserPicks(int index) { UserEdits(Items.at(static_cast<size_t>(index))); }

void TComboBox::UserEdits(const std::string& text) {
  // The text is set before OnChange, so the handler reads the picked or typed text.
  SetText(text);
  if (OnChange) Application->Dispatch([this] { OnChange(this); });
}

// ---- TListBox

void TListBox::ItemsClear() {
  items_.clear();
  Changed(Change::Items);
}

void TListBox::ItemsAdd(const std::string& s) {
  items_.push_back(s);
  Changed(Change::Items);
}

// ---- TImage

void TImage::SetPicture(TPicture p) {
  picture_ = std::move(p);
  Changed(Change::Picture);
}

void TImage::LoadFromResourceName(const std::string& name) {
  std::string_view data = Resources::Require(name, "PNG");
  SetPicture(TPicture::FromPng(data));  // decoded afresh at every load
}

// ---- Buttons, timers, menus

void TButtonControl::Click() {
  // Only the button's own Enabled is checked here, not that of its parents.
  if (Enabled() && OnClick) Application->Dispatch([this] { OnClick(this); });
}

TTimer::~TTimer() {
  // Unregistering stops the clock from ticking a freed timer; the null check covers a timer
  // destroyed after the application.
  if (Application) Application->GetClock().Stop(this);
}

void TTimer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Restart();
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Restart();
}

void TTimer::Restart() {
  Clock& clock = Application->GetClock();
  // Stopping first means a new interval or a re-enable counts from now; a disabled timer, or one
  // with an interval of 0 or less, stays stopped.
  clock.Stop(this);
  if (enabled_ && interval_ > 0) clock.Start(this);
}

void TTimer::Tick() {
  if (OnTimer) Application->Dispatch([this] { OnTimer(this); });
}

void TMenuItem::Click() {
  if (OnClick) Application->Dispatch([this] { OnClick(this); });
}
