// The window's events: keys, closing, resizing, and the shapes painted on the client area.
#include <gdk/gdkkeysyms.h>

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/gtk2/gtk2_widgetset.h"
#include "toolkit/timer.h"

void Gtk2WidgetSet::ConnectWindow() {
  signals_.Connect(client_, "expose-event", &Gtk2WidgetSet::OnClientExpose, this);
  signals_.Connect(client_, "size-allocate", &Gtk2WidgetSet::OnClientAllocate, this);
  signals_.Connect(window_, "key-press-event", &Gtk2WidgetSet::OnKey, this);
  signals_.Connect(window_, "key-release-event", &Gtk2WidgetSet::OnKey, this);
  signals_.Connect(window_, "delete-event", &Gtk2WidgetSet::OnDelete, this);
  signals_.Connect(window_, "destroy-event", &Gtk2WidgetSet::OnDestroyed, this);
  signals_.Connect(window_, "set-focus", &Gtk2WidgetSet::OnSetFocus, this);
}

gboolean Gtk2WidgetSet::OnClientExpose(GtkWidget* w, GdkEventExpose* e, gpointer self) {
  auto* ws = static_cast<Gtk2WidgetSet*>(self);
  if (e->window == w->window) PaintShapes(*ws->form_, w, e, 0, 0);
  return FALSE;
}

void Gtk2WidgetSet::OnClientAllocate(GtkWidget*, GtkAllocation* a, gpointer self) {
  auto* ws = static_cast<Gtk2WidgetSet*>(self);
  ws->form_->UserResizes(a->width, a->height);
}

// The keyboard goes to the model first: the focused control's key handler may cancel or
// replace a character, and Enter's release clicks the default button.
gboolean Gtk2WidgetSet::OnKey(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* ws = static_cast<Gtk2WidgetSet*>(self);
  char key = 0;
  switch (event->keyval) {
    case GDK_Return:
    case GDK_KP_Enter:
      key = '\r';
      break;
    case GDK_BackSpace:
      key = '\b';
      break;
    default: {
      const guint32 uc = gdk_keyval_to_unicode(event->keyval);
      if (uc == 0 || (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) return FALSE;
      // A character beyond ASCII reaches the handler as its first UTF-8 byte.
      char utf8[8];
      g_unichar_to_utf8(uc, utf8);
      key = utf8[0];
    }
  }
  if (event->type == GDK_KEY_RELEASE) {
    ws->form_->KeyRelease(key);
    return FALSE;
  }
  TWinControl* focused = ws->form_->FocusedControl();
  if (key != '\r' && !(focused && (focused->OnKeyPress || dynamic_cast<TEdit*>(focused))))
    return FALSE;
  const char passed = ws->form_->KeyPress(key);
  if (passed == key) return FALSE;  // GTK goes on as usual: the field inserts the character
  if (passed != 0) {
    if (Peer* p = ws->PeerOf(focused); p && GTK_IS_EDITABLE(p->styled)) {
      gint pos = gtk_editable_get_position(GTK_EDITABLE(p->styled));
      gtk_editable_insert_text(GTK_EDITABLE(p->styled), &passed, 1, &pos);
      gtk_editable_set_position(GTK_EDITABLE(p->styled), pos);
    }
  }
  return TRUE;
}

gboolean Gtk2WidgetSet::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* ws = static_cast<Gtk2WidgetSet*>(self);
  // Closing the main window ends the program, unless the close handler failed.
  if (ws->form_->CloseQuery()) Application->Terminate();
  return TRUE;
}

// The X window destroyed from outside, with no close request first: that closes the window too,
// so the close handler's save runs once, and the program ends, having no window to go back to.
gboolean Gtk2WidgetSet::OnDestroyed(GtkWidget*, GdkEvent*, gpointer self) {
  auto* ws = static_cast<Gtk2WidgetSet*>(self);
  ws->gone_ = true;
  // No timer ticks for a window that is gone, not even while a box that the save opens waits.
  for (const auto& component : ws->form_->Components())
    if (auto* timer = dynamic_cast<TTimer*>(component.get())) ws->clock_.Stop(timer);
  ws->form_->CloseQuery();
  Application->Terminate();
  return FALSE;  // GTK destroys the widgets now
}
