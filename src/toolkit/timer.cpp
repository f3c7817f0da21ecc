/*
 * Runs timers on the owning form's clock: each real change of Enabled or Interval stops the timer
 * there and starts it again only when it is enabled with a positive interval.
 */
#include "toolkit/timer.h"

#include <stdexcept>

#include "toolkit/clock.h"
#include "toolkit/form.h"

TTimer::TTimer() {
  properties_.Declare("Interval", [this](PropertyValue& v) { SetInterval(v.Int()); });
  properties_.Declare("OnTimer", [this](PropertyValue& v) { OnTimer = v.NotifyHandler(); });
  // Last: enabling starts the period.
  properties_.Declare("Enabled", [this](PropertyValue& v) { SetEnabled(v.Bool()); });
}

TTimer::~TTimer() {
  if (Clock* clock = OwnerForm ? OwnerForm->GetClock() : nullptr) clock->Stop(this);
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

// Throws when the form has no clock, so a real change of Interval or Enabled fails until the timer
// sits on such a form.
void TTimer::Restart() {
  Clock* clock = OwnerForm ? OwnerForm->GetClock() : nullptr;
  if (!clock) throw std::logic_error("Timer " + Name + " is not on a window of the application");
  clock->Stop(this);
  if (enabled_ && interval_ > 0) clock->Start(this);
}

void TTimer::Tick() {
  if (OnTimer) Dispatch([this] { OnTimer(this); });
}
