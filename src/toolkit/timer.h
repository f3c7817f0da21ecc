// A timer: ticks every Interval milliseconds on the application's clock while it is enabled.
#pragma once

#include "toolkit/control.h"

class TTimer : public TComponent {
 public:
  TTimer();
  const char* ClassName() const override { return "TTimer"; }
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }
  // Writing the value it already has changes nothing; a real change restarts the period.
  void SetEnabled(bool on);
  void SetInterval(int ms);
  TNotifyEvent OnTimer;
  void Tick();  // called by the clock

 private:
  void Restart();
  bool enabled_ = false;
  int interval_ = 1000;
};
