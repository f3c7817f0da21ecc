// When the GLib clock schedules a timer's next tick: on the grid start + k × interval, and past a
// long stall it skips the ticks it lost instead of firing them in a burst.
#include <gtest/gtest.h>

#include "toolkit/gtk2/glib_clock.h"

namespace {

TEST(GlibClockSchedule, TicksStayOnTheGridAndSkipWhatALongStallLost) {
  struct Case {
    const char* what;
    std::int64_t ticks, now;
    NextTick expected;
  };
  // A timer started at 1000 with a 700 ms interval.
  const Case cases[] = {
      {"the first tick", 0, 1000, {0, 1700}},
      {"on time", 3, 3100, {3, 3800}},
      {"a little late: the next tick keeps its place", 3, 3500, {3, 3800}},
      {"one interval late: still caught up tick by tick", 3, 3800 + 650, {3, 3800}},
      {"far behind: the lost ticks are skipped", 3, 10000, {12, 10100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NextTick next = ScheduleNextTick(1000, c.ticks, 700, c.now);
    EXPECT_EQ(next.ticks, c.expected.ticks);
    EXPECT_EQ(next.due, c.expected.due);
    EXPECT_GT(next.due + 700, c.now) << "never more than one interval overdue";
  }
}

}  // namespace
