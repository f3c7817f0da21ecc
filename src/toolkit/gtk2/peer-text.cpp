// Labels, buttons and entry fields.
#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/display_text.h"
#include "toolkit/gtk2/gtk2_widgetset.h"
#include "toolkit/owned.h"

namespace {

// An opaque label paints its canvas, and a transparent one is a GtkLabel showing its caption.
class LabelPeer : public Peer {
 public:
  LabelPeer(Gtk2WidgetSet& ws, TLabel& c) : Peer(ws, c) {
    if (!c.Transparent) {
      // An opaque label is a surface of its own: it shows its canvas, which keeps what was
      // drawn, so uncovering it shows the last drawing rather than a blank background.
      SetWidget(gtk_drawing_area_new());
      // Only the drawing area needs this handler; a GtkLabel draws its own text.
      signals_.Connect(widget, "expose-event", &LabelPeer::Expose, this);
    } else {
      SetWidget(gtk_label_new(nullptr));
      gtk_misc_set_alignment(GTK_MISC(widget), 0, 0);
    }
    // Font and colours go on the widget itself for both kinds.
    styled = widget;
    UpdateText();
  }
  void UpdateText() override {
    const std::string shown = DisplayText(control_.Caption());
    // A drawing-area label shows no caption text; its caption only names it for screen readers.
    if (GTK_IS_LABEL(widget)) gtk_label_set_text(GTK_LABEL(widget), shown.c_str());
    atk_object_set_name(gtk_widget_get_accessible(widget), shown.c_str());
  }

 private:
  // Paints the canvas surface from the top-left corner, clipped to the exposed region. It returns
  // TRUE so no later handler paints over it.
  static gboolean Expose(GtkWidget* w, GdkEventExpose* e, gpointer self) {
    auto& label = static_cast<TLabel&>(static_cast<LabelPeer*>(self)->control_);
    CairoPtr cr(gdk_cairo_create(w->window));
    gdk_cairo_region(cr.get(), e->region);
    cairo_clip(cr.get());
    cairo_set_source_surface(cr.get(), label.Canvas().Surface(), 0, 0);
    cairo_paint(cr.get());
    return TRUE;
  }
};

class ButtonPeer : public Peer {
 public:
  ButtonPeer(Gtk2WidgetSet& ws, TButtonControl& c) : Peer(ws, c) {
    SetWidget(gtk_button_new_with_label(DisplayText(c.Caption()).c_str()));
    // Colours and font go to the label inside the button.
    styled = gtk_bin_get_child(GTK_BIN(widget));
    signals_.Connect(widget, "clicked", &ButtonPeer::Clicked, this);
  }
  void UpdateText() override {
    gtk_button_set_label(GTK_BUTTON(widget), DisplayText(control_.Caption()).c_str());
    // The child is taken again after the label changes, and colours are reapplied to whatever
    // child now shows the text.
    styled = gtk_bin_get_child(GTK_BIN(widget));
    UpdateColours();
  }

 private:
  static void Clicked(GtkButton*, gpointer self) {
    static_cast<TButtonControl&>(static_cast<ButtonPeer*>(self)->control_).Click();
  }
};

class EditPeer : public Peer {
 public:
  EditPeer(Gtk2WidgetSet& ws, TEdit& c) : Peer(ws, c) {
    SetWidget(gtk_entry_new());
    styled = widget;
    if (c.MaxLength > 0) gtk_entry_set_max_length(GTK_ENTRY(widget), c.MaxLength);
    if (c.CenterText) gtk_entry_set_alignment(GTK_ENTRY(widget), 0.5);
    UpdateText();
    signals_.Connect(widget, "changed", &EditPeer::Edited, this);
  }
  void UpdateText() override {
    const std::string shown = DisplayText(control_.Caption());
    // The text is set only when it differs, so an unchanged caption leaves the text and cursor as
    // they are.
    if (shown != gtk_entry_get_text(GTK_ENTRY(widget)))
      gtk_entry_set_text(GTK_ENTRY(widget), shown.c_str());
    atk_object_set_name(gtk_widget_get_accessible(widget), shown.c_str());
  }

 private:
  static void Edited(GtkEditable* e, gpointer self) {
    auto* p = static_cast<EditPeer*>(self);
    // Blocked while the control takes the text, so if it writes the caption back, the change does
    // not come round again as user input.
    SignalSet::Block quiet(p->signals_);
    static_cast<TEdit&>(p->control_).UserSetText(gtk_entry_get_text(GTK_ENTRY(e)));
  }
};

}  // namespace

// The casts are unchecked: each factory must be given its own kind of control.
std::unique_ptr<Peer> CreateLabelPeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<LabelPeer>(ws, static_cast<TLabel&>(c));
}
std::unique_ptr<Peer> CreateButtonPeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<ButtonPeer>(ws, static_cast<TButtonControl&>(c));
}
std::unique_ptr<Peer> CreateEditPeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<EditPeer>(ws, static_cast<TEdit&>(c));
}
