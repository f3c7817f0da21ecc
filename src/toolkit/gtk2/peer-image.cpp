// Picture boxes: a picture drawn at its own size from the box's top-left corner; the rest of the
// box shows what lies behind it.
#include <algorithm>

#include "toolkit/controls.h"
#include "toolkit/gtk2/gtk2_widgetset.h"
#include "toolkit/gtk2/idle.h"

namespace {

class ImagePeer : public Peer {
 public:
  ImagePeer(Gtk2WidgetSet& ws, TImage& c) : Peer(ws, c) {
    SetWidget(gtk_image_new());
    gtk_misc_set_alignment(GTK_MISC(widget), 0, 0);
    if (c.ShowHint && !c.Hint.empty()) gtk_widget_set_tooltip_text(widget, c.Hint.c_str());
    // A picture out of sight at start (hidden, or under a panel) is decoded when it is first
    // painted: the window's first paint waits for no decoding it does not show.
    if (InSight(c)) {
      UpdatePicture();
    } else {
      pending_ = true;
      NameForReaders();
      signals_.Connect(widget, "expose-event", &ImagePeer::FirstExpose, this);
    }
  }
  void UpdatePicture() override {
    pending_ = false;
    // The image shows the picture's own buffer: nothing is copied.
    gtk_image_set_from_pixbuf(GTK_IMAGE(widget), static_cast<TImage&>(control_).Picture().Pixbuf());
    NameForReaders();
  }
  void UpdateColours() override {}
  // A box lifted onto the window and put back into its panel within one handler (each question
  // lays its boxes out anew so) has not moved at all: its place is settled once the handler is
  // done, and only a real move repaints, where the box was and where it is.
  void Update(Change what) override {
    if (what == Change::Parent || what == Change::Bounds)
      settle_.Schedule(G_PRIORITY_HIGH_IDLE, &ImagePeer::Settle, this);
    else
      Peer::Update(what);
  }

 private:
  void NameForReaders() {
    if (!control_.Hint.empty())
      atk_object_set_name(gtk_widget_get_accessible(widget), control_.Hint.c_str());
  }
  // Runs before the image draws itself, so the picture set here is the one drawn.
  static gboolean FirstExpose(GtkWidget*, GdkEventExpose*, gpointer self) {
    auto* p = static_cast<ImagePeer*>(self);
    if (p->pending_) {
      auto show = [p] {
        SignalSet::Block quiet(p->signals_);
        p->UpdatePicture();
      };
      // A picture whose data does not decode is reported as any failure of the program is.
      if (TForm* form = p->control_.OwnerForm)
        form->Dispatch(show);
      else
        show();
    }
    return FALSE;
  }

  static gboolean Settle(gpointer self) {
    auto* p = static_cast<ImagePeer*>(self);
    p->settle_.Ran();
    if (!p->InPlace()) {
      SignalSet::Block quiet(p->signals_);
      p->Place();
    }
    return FALSE;
  }
  bool InPlace() {
    Peer* pp = ws_.PeerOf(control_.Parent());
    GtkWidget* into = pp ? pp->container : ws_.client();
    if (!into || gtk_widget_get_parent(widget) != into) return false;
    gint x = 0, y = 0, w = 0, h = 0;
    gtk_container_child_get(GTK_CONTAINER(into), widget, "x", &x, "y", &y, nullptr);
    gtk_widget_get_size_request(widget, &w, &h);
    return x == control_.Left() && y == control_.Top() && w == std::max(0, control_.Width()) &&
           h == std::max(0, control_.Height());
  }

  IdleCall settle_;
  bool pending_ = false;  // the picture is still to be shown
};

}  // namespace

std::unique_ptr<Peer> CreateImagePeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<ImagePeer>(ws, static_cast<TImage&>(c));
}
