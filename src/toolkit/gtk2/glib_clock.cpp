/*
 * Runs TTimer ticks on GLib's main loop. Each running timer has an Entry in running_; Arm
 * schedules a one-shot GLib timeout at the time ScheduleNextTick computes, and Fire re-arms before
 * calling Tick. Map entries keep their addresses, so the Entry pointer handed to GLib stays valid
 * until Stop removes its source.
 */
#include "toolkit/gtk2/glib_clock.h"

#include <algorithm>

#include "toolkit/timer.h"

NextTick ScheduleNextTick(std::int64_t start, std::int64_t ticks, std::int64_t interval,
                          std::int64_t now) {
  std::int64_t due = start + (ticks + 1) * interval;
  // Example: start 0, interval 100, two ticks run, now 450: due 300 is before 350, so ticks
  // becomes 4 and due 500. At now 350 the tick is not skipped and fires at once.
  if (due < now - interval) {
    ticks = (now - start) / interval;
    due = start + (ticks + 1) * interval;
  }
  return {ticks, due};
}

GlibClock::~GlibClock() {
  for (auto& [timer, e] : running_)
    if (e.source) g_source_remove(e.source);
}

void GlibClock::Start(TTimer* timer) {
  // Stopping first removes any old source and resets the count when a running timer is started
  // again.
  Stop(timer);
  Entry& e = running_[timer];
  e.clock = this;
  e.timer = timer;
  e.start = NowMs();
  e.ticks = 0;
  Arm(e);
}

void GlibClock::Stop(TTimer* timer) {
  auto it = running_.find(timer);
  if (it == running_.end()) return;
  if (it->second.source) g_source_remove(it->second.source);
  running_.erase(it);
}

void GlibClock::Arm(Entry& e) {
  const std::int64_t now = NowMs();
  const NextTick next = ScheduleNextTick(e.start, e.ticks, e.timer->Interval(), now);
  e.ticks = next.ticks;
  e.source =
      g_timeout_add(static_cast<guint>(std::max<std::int64_t>(0, next.due - now)), &Fire, &e);
}

gboolean GlibClock::Fire(gpointer data) {
  auto* e = static_cast<Entry*>(data);
  TTimer* timer = e->timer;
  e->source = 0;
  ++e->ticks;
  e->clock->Arm(*e);  // armed before the handler runs, which may stop or restart the timer
  timer->Tick();
  return FALSE;
}
