// Timer scheduling: ticks fall at start + k × interval, so a timer never drifts.
#pragma once

#include <cstdint>
#include <vector>

class TTimer;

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
