// Picture boxes: a picture drawn at its own size from the box's top-left corner; the rest of the
// box shows what lies behind it.
#include "toolkit/controls.h"
#include "toolkit/gtk2/gtk2_widgetset.h"

namespace {

class ImagePeer : public Peer {
 public:
  ImagePeer(Gtk2WidgetSet& ws, TImage& c) : Peer(ws, c) {
    SetWidget(gtk_image_new());
    gtk_misc_set_alignment(GTK_MISC(widget), 0, 0);
    if (c.ShowHint && !c.Hint.empty()) gtk_widget_set_tooltip_text(widget, c.Hint.c_str());
    UpdatePicture();
  }
  void UpdatePicture() override {
    // The image shows the picture's own buffer: nothing is copied.
    gtk_image_set_from_pixbuf(GTK_IMAGE(widget), static_cast<TImage&>(control_).Picture().Pixbuf());
    if (!control_.Hint.empty())
      atk_object_set_name(gtk_widget_get_accessible(widget), control_.Hint.c_str());
  }
  void UpdateColours() override {}
};

}  // namespace

std::unique_ptr<Peer> CreateImagePeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<ImagePeer>(ws, static_cast<TImage&>(c));
}
