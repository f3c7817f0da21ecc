// A control's peer: owns the control's GTK widget and mirrors each property change into it.
#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "toolkit/control.h"
#include "toolkit/gtk2/signals.h"

class Gtk2WidgetSet;

GdkColor ToGdk(TColor c);
// Whether the colour is a real one rather than "none" or "the default".
bool IsColour(TColor c);

class Peer : public ControlPeer {
 public:
  Peer(Gtk2WidgetSet& ws, TControl& c) : ws_(ws), control_(c) {}
  ~Peer() override;

  // The outermost widget, placed in the parent's container.
  GtkWidget* widget = nullptr;
  // Where children go (a GtkFixed), for containers.
  GtkWidget* container = nullptr;
  // The widget whose colours and font show the control's (a button's label, say).
  GtkWidget* styled = nullptr;

  // Mirrors one change, with the peer's own signals blocked: what the program does to a widget
  // is not the user's input.
  void Update(Change what) override;
  virtual void UpdateText() {}
  virtual void UpdatePicture() {}
  virtual void UpdateItems() {}
  virtual void UpdateColours();
  // Puts the widget into its parent's container at the control's place and size.
  void Place();
  // Sets the outermost widget and takes the peer's own reference on it, so the widget outlives
  // GTK's destruction of the window until the peer goes.
  void SetWidget(GtkWidget* w);

 protected:
  Gtk2WidgetSet& ws_;
  TControl& control_;
  SignalSet signals_;

 private:
  GtkWidget* owned_ = nullptr;
};

// One peer for each kind of control.
std::unique_ptr<Peer> CreatePanelPeer(Gtk2WidgetSet& ws, TControl& c);
std::unique_ptr<Peer> CreateShapePeer(Gtk2WidgetSet& ws, TControl& c);
std::unique_ptr<Peer> CreateLabelPeer(Gtk2WidgetSet& ws, TControl& c);
std::unique_ptr<Peer> CreateButtonPeer(Gtk2WidgetSet& ws, TControl& c);
std::unique_ptr<Peer> CreateEditPeer(Gtk2WidgetSet& ws, TControl& c);
std::unique_ptr<Peer> CreateComboPeer(Gtk2WidgetSet& ws, TControl& c);
std::unique_ptr<Peer> CreateListPeer(Gtk2WidgetSet& ws, TControl& c);
std::unique_ptr<Peer> CreateImagePeer(Gtk2WidgetSet& ws, TControl& c);

// Whether the control is in sight: visible through every parent, and neither it nor a parent
// lies wholly under a visible panel stacked above it (panels paint their whole area).
bool InSight(const TControl& c);

// Shapes have no widget: the container they lie in paints them under its other children.
void PaintShapes(TWinControl& parent, GtkWidget* w, GdkEventExpose* e, int dx, int dy);
