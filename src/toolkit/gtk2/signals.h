// The GTK signal handlers that one owner connects: they live as long as the owner, and the owner
// blocks them while it changes its own widgets, so that only the user's input is reported.
#pragma once

#include <glib-object.h>

#include <vector>

class SignalSet {
 public:
  SignalSet() = default;
  SignalSet(const SignalSet&) = delete;
  SignalSet& operator=(const SignalSet&) = delete;
  ~SignalSet() { DisconnectAll(); }

  template <class Callback>
  void Connect(gpointer instance, const char* signal, Callback callback, gpointer data,
               bool after = false) {
    const gulong id = g_signal_connect_data(instance, signal, G_CALLBACK(callback), data, nullptr,
                                            after ? G_CONNECT_AFTER : GConnectFlags(0));
    // The reference keeps the instance alive until the handler is gone, even when GTK destroys
    // the widget first.
    handlers_.push_back({G_OBJECT(g_object_ref(instance)), id});
  }

  void DisconnectAll() {
    for (const Handler& h : handlers_) {
      // A widget that GTK destroyed (its window destroyed from outside) has lost them already.
      if (g_signal_handler_is_connected(h.instance, h.id))
        g_signal_handler_disconnect(h.instance, h.id);
      g_object_unref(h.instance);
    }
    handlers_.clear();
  }

  // While a Block lives, none of the set's handlers runs; blocks nest.
  class Block {
   public:
    explicit Block(SignalSet& set) : set_(set) {
      for (const Handler& h : set_.handlers_) g_signal_handler_block(h.instance, h.id);
    }
    ~Block() {
      for (const Handler& h : set_.handlers_) g_signal_handler_unblock(h.instance, h.id);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

   private:
    SignalSet& set_;
  };

 private:
  struct Handler {
    GObject* instance;
    gulong id;
  };
  std::vector<Handler> handlers_;
};
