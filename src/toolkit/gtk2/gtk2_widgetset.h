// The GTK+ 2 widget set's own class, for its peers: the top-level window with its menu bar and
// client area, the clock, the message boxes, and the map from widgets back to controls.
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <string>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/gtk2/glib_clock.h"
#include "toolkit/gtk2/idle.h"
#include "toolkit/gtk2/peer.h"
#include "toolkit/gtk2/signals.h"
#include "toolkit/widgetset.h"

class Gtk2WidgetSet : public WidgetSet {
 public:
  Gtk2WidgetSet(int* argc, char*** argv) : argc_(argc), argv_(argv) {}
  ~Gtk2WidgetSet() override;

  void Initialize(const std::string& title, const TPicture& icon) override;
  void CreatePeers(TForm& form) override;
  void ShowMainForm(TForm& form) override;
  void RunLoop() override;
  void QuitLoop() override;
  TModalResult MessageBox(const std::string& title, const std::string& text,
                          bool withCancel) override;
  Clock& GetClock() override { return clock_; }

  Peer* PeerOf(TControl* c) { return c ? static_cast<Peer*>(c->Peer.get()) : nullptr; }
  // The control that a widget, or the nearest of its parents, shows.
  TControl* ControlOf(GtkWidget* w);
  void Remember(GtkWidget* w, TControl* c) { byWidget_[w] = c; }
  // Windowed siblings stack in the model's order; GDK raises a window when it is shown.
  void Restack(TWinControl* parent);
  TForm* form() { return form_; }
  GtkWidget* client() { return client_; }
  // The window was destroyed from outside: its widgets are gone, and nothing may touch them.
  bool WindowGone() const { return gone_; }
  // widgetset-focus.cpp: focuses the widget; one that Tab passes over (a panel) holds the focus
  // until it moves on.
  void GiveFocus(GtkWidget* w);

 private:
  static gboolean OnFirstPaint(GtkWidget*, GdkEventExpose*, gpointer self);
  static gboolean StyleTheRest(gpointer self);
  // widgetset-menu.cpp
  void BuildMenu(TMainMenu& menu);
  // widgetset-focus.cpp: Tab follows each parent's tab order.
  void SetFocusChains(TWinControl& parent);
  void TakeBackLentFocus(GtkWidget* unless);
  static void OnSetFocus(GtkWindow*, GtkWidget* widget, gpointer self);
  // widgetset-input.cpp: the window's events.
  void ConnectWindow();
  static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnDestroyed(GtkWidget*, GdkEvent*, gpointer self);
  static void OnClientAllocate(GtkWidget*, GtkAllocation* a, gpointer self);
  static gboolean OnClientExpose(GtkWidget* w, GdkEventExpose* e, gpointer self);

  int* argc_;
  char*** argv_;
  GlibClock clock_;
  bool quit_ = false;
  bool gone_ = false;
  GtkWidget* dialog_ = nullptr;  // the message box while it is open
  GtkWidget* lent_ = nullptr;    // a widget that Tab passes over, given the focus
  TForm* form_ = nullptr;
  GtkWidget* window_ = nullptr;
  GtkWidget* client_ = nullptr;
  SignalSet signals_;
  std::map<GtkWidget*, TControl*> byWidget_;
  std::vector<Peer*> styleAfterFirstPaint_;  // peers of controls out of sight at start
  SignalSet firstPaintSignal_;
  IdleCall firstPaint_;
};
