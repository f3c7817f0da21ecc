// Work that waits until the running handler is done: one pending call at most, removed with its
// owner.
#pragma once

#include <glib.h>

class IdleCall {
 public:
  IdleCall() = default;
  IdleCall(const IdleCall&) = delete;
  IdleCall& operator=(const IdleCall&) = delete;
  ~IdleCall() {
    if (source_) g_source_remove(source_);
  }
  // Calls call(data) from the main loop at that priority, unless a call is pending already.
  void Schedule(gint priority, GSourceFunc call, gpointer data) {
    if (!source_) source_ = g_idle_add_full(priority, call, data, nullptr);
  }
  // The call runs now (it returns FALSE, which removes its source).
  void Ran() { source_ = 0; }

 private:
  guint source_ = 0;
};
