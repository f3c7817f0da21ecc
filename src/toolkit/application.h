// The application object: title, icon, the main window, the event loop, modal message boxes and
// the error box for exceptions that escape an event handler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/picture.h"

class TTimer;

// Schedules timer ticks at start + k × interval.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Start(TTimer* timer) = 0;
  virtual void Stop(TTimer* timer) = 0;
  virtual std::int64_t NowMs() const = 0;
};

// The clock of a run with no display: time moves only when told to.
class VirtualClock : public Clock {
 public:
  void Start(TTimer* timer) override;
  void Stop(TTimer* timer) override;
  std::int64_t NowMs() const override { return now_; }
  // Runs every tick that falls due within the next ms milliseconds, in order of time.
  void Advance(std::int64_t ms);

 private:
  struct Entry {
    TTimer* timer;
    std::int64_t start;
    std::int64_t ticks;  // ticks already run
    std::uint64_t order;
  };
  std::vector<Entry> running_;
  std::int64_t now_ = 0;
  std::uint64_t order_ = 0;
};

enum class TModalResult { mrOk, mrCancel };

// What a widget set provides to show the window and run the loop.
class WidgetSet {
 public:
  virtual ~WidgetSet() = default;
  virtual void Initialize(const std::string& title, const TPicture& icon) = 0;
  virtual void CreatePeers(TForm& form) = 0;
  virtual void ShowMainForm(TForm& form) = 0;
  virtual void RunLoop() = 0;
  virtual void QuitLoop() = 0;
  virtual TModalResult MessageBox(const std::string& title, const std::string& text,
                                  bool withCancel) = 0;
  virtual Clock& GetClock() = 0;
};

class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Without a widget set the application runs on a virtual clock with scripted message boxes.
  void SetWidgetSet(std::unique_ptr<WidgetSet> ws);
  bool HasWidgetSet() const { return widgetSet_ != nullptr; }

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

  Clock& GetClock();
  VirtualClock* Virtual() { return widgetSet_ ? nullptr : &virtualClock_; }

  // Scripted boxes of a run with no display: every box shown is recorded, and the script (when
  // set) decides the answer; it may advance the virtual clock to let time pass while it is open.
  struct ShownBox {
    std::string title, text;
    bool withCancel;
  };
  std::vector<ShownBox> ShownBoxes;
  std::function<TModalResult(const ShownBox&)> BoxScript;

 private:
  void BuildForm(TForm& form, const std::string& className);
  TModalResult Box(const std::string& text, bool withCancel);

  std::unique_ptr<WidgetSet> widgetSet_;
  VirtualClock virtualClock_;
  std::string title_;
  TPicture icon_;
  std::unique_ptr<TForm> mainForm_;
  bool terminated_ = false;
};

extern TApplication* Application;
