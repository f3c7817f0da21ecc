// Timers on GLib's main loop: ticks at start + k × interval, so they never drift.
#pragma once

#include <glib.h>

#include <cstdint>
#include <functional>
#include <map>

#include "toolkit/clock.h"

// When a timer's next tick falls, given the ticks it has run. A timer left far behind (by a long
// handler, say) skips the ticks it lost rather than firing a burst of them.
struct NextTick {
  std::int64_t ticks;  // ticks counted as run, the lost ones included
  std::int64_t due;    // time of the next tick
};
NextTick ScheduleNextTick(std::int64_t start, std::int64_t ticks, std::int64_t interval,
                          std::int64_t now);

class GlibClock : public Clock {
 public:
  GlibClock() = default;
  ~GlibClock() override;
  GlibClock(const GlibClock&) = delete;
  GlibClock& operator=(const GlibClock&) = delete;

  void Start(TTimer* timer) override;
  void Stop(TTimer* timer) override;
  std::int64_t NowMs() const override { return g_get_monotonic_time() / 1000; }

 private:
  struct Entry {
    GlibClock* clock = nullptr;
    TTimer* timer = nullptr;
    std::int64_t start = 0, ticks = 0;
    guint source = 0;
  };
  void Arm(Entry& e);
  static gboolean Fire(gpointer data);
  std::map<TTimer*, Entry> running_;
};
