// The application object: title, icon, the main window, the event loop, modal message boxes and
// the error box for exceptions that escape an event handler. What it shows and how time passes
// belong to the widget set it is given: GTK+ 2 for the program, the display-less one for tests.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "toolkit/form.h"
#include "toolkit/picture.h"
#include "toolkit/widgetset.h"

class TApplication {
 public:
  explicit TApplication(std::unique_ptr<WidgetSet> widgetSet);
  ~TApplication();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& t) { title_ = t; }
  const TPicture& Icon() const { return icon_; }

  // Takes "MAINICON" from the resource list as the icon and connects the widget set.
  void Initialize();

  // Builds the main window, of class T, from the layout registered under className; ref is set
  // before any of its handlers runs. The program has one window: a second is an error.
  template <class T>
  void CreateForm(T*& ref, const std::string& className) {
    if (mainForm_) throw std::logic_error("The application already has its main window");
    auto form = std::make_unique<T>();
    ref = form.get();
    mainForm_ = std::move(form);
    BuildForm(*ref, className);
  }
  TForm* MainForm() const { return mainForm_.get(); }

  void Run();
  // The loop ends once the running handler has returned.
  void Terminate();
  bool Terminated() const { return terminated_; }

  // A modal box with the text and an OK button; enabled timers keep ticking while it is open.
  void ShowMessage(const std::string& text);

  // Runs an event handler; an exception that escapes it is shown in the error box, whose OK
  // returns to the loop and whose Cancel ends the program.
  void Dispatch(const std::function<void()>& handler);

  Clock& GetClock() { return widgetSet_->GetClock(); }

 private:
  void BuildForm(TForm& form, const std::string& className);

  std::unique_ptr<WidgetSet> widgetSet_;
  std::string title_;
  TPicture icon_;
  std::unique_ptr<TForm> mainForm_;
  bool terminated_ = false;
};

extern TApplication* Application;
