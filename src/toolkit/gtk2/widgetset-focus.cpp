// The keyboard focus: Tab follows the tab order of each parent's controls, passes over what is
// hidden or disabled, and goes into a panel's controls rather than stopping at the panel.
#include "toolkit/controls.h"
#include "toolkit/gtk2/gtk2_widgetset.h"
#include "toolkit/owned.h"

void Gtk2WidgetSet::SetFocusChains(TWinControl& parent) {
  Peer* pp = PeerOf(&parent);
  if (!pp || !pp->container) return;
  Owned<GList> chain;
  for (TWinControl* c : parent.TabOrderedControls()) {
    Peer* p = PeerOf(c);
    if (!p || !p->widget) continue;
    chain.reset(g_list_append(chain.release(), p->widget));
    // One stop a control: the combo box's field and not its arrow as well (Alt+Down in the field
    // opens the list).
    if (GTK_IS_COMBO_BOX(p->widget) && p->styled)
      gtk_container_set_focus_chain(GTK_CONTAINER(p->widget),
                                    Owned<GList>(g_list_append(nullptr, p->styled)).get());
    SetFocusChains(*c);
  }
  gtk_container_set_focus_chain(GTK_CONTAINER(pp->container), chain.get());
}

// A panel given the focus holds it only until the focus moves on; Tab passes over it again.
void Gtk2WidgetSet::TakeBackLentFocus(GtkWidget* unless) {
  if (!lent_ || lent_ == unless) return;
  gtk_widget_set_can_focus(lent_, FALSE);
  lent_ = nullptr;
}

void Gtk2WidgetSet::GiveFocus(GtkWidget* w) {
  TakeBackLentFocus(w);
  if (!gtk_widget_get_can_focus(w)) {
    gtk_widget_set_can_focus(w, TRUE);
    lent_ = w;
  }
  gtk_widget_grab_focus(w);
}

void Gtk2WidgetSet::OnSetFocus(GtkWindow*, GtkWidget* widget, gpointer self) {
  auto* ws = static_cast<Gtk2WidgetSet*>(self);
  ws->TakeBackLentFocus(widget);
  ws->form_->FocusChanged(dynamic_cast<TWinControl*>(ws->ControlOf(widget)));
}
