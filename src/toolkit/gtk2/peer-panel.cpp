// Panels and the shapes painted on them.
#include "toolkit/controls.h"
#include "toolkit/gtk2/gtk2_widgetset.h"
#include "toolkit/owned.h"

namespace {

// A panel: an event box with its own window (so it stacks and takes a colour) holding a fixed
// container, with a 1-pixel raised bevel.
class PanelPeer : public Peer {
 public:
  PanelPeer(Gtk2WidgetSet& ws, TControl& c) : Peer(ws, c) {
    SetWidget(gtk_event_box_new());
    container = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(widget), container);
    gtk_widget_show(container);
    // Tab passes through a panel to its controls; the panel holds the focus only when given it.
    gtk_widget_set_can_focus(widget, FALSE);
    signals_.Connect(widget, "expose-event", &PanelPeer::Expose, this, true);
    signals_.Connect(container, "expose-event", &PanelPeer::ExposeShapes, this);
  }

 private:
  static gboolean Expose(GtkWidget* w, GdkEventExpose*, gpointer self) {
    auto* p = static_cast<PanelPeer*>(self);
    const int bevel = static_cast<TPanel&>(p->control_).BevelWidth;
    if (bevel <= 0) return FALSE;
    CairoPtr owned(gdk_cairo_create(w->window));
    cairo_t* cr = owned.get();
    const double W = w->allocation.width, H = w->allocation.height;
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 0.5, H - 0.5);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, W - 0.5, 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    cairo_move_to(cr, W - 0.5, 0.5);
    cairo_line_to(cr, W - 0.5, H - 0.5);
    cairo_line_to(cr, 0.5, H - 0.5);
    cairo_stroke(cr);
    return FALSE;
  }
  static gboolean ExposeShapes(GtkWidget* w, GdkEventExpose* e, gpointer self) {
    auto* p = static_cast<PanelPeer*>(self);
    PaintShapes(static_cast<TWinControl&>(p->control_), w, e, w->allocation.x, w->allocation.y);
    return FALSE;
  }
};

// A shape has no widget of its own: any change repaints the container that paints it.
class ShapePeer : public Peer {
 public:
  using Peer::Peer;
  void Update(Change) override {
    if (ws_.WindowGone()) return;
    Peer* pp = ws_.PeerOf(control_.Parent());
    if (GtkWidget* into = pp ? pp->container : ws_.client()) gtk_widget_queue_draw(into);
  }
};

}  // namespace

void PaintShapes(TWinControl& parent, GtkWidget* w, GdkEventExpose* e, int dx, int dy) {
  CairoPtr owned;  // made at the first shape, for the exposed region only
  for (TControl* c : parent.Controls()) {
    auto* shape = dynamic_cast<TShape*>(c);
    if (!shape || !shape->Visible() || shape->Width() <= 0 || shape->Height() <= 0) continue;
    if (!owned) {
      owned.reset(gdk_cairo_create(w->window));
      gdk_cairo_region(owned.get(), e->region);
      cairo_clip(owned.get());
    }
    cairo_t* cr = owned.get();
    auto rgb = [cr](TColor col) {
      cairo_set_source_rgb(cr, ((col >> 16) & 255) / 255.0, ((col >> 8) & 255) / 255.0,
                           (col & 255) / 255.0);
    };
    const double x = dx + shape->Left(), y = dy + shape->Top();
    rgb(shape->BrushColor);
    cairo_rectangle(cr, x, y, shape->Width(), shape->Height());
    cairo_fill(cr);
    if (shape->PenWidth > 0) {
      rgb(shape->PenColor);
      cairo_set_line_width(cr, shape->PenWidth);
      cairo_rectangle(cr, x + 0.5, y + 0.5, shape->Width() - 1, shape->Height() - 1);
      cairo_stroke(cr);
    }
  }
}

std::unique_ptr<Peer> CreatePanelPeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<PanelPeer>(ws, c);
}
std::unique_ptr<Peer> CreateShapePeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<ShapePeer>(ws, c);
}
