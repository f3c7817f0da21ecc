#include "toolkit/clock.h"

#include <algorithm>

#include "toolkit/controls.h"

void VirtualClock::Start(TTimer* timer) {
  Stop(timer);
  running_.push_back({timer, now_, 0, order_++});
}

void VirtualClock::Stop(TTimer* timer) {
  std::erase_if(running_, [timer](const Entry& e) { return e.timer == timer; });
}

void VirtualClock::Advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  for (;;) {
    // The next tick due: earliest time first, then the timer started first.
    auto due = [](const Entry& e) { return e.start + (e.ticks + 1) * e.timer->Interval(); };
    auto next =
        std::min_element(running_.begin(), running_.end(), [&](const Entry& a, const Entry& b) {
          return due(a) != due(b) ? due(a) < due(b) : a.order < b.order;
        });
    if (next == running_.end() || due(*next) > target) break;
    now_ = due(*next);
    ++next->ticks;
    next->timer->Tick();  // may start, stop or re-time any timer
  }
  now_ = target;
}
