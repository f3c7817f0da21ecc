/*
 * Implements the window. It converts font sizes, owns and finds components, and dispatches keys: a
 * press goes to the focused control's handler, or to an edit's filter, and a release of Enter
 * clicks the default button. It also moves the focus along the tab order, asks OnClose before
 * closing, and resolves ActiveControl by name once the layout is read. Every handler goes through
 * Dispatch, which uses the application when one is set and otherwise calls the handler directly.
 */
#include "toolkit/form.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/application.h"

int TFont::Size() const {
  if (Height >= 0) return Height;  // already in points
  // Example at 96 pixels per inch: Height −16 gives (1152 + 48) / 96 = 12 points, rounded to
  // nearest.
  return (-Height * 72 + ScreenPixelsPerInch / 2) / ScreenPixelsPerInch;
}

// Example at 96 pixels per inch: 12 points gives −((1152 + 36) / 72) = −16 pixels; the +36 rounds
// half up.
void TFont::SetSize(int points) { Height = -((points * ScreenPixelsPerInch + 36) / 72); }

TForm::TForm() {
  SetVisible(false);
  TabStop = false;
  properties_.Require("Width");
  properties_.Require("Height");
  properties_.Declare("ClientHeight",
                      [this](PropertyValue& v) { MenuBarHeight = Height() - v.Int(); });
  properties_.Require("ClientHeight");
  properties_.Declare("OnCreate", [this](PropertyValue& v) { OnCreate = v.NotifyHandler(); });
  properties_.Declare("OnResize", [this](PropertyValue& v) { OnResize = v.NotifyHandler(); });
  properties_.Declare("OnClose", [this](PropertyValue& v) { OnClose = v.CloseHandler(); });
  // Named before the control exists: looked up once the whole layout is read.
  properties_.Declare("ActiveControl",
                      [this](PropertyValue& v) { activeControlName_ = v.String(); });
}

TForm::~TForm() {
  // Children were created after their parents: free them first.
  while (!components_.empty()) components_.pop_back();
}

TButtonControl* TForm::DefaultButton() const {
  // With several buttons marked Default, the first one created wins.
  for (const auto& c : components_)
    if (auto* b = dynamic_cast<TButtonControl*>(c.get()); b && b->Default) return b;
  return nullptr;
}

void TForm::UserResizes(int clientWidth, int clientHeight) {
  // The window's own height includes the menu bar above the client area.
  const int w = clientWidth, h = clientHeight + MenuBarHeight;
  if (w == Width() && h == Height()) return;
  SetBounds(Left(), Top(), w, h);
  if (OnResize) Dispatch([this] { OnResize(this); });
}

TComponent* TForm::FindComponent(const std::string& name) const {
  for (const auto& c : components_)
    if (c->Name == name) return c.get();
  return nullptr;
}

void TForm::FocusChanged(TWinControl* control) { focused_ = control; }

char TForm::KeyPress(char key) {
  if (key == '\r') {
    enterPressed_ = true;
    // The control holding the focus at the press is recorded, so the release can tell whether the
    // focus moved to another control in between.
    enterPressedIn_ = focused_;
  }
  TWinControl* target = focused_;
  if (target && target->ShowingAndEnabled()) {
    if (auto* edit = dynamic_cast<TEdit*>(target)) return edit->FilterKey(key);
    if (target->OnKeyPress) Dispatch([&] { target->OnKeyPress(target, key); });
  }
  return key;
}

void TForm::KeyRelease(char key) {
  if (key != '\r' || !enterPressed_) return;
  enterPressed_ = false;
  // A null focus still clicks the default button; only a focus taken by another control cancels
  // the click.
  if (focused_ && focused_ != enterPressedIn_) return;
  TButtonControl* button = DefaultButton();
  if (button && button->Visible() && button->Enabled()) button->Click();
}

void TForm::UserTypes(char key) {
  TWinControl* target = focused_;
  // The target is read before KeyPress, whose handler may move the focus; the character goes only
  // into the edit that had the focus at the press, and only if it is still showing and enabled.
  char passed = KeyPress(key);
  if (auto* edit = dynamic_cast<TEdit*>(target); edit && passed && edit->ShowingAndEnabled())
    edit->Insert(passed);
  KeyRelease(key);
}

namespace {
// Every control of the window that can hold the focus, depth first in each parent's tab order.
void InTabOrder(const TWinControl& parent, std::vector<TWinControl*>& out) {
  for (TWinControl* c : parent.TabOrderedControls()) {
    out.push_back(c);
    InTabOrder(*c, out);
  }
}
}  // namespace

void TForm::UserTabs(bool forward) {
  std::vector<TWinControl*> order;
  InTabOrder(*this, order);
  if (!forward) std::reverse(order.begin(), order.end());
  // On from the focused control (from the start with none), round to the control itself.
  const auto at = std::find(order.begin(), order.end(), focused_);
  // Example: with four controls and the focus at index 3, from is 4, so the loop tries 0, 1, 2 and
  // then 3, the focused control itself, last.
  const size_t from = at == order.end() ? 0 : static_cast<size_t>(at - order.begin()) + 1;
  for (size_t i = 0; i < order.size(); ++i) {
    TWinControl* c = order[(from + i) % order.size()];
    if (c->TabStop && c->CanFocus()) return c->SetFocus();
  }
  FocusChanged(nullptr);
}

bool TForm::CloseQuery() {
  // With no OnClose handler the action stays caFree and the window may close.
  TCloseAction action = TCloseAction::caFree;
  bool completed = false;
  Dispatch([&] {
    if (OnClose) OnClose(this, action);
    completed = true;
  });
  // A handler that failed leaves the window open.
  return completed && action != TCloseAction::caNone;
}

void TForm::Loaded() {
  TWinControl::Loaded();
  if (activeControlName_.empty()) return;
  // The cast gives null both for a missing name and for a component that is not a windowed
  // control; either case throws.
  ActiveControl = dynamic_cast<TWinControl*>(FindComponent(activeControlName_));
  if (!ActiveControl)
    throw std::runtime_error("Window layout " + Name + ": no control named " + activeControlName_);
}

void TForm::DoCreate() {
  if (OnCreate) Dispatch([this] { OnCreate(this); });
}

void TForm::Dispatch(const std::function<void()>& handler) {
  if (application_)
    application_->Dispatch(handler);
  else
    handler();
}

Clock* TForm::GetClock() const { return application_ ? &application_->GetClock() : nullptr; }
