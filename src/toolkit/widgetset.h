// What a widget set provides to the application: the window on screen, the event loop, modal
// boxes and the clock that schedules timers.
#pragma once

#include <string>

#include "toolkit/clock.h"
#include "toolkit/picture.h"

class TForm;

enum class TModalResult { mrOk, mrCancel };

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
