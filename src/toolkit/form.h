// The window: owns its components, dispatches the keyboard to the focused control and clicks the
// default button on the release of Enter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/handlers.h"

class Clock;
class TApplication;

class TForm : public TWinControl {
 public:
  TForm();
  ~TForm() override;
  const char* ClassName() const override { return "TForm"; }

  TNotifyEvent OnCreate, OnResize;
  TCloseEvent OnClose;

  TMainMenu* Menu = nullptr;
  TWinControl* ActiveControl = nullptr;  // focused when the window is first shown
  TButtonControl* DefaultButton() const;

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height() - MenuBarHeight; }
  int MenuBarHeight = 0;
  // The window manager's resize: the client area takes the new size, then OnResize runs.
  void UserResizes(int clientWidth, int clientHeight);

  // Ownership: every component of the window is created through here and freed with it.
  template <class T>
  T* Create(const std::string& name) {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    raw->Name = name;
    raw->OwnerForm = this;
    components_.push_back(std::move(owned));
    return raw;
  }
  TComponent* FindComponent(const std::string& name) const;
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

  // Keyboard focus.
  TWinControl* FocusedControl() const { return focused_; }
  void FocusChanged(TWinControl* control);  // from SetFocus or the widget set

  // A key pressed and released with the focus where it is now. The press goes to the focused
  // control's OnKeyPress first; Enter released in the control where it was pressed clicks the
  // default button when it is visible and enabled. A focus lost meanwhile (the key's handler
  // disabled or hid that control) still counts as the same control; one taken by another does
  // not.
  char KeyPress(char key);
  void KeyRelease(char key);
  // Typing a character as a user does: press (and the field's edit), then release.
  void UserTypes(char key);
  // Tab (or Shift+Tab) as a user presses it: the focus moves on to the next control that Tab
  // stops at and that can take the focus, in the tab order of each parent, depth first; after
  // the last it starts again from the first. With none the window keeps no focus.
  void UserTabs(bool forward);

  // The application that shows the window: its handlers run through it, its timers on its clock.
  void SetApplication(TApplication* application) { application_ = application; }
  void Dispatch(const std::function<void()>& handler);
  Clock* GetClock() const;

  // Runs OnClose; returns true when the window may close.
  bool CloseQuery();

  // The handler names that a layout of this class may bind, and the hook that looks up the
  // components by name once the layout is read (before OnCreate runs).
  virtual HandlerTable Handlers() { return {}; }
  virtual void BindComponents() {}

  // Every component of the layout has been read: the active control is looked up.
  void Loaded() override;
  // The window is built: runs OnCreate.
  void DoCreate();

 private:
  std::vector<std::unique_ptr<TComponent>> components_;
  TApplication* application_ = nullptr;
  std::string activeControlName_;
  TWinControl* focused_ = nullptr;
  TWinControl* enterPressedIn_ = nullptr;
  bool enterPressed_ = false;
};
