// The display-less widget set: the same platform interface as GTK+ 2 with no screen. Time moves
// on a virtual clock only when told to, and message boxes are recorded and answered by a script,
// so that every handler runs in a test in milliseconds. Its peers keep the one rule of the screen
// that the program can see: the keyboard focus leaves a control that is disabled or hidden.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/clock.h"
#include "toolkit/widgetset.h"

class HeadlessWidgetSet : public WidgetSet {
 public:
  struct ShownBox {
    std::string title, text;
    bool withCancel;
  };
  // Every box shown, in order.
  std::vector<ShownBox> ShownBoxes;
  // Decides each box's answer when set (OK otherwise); it may advance the clock to let time pass
  // while the box is open.
  std::function<TModalResult(const ShownBox&)> BoxScript;

  VirtualClock& Clock() { return clock_; }

  void Initialize(const std::string&, const TPicture&) override {}
  void CreatePeers(TForm& form) override;
  void ShowMainForm(TForm&) override {}
  // The caller drives the clock and the input: there is no loop to run.
  void RunLoop() override {}
  void QuitLoop() override {}
  TModalResult MessageBox(const std::string& title, const std::string& text,
                          bool withCancel) override {
    ShownBoxes.push_back({title, text, withCancel});
    return BoxScript ? BoxScript(ShownBoxes.back()) : TModalResult::mrOk;
  }
  ::Clock& GetClock() override { return clock_; }

 private:
  VirtualClock clock_;
};
