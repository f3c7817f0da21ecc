/*
 * Bridges each control to its GTK widget: colours are converted to GDK form, the peer holds its
 * own reference on its outermost widget, and Place puts that widget into the parent peer's
 * GtkFixed container (or the window's client area) at the control's place and size. Update is the
 * single entry point for a property change. It blocks the peer's signals and sends each kind of
 * change to a virtual hook that the subclasses fill in. InSight walks up the parents to tell
 * whether a control can be seen, counting panels stacked over it.
 */
#include "toolkit/gtk2/peer.h"

#include <algorithm>

#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/gtk2/gtk2_widgetset.h"

// Each 8-bit channel times 257 fills the 16-bit range: 0xFF gives 65535 and 0x80 gives 32896;
// 0x336699 gives red 13107.
GdkColor ToGdk(TColor c) {
  GdkColor g;
  g.pixel = 0;
  g.red = static_cast<guint16>(((c >> 16) & 255) * 257);
  g.green = static_cast<guint16>(((c >> 8) & 255) * 257);
  g.blue = static_cast<guint16>((c & 255) * 257);
  return g;
}

bool IsColour(TColor c) { return c != clNone && c != clDefault; }

// Handlers are disconnected first, while the widget they were given as data still exists.
Peer::~Peer() {
  signals_.DisconnectAll();
  if (owned_) g_object_unref(owned_);
}

void Peer::SetWidget(GtkWidget* w) {
  widget = w;
  // Sinking takes over a floating reference, so the peer's reference is the one released in the
  // destructor.
  owned_ = GTK_WIDGET(g_object_ref_sink(w));
}

void Peer::Place() {
  TWinControl* parent = control_.Parent();
  Peer* pp = ws_.PeerOf(parent);
  GtkWidget* into = pp ? pp->container : ws_.client();
  if (!widget || !into) return;
  GtkWidget* current = gtk_widget_get_parent(widget);
  if (current != into) {
    // A widget has one parent at a time; the peer's own reference keeps it alive between the
    // remove and the put.
    if (current) gtk_container_remove(GTK_CONTAINER(current), widget);
    gtk_fixed_put(GTK_FIXED(into), widget, control_.Left(), control_.Top());
  } else {
    gtk_fixed_move(GTK_FIXED(into), widget, control_.Left(), control_.Top());
  }
  // A negative width or height is requested as 0.
  gtk_widget_set_size_request(widget, std::max(0, control_.Width()),
                              std::max(0, control_.Height()));
}

void Peer::UpdateColours() {
  GtkWidget* target = styled ? styled : widget;
  if (!target) return;
  const TFont font = control_.EffectiveFont();
  FontDescriptionPtr desc = MakeFontDescription(font);
  gtk_widget_modify_font(target, desc.get());
  if (IsColour(font.Color)) {
    GdkColor fg = ToGdk(font.Color);
    // Normal, hover and pressed states all get the colour, so it stays put under the pointer.
    for (GtkStateType s : {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE}) {
      gtk_widget_modify_fg(target, s, &fg);
      gtk_widget_modify_text(target, s, &fg);
    }
  }
  if (IsColour(control_.Color()) && widget) {
    GdkColor bg = ToGdk(control_.Color());
    for (GtkStateType s : {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE}) {
      gtk_widget_modify_bg(widget, s, &bg);
      gtk_widget_modify_base(widget, s, &bg);
    }
    // A combo box's entry is styled apart from its outer widget, so its base colour is set on its
    // own as well.
    if (styled && styled != widget && GTK_IS_ENTRY(styled))
      gtk_widget_modify_base(styled, GTK_STATE_NORMAL, &bg);
    // A disabled field keeps its colour (the pale green after a wrong answer, say).
    if (GTK_IS_ENTRY(widget)) gtk_widget_modify_base(widget, GTK_STATE_INSENSITIVE, &bg);
  }
}

void Peer::Update(Change what) {
  // Once the window is gone, no change reaches a widget.
  if (!widget || ws_.WindowGone()) return;
  // A list only schedules its refill and touches no widget: nothing to block, once per line added.
  if (what == Change::Items) return UpdateItems();
  SignalSet::Block quiet(signals_);
  switch (what) {
    case Change::Bounds:
    case Change::Parent:
      Place();
      // Stacking is redone after a move or a new parent.
      if (control_.Parent()) ws_.Restack(control_.Parent());
      break;
    case Change::Visible:
      if (control_.Visible()) {
        gtk_widget_show(widget);
        if (control_.Parent()) ws_.Restack(control_.Parent());
      } else {
        gtk_widget_hide(widget);
      }
      break;
    case Change::Enabled:
      gtk_widget_set_sensitive(widget, control_.Enabled());
      break;
    case Change::Caption:
      UpdateText();
      break;
    case Change::Color:
    case Change::Font:
      UpdateColours();
      break;
    case Change::Items:  // handled above
      break;
    case Change::Picture:
    case Change::Canvas:
      UpdatePicture();
      gtk_widget_queue_draw(widget);
      break;
    case Change::Focus:
      // A combo box takes focus in its entry rather than in its outer widget.
      ws_.GiveFocus(styled && GTK_IS_ENTRY(styled) ? styled : widget);
      break;
  }
}

namespace {

// Edges count as inside, so a control the same size as the panel and at the same place is inside
// it.
bool Inside(const TControl& c, const TControl& around) {
  return around.Left() <= c.Left() && around.Top() <= c.Top() &&
         around.Left() + around.Width() >= c.Left() + c.Width() &&
         around.Top() + around.Height() >= c.Top() + c.Height();
}

// Under a visible panel that comes later among its siblings, so lies above it.
bool Covered(const TControl& c) {
  const TWinControl* parent = c.Parent();
  if (!parent) return false;
  bool above = false;
  // Siblings listed after c are the ones stacked above it; those listed before are never counted.
  for (const TControl* s : parent->Controls()) {
    if (s == &c)
      above = true;
    else if (above && s->Visible() && dynamic_cast<const TPanel*>(s) && Inside(c, *s))
      return true;
  }
  return false;
}

}  // namespace

bool InSight(const TControl& c) {
  // The top control, which has no parent, is not tested itself.
  for (const TControl* p = &c; p && p->Parent(); p = p->Parent())
    if (!p->Visible() || Covered(*p)) return false;
  return true;
}
