/*
 * Holds the common control state. Each setter stores only a real change and tells the peer which
 * kind of change it was. When the change can move or hide the control, it also asks the parent to
 * realign. Layout properties are handlers that call the same setters, so a layout takes the same
 * path as code. Parent links go both ways, through parent_ and the parent's children_, kept in
 * step by SetParent and the destructor.
 */
#include "toolkit/control.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "toolkit/form.h"
#include "toolkit/strings.h"

// ---- TControl

namespace {

TFontStyles ReadFontStyle(PropertyValue& v) {
  TFontStyles style = 0;
  std::istringstream words(v.String());
  // Reads a comma-separated list such as "bold,italic"; an empty value gives no style, and any
  // other word fails the read, " italic" with its space included.
  for (std::string w; std::getline(words, w, ',');) {
    if (w == "bold")
      style |= fsBold;
    else if (w == "italic")
      style |= fsItalic;
    else
      v.Fail("unknown font style " + w);
  }
  return style;
}

}  // namespace

TControl::TControl() {
  properties_.Declare("Parent", [this](PropertyValue& v) {
    auto* parent = dynamic_cast<TWinControl*>(v.Component());
    if (!parent) v.Fail("parent " + v.String() + " is not a container read before it");
    SetParent(parent);
  });
  properties_.Declare("Left", [this](PropertyValue& v) { SetLeft(v.Int()); });
  properties_.Declare("Top", [this](PropertyValue& v) { SetTop(v.Int()); });
  properties_.Declare("Width", [this](PropertyValue& v) { SetWidth(v.Int()); });
  properties_.Declare("Height", [this](PropertyValue& v) { SetHeight(v.Int()); });
  properties_.Declare("Caption", [this](PropertyValue& v) { SetCaption(v.String()); });
  properties_.Declare("Color", [this](PropertyValue& v) { SetColor(v.Color()); });
  properties_.Declare("Visible", [this](PropertyValue& v) { SetVisible(v.Bool()); });
  properties_.Declare("Enabled", [this](PropertyValue& v) { SetEnabled(v.Bool()); });
  properties_.Declare("TabOrder", [this](PropertyValue& v) { TabOrder = v.Int(); });
  properties_.Declare("Hint", [this](PropertyValue& v) { Hint = v.String(); });
  properties_.Declare("ShowHint", [this](PropertyValue& v) { ShowHint = v.Bool(); });
  // Each Font.* property copies the current font, changes one field and sets the copy; SetFont
  // then clears ParentFont.
  auto font = [this](auto change) {
    return [this, change](PropertyValue& v) {
      TFont f = Font();
      change(f, v);
      SetFont(f);
    };
  };
  properties_.Declare("Font.Name", font([](TFont& f, PropertyValue& v) { f.Name = v.String(); }));
  properties_.Declare("Font.Height", font([](TFont& f, PropertyValue& v) { f.Height = v.Int(); }));
  properties_.Declare("Font.Color", font([](TFont& f, PropertyValue& v) { f.Color = v.Color(); }));
  properties_.Declare("Font.Style",
                      font([](TFont& f, PropertyValue& v) { f.Style = ReadFontStyle(v); }));
}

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
  // The old and the new parent both lay out again, since each one's set of children changed.
  if (old) old->Realign();
  if (parent_) parent_->Realign();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Only a size change calls BoundsChanged, so a panel lays out its children again when resized
  // but not when moved.
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(Change::Bounds);
  if (resized) BoundsChanged();
  // The parent realigns after every change; a panel's own SetBounds on this child comes back here,
  // and its realigning_ flag stops the recursion.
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
  // An equal font is still applied while ParentFont is set, so setting it always detaches the
  // control from its parent's font.
  if (f == font_ && !ParentFont) return;
  font_ = f;
  ParentFont = false;
  Changed(Change::Font);
}

void TControl::SetFontSize(int points) {
  // Starts from the font in force, so a control that follows its parent's font keeps that font's
  // name, colour and style when only the size changes.
  TFont f = EffectiveFont();
  f.SetSize(points);
  SetFont(f);
}

TFont TControl::EffectiveFont() const {
  // Stops at the first control with its own font, or at the top one, whose stored font counts even
  // with ParentFont set; label → panel (both following) → form yields the form's font.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->ParentFont || !c->Parent()) return c->font_;
  return font_;
}

// ---- TWinControl

TWinControl::TWinControl() {
  properties_.Declare("OnKeyPress", [this](PropertyValue& v) { OnKeyPress = v.KeyPressHandler(); });
}

bool TWinControl::CanFocus() const {
  const TControl* top = this;
  while (top->Parent()) top = top->Parent();
  // Needs a form as the topmost ancestor and the control to be visible and enabled all the way up.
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
    // Any negative TabOrder sorts as the largest int, after every control that has an order.
    return w->TabOrder < 0 ? std::numeric_limits<int>::max() : w->TabOrder;
  };
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const TWinControl* a, const TWinControl* b) { return key(a) < key(b); });
  return ordered;
}

// ---- TComponent

void TComponent::Dispatch(const std::function<void()>& handler) {
  // With no form the handler runs directly and an exception it throws reaches the caller.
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

// Every list change reaches the owning control's peer as Change::Items.
void TStrings::Changed() { owner_.Changed(Change::Items); }
