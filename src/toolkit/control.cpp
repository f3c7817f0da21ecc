#include "toolkit/control.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "toolkit/form.h"
#include "toolkit/strings.h"

// ---- TControl

TControl::~TControl() {
  if (parent_) std::erase(parent_->children_, this);
}

void TControl::Changed(Change what) {
  if (Peer) Peer->Update(what);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  TWinControl* old = parent_;
  if (old) std::erase(old->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed(Change::Parent);
  if (old) old->Realign();
  if (parent_) parent_->Realign();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(Change::Bounds);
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
  if (f == font_ && !ParentFont) return;
  font_ = f;
  ParentFont = false;
  Changed(Change::Font);
}

void TControl::SetFontSize(int points) {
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
  return dynamic_cast<const TForm*>(top) != nullptr && ShowingAndEnabled();
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw std::runtime_error("Cannot focus a disabled or invisible window");
  if (OwnerForm) OwnerForm->FocusChanged(this);
  Changed(Change::Focus);
}

bool TWinControl::Focused() const { return OwnerForm && OwnerForm->FocusedControl() == this; }

std::vector<TWinControl*> TWinControl::TabOrderedControls() const {
  std::vector<TWinControl*> ordered;
  for (TControl* c : children_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) ordered.push_back(w);
  auto key = [](const TWinControl* w) {
    return w->TabOrder < 0 ? std::numeric_limits<int>::max() : w->TabOrder;
  };
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const TWinControl* a, const TWinControl* b) { return key(a) < key(b); });
  return ordered;
}

// ---- TComponent

void TComponent::Dispatch(const std::function<void()>& handler) {
  if (OwnerForm)
    OwnerForm->Dispatch(handler);
  else
    handler();
}

// ---- TStrings

void TStrings::Clear() {
  lines_.clear();
  Changed();
}

void TStrings::Add(const std::string& s) {
  lines_.push_back(s);
  Changed();
}

void TStrings::Changed() { owner_.Changed(Change::Items); }
