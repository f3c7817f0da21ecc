// The GTK+ 2 widget set. Every model control gets a peer that owns its GTK widget and mirrors
// each property change; GTK signals become the model's user events, with the signals blocked
// while the program itself changes a widget. It shows the model and reports input, and decides
// nothing: default button, focus rules, layout and timers live in the model.
#include "toolkit/gtk2/widgetset.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <map>
#include <vector>

#include "toolkit/cairo_ptr.h"
#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/fonts.h"

namespace {

GdkColor ToGdk(TColor c) {
  GdkColor g;
  g.pixel = 0;
  g.red = static_cast<guint16>(((c >> 16) & 255) * 257);
  g.green = static_cast<guint16>(((c >> 8) & 255) * 257);
  g.blue = static_cast<guint16>((c & 255) * 257);
  return g;
}

bool IsColour(TColor c) { return c != clNone && c != clDefault; }

// ---- Timers on GLib's main loop: ticks at start + k × interval, so they never drift.

class GlibClock : public Clock {
 public:
  void Start(TTimer* timer) override {
    Stop(timer);
    Entry& e = running_[timer];
    e.timer = timer;
    e.start = NowMs();
    e.ticks = 0;
    Arm(e);
  }
  void Stop(TTimer* timer) override {
    auto it = running_.find(timer);
    if (it == running_.end()) return;
    if (it->second.source) g_source_remove(it->second.source);
    running_.erase(it);
  }
  std::int64_t NowMs() const override { return g_get_monotonic_time() / 1000; }

 private:
  struct Entry {
    TTimer* timer = nullptr;
    std::int64_t start = 0, ticks = 0;
    guint source = 0;
    GlibClock* clock = nullptr;
  };
  void Arm(Entry& e) {
    e.clock = this;
    const std::int64_t interval = e.timer->Interval();
    std::int64_t due = e.start + (e.ticks + 1) * interval;
    const std::int64_t now = NowMs();
    if (due < now - interval) {
      // Far behind (a long handler): skip the lost ticks rather than firing a burst.
      e.ticks = (now - e.start) / interval;
      due = e.start + (e.ticks + 1) * interval;
    }
    e.source = g_timeout_add(static_cast<guint>(std::max<std::int64_t>(0, due - now)), &Fire, &e);
  }
  static gboolean Fire(gpointer data) {
    auto* e = static_cast<Entry*>(data);
    GlibClock* clock = e->clock;
    TTimer* timer = e->timer;
    e->source = 0;
    ++e->ticks;
    clock->Arm(*e);  // armed before the handler runs, which may stop or restart the timer
    timer->Tick();
    return FALSE;
  }
  std::map<TTimer*, Entry> running_;
};

class Gtk2WidgetSet;

// ---- Peers

class Peer : public ControlPeer {
 public:
  Peer(Gtk2WidgetSet& ws, TControl& c) : ws_(ws), control_(c) {}
  ~Peer() override = default;

  // The outermost widget, placed in the parent's container.
  GtkWidget* widget = nullptr;
  // Where children go (a GtkFixed), for containers.
  GtkWidget* container = nullptr;
  // The widget whose colours and font show the control's (a button's label, say).
  GtkWidget* styled = nullptr;

  void Update(Change what) override;
  virtual void UpdateCaption() {}
  virtual void UpdateItems() {}
  virtual void UpdateColours();
  void Place();
  TControl& control() { return control_; }

 protected:
  Gtk2WidgetSet& ws_;
  TControl& control_;
  bool updating_ = false;  // the program is changing the widget: its signals are not the user's
};

class Gtk2WidgetSet : public WidgetSet {
 public:
  Gtk2WidgetSet(int* argc, char*** argv) : argc_(argc), argv_(argv) {}

  void Initialize(const std::string& title, const TPicture& icon) override {
    gtk_init(argc_, argv_);
    title_ = title;
    if (GdkPixbuf* pb = icon.Pixbuf()) gtk_window_set_default_icon(pb);
  }

  void CreatePeers(TForm& form) override;
  void ShowMainForm(TForm& form) override;
  void RunLoop() override {
    if (!quit_) gtk_main();
  }
  void QuitLoop() override {
    quit_ = true;
    if (gtk_main_level() > 0) gtk_main_quit();
  }
  TModalResult MessageBox(const std::string& title, const std::string& text,
                          bool withCancel) override {
    GtkWidget* dialog = gtk_message_dialog_new(
        window_ ? GTK_WINDOW(window_) : nullptr, GTK_DIALOG_MODAL,
        withCancel ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
        withCancel ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    // Enter takes OK, and only the Cancel button itself ends the program: Escape or closing the
    // box goes back to the window.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    if (GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK))
      gtk_widget_grab_focus(ok);
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));  // timers keep ticking meanwhile
    gtk_widget_destroy(dialog);
    return response == GTK_RESPONSE_CANCEL ? TModalResult::mrCancel : TModalResult::mrOk;
  }
  Clock& GetClock() override { return clock_; }

  Peer* PeerOf(TControl* c) { return c ? static_cast<Peer*>(c->Peer.get()) : nullptr; }
  TControl* ControlOf(GtkWidget* w) {
    for (; w; w = gtk_widget_get_parent(w)) {
      auto it = byWidget_.find(w);
      if (it != byWidget_.end()) return it->second;
    }
    return nullptr;
  }
  void Remember(GtkWidget* w, TControl* c) { byWidget_[w] = c; }
  // Windowed siblings stack in the model's order; GDK raises a window when it is shown.
  void Restack(TWinControl* parent);
  TForm* form() { return form_; }
  GtkWidget* client() { return client_; }

 private:
  static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static void OnSetFocus(GtkWindow*, GtkWidget* widget, gpointer self);
  static void OnClientAllocate(GtkWidget*, GtkAllocation* a, gpointer self);
  static gboolean OnClientExpose(GtkWidget* w, GdkEventExpose* e, gpointer self);
  void BuildMenu(TMainMenu& menu);

  int* argc_;
  char*** argv_;
  std::string title_;
  GlibClock clock_;
  bool quit_ = false;
  TForm* form_ = nullptr;
  GtkWidget* window_ = nullptr;
  GtkWidget* client_ = nullptr;
  std::map<GtkWidget*, TControl*> byWidget_;
};

void Peer::Place() {
  TWinControl* parent = control_.Parent();
  Peer* pp = ws_.PeerOf(parent);
  GtkWidget* into = pp ? pp->container : ws_.client();
  if (!widget || !into) return;
  GtkWidget* current = gtk_widget_get_parent(widget);
  if (current != into) {
    g_object_ref(widget);
    if (current) gtk_container_remove(GTK_CONTAINER(current), widget);
    gtk_fixed_put(GTK_FIXED(into), widget, control_.Left(), control_.Top());
    g_object_unref(widget);
  } else {
    gtk_fixed_move(GTK_FIXED(into), widget, control_.Left(), control_.Top());
  }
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
    if (styled && styled != widget && GTK_IS_ENTRY(styled))
      gtk_widget_modify_base(styled, GTK_STATE_NORMAL, &bg);
    // A disabled field keeps its colour (the pale green after a wrong answer, say).
    if (GTK_IS_ENTRY(widget)) gtk_widget_modify_base(widget, GTK_STATE_INSENSITIVE, &bg);
  }
}

void Peer::Update(Change what) {
  if (!widget) return;
  updating_ = true;
  switch (what) {
    case Change::Bounds:
    case Change::Parent:
      Place();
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
      UpdateCaption();
      break;
    case Change::Color:
    case Change::Font:
      UpdateColours();
      break;
    case Change::Items:
      UpdateItems();
      break;
    case Change::Picture:
    case Change::Canvas:
      UpdateCaption();
      gtk_widget_queue_draw(widget);
      break;
    case Change::Focus:
      gtk_widget_grab_focus(styled && GTK_IS_ENTRY(styled) ? styled : widget);
      break;
  }
  updating_ = false;
}

// A panel: an event box with its own window (so it stacks and takes a colour) holding a fixed
// container, with a 1-pixel raised bevel.
class PanelPeer : public Peer {
 public:
  PanelPeer(Gtk2WidgetSet& ws, TControl& c) : Peer(ws, c) {
    widget = gtk_event_box_new();
    container = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(widget), container);
    gtk_widget_show(container);
    gtk_widget_set_can_focus(widget, TRUE);  // a panel may be the active control
    g_signal_connect_after(widget, "expose-event", G_CALLBACK(&PanelPeer::Expose), this);
    g_signal_connect(container, "expose-event", G_CALLBACK(&PanelPeer::ExposeShapes), this);
  }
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
  static gboolean ExposeShapes(GtkWidget* w, GdkEventExpose* e, gpointer self);
};

// Shapes have no widget: the container they lie in paints them under its other children.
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

gboolean PanelPeer::ExposeShapes(GtkWidget* w, GdkEventExpose* e, gpointer self) {
  auto* p = static_cast<PanelPeer*>(self);
  PaintShapes(static_cast<TWinControl&>(p->control_), w, e, w->allocation.x, w->allocation.y);
  return FALSE;
}

// A shape has no widget of its own: any change repaints the container that paints it.
class ShapePeer : public Peer {
 public:
  using Peer::Peer;
  void Update(Change) override {
    Peer* pp = ws_.PeerOf(control_.Parent());
    if (GtkWidget* into = pp ? pp->container : ws_.client()) gtk_widget_queue_draw(into);
  }
};

class LabelPeer : public Peer {
 public:
  LabelPeer(Gtk2WidgetSet& ws, TLabel& c) : Peer(ws, c) {
    if (!c.Transparent) {
      // An opaque label is a surface of its own: it shows its canvas, which keeps what was
      // drawn, so uncovering it shows the last drawing rather than a blank background.
      widget = gtk_drawing_area_new();
      g_signal_connect(widget, "expose-event", G_CALLBACK(&LabelPeer::Expose), this);
    } else {
      widget = gtk_label_new(nullptr);
      gtk_misc_set_alignment(GTK_MISC(widget), 0, 0);
    }
    styled = widget;
    UpdateCaption();
  }
  void UpdateCaption() override {
    if (GTK_IS_LABEL(widget)) gtk_label_set_text(GTK_LABEL(widget), control_.Caption().c_str());
    atk_object_set_name(gtk_widget_get_accessible(widget), control_.Caption().c_str());
  }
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
    widget = gtk_button_new_with_label(c.Caption().c_str());
    styled = gtk_bin_get_child(GTK_BIN(widget));
    g_signal_connect(widget, "clicked", G_CALLBACK(&ButtonPeer::Clicked), this);
  }
  void UpdateCaption() override {
    gtk_button_set_label(GTK_BUTTON(widget), control_.Caption().c_str());
    styled = gtk_bin_get_child(GTK_BIN(widget));
    UpdateColours();
  }
  static void Clicked(GtkButton*, gpointer self) {
    auto* p = static_cast<ButtonPeer*>(self);
    if (!p->updating_) static_cast<TButtonControl&>(p->control_).Click();
  }
};

class EditPeer : public Peer {
 public:
  EditPeer(Gtk2WidgetSet& ws, TEdit& c) : Peer(ws, c) {
    widget = gtk_entry_new();
    styled = widget;
    if (c.MaxLength > 0) gtk_entry_set_max_length(GTK_ENTRY(widget), c.MaxLength);
    if (c.CenterText) gtk_entry_set_alignment(GTK_ENTRY(widget), 0.5);
    UpdateCaption();
    g_signal_connect(widget, "changed", G_CALLBACK(&EditPeer::Edited), this);
  }
  void UpdateCaption() override {
    const std::string& t = control_.Caption();
    if (t != gtk_entry_get_text(GTK_ENTRY(widget)))
      gtk_entry_set_text(GTK_ENTRY(widget), t.c_str());
    atk_object_set_name(gtk_widget_get_accessible(widget), t.c_str());
  }
  static void Edited(GtkEditable* e, gpointer self) {
    auto* p = static_cast<EditPeer*>(self);
    if (p->updating_) return;
    p->updating_ = true;
    static_cast<TEdit&>(p->control_).UserSetText(gtk_entry_get_text(GTK_ENTRY(e)));
    p->updating_ = false;
  }
};

class ComboPeer : public Peer {
 public:
  ComboPeer(Gtk2WidgetSet& ws, TComboBox& c) : Peer(ws, c) {
    widget = gtk_combo_box_entry_new_text();
    entry_ = gtk_bin_get_child(GTK_BIN(widget));
    styled = entry_;
    if (c.MaxLength > 0) gtk_entry_set_max_length(GTK_ENTRY(entry_), c.MaxLength);
    if (c.AutoComplete) {
      // Completes inline at the end of the text, from the list's own items.
      GtkEntryCompletion* completion = gtk_entry_completion_new();
      gtk_entry_completion_set_model(completion, gtk_combo_box_get_model(GTK_COMBO_BOX(widget)));
      gtk_entry_completion_set_text_column(completion, 0);
      gtk_entry_completion_set_inline_completion(completion, TRUE);
      gtk_entry_completion_set_popup_completion(completion, FALSE);
      gtk_entry_set_completion(GTK_ENTRY(entry_), completion);
      g_object_unref(completion);
    }
    ws.Remember(entry_, &c);
    UpdateItems();
    UpdateCaption();
    g_signal_connect(entry_, "changed", G_CALLBACK(&ComboPeer::Edited), this);
  }
  ~ComboPeer() override {
    if (idle_) g_source_remove(idle_);
  }
  void UpdateCaption() override {
    const std::string& t = control_.Caption();
    if (t != gtk_entry_get_text(GTK_ENTRY(entry_)))
      gtk_entry_set_text(GTK_ENTRY(entry_), t.c_str());
    atk_object_set_name(gtk_widget_get_accessible(widget), t.c_str());
  }
  void UpdateItems() override {
    auto& combo = static_cast<TComboBox&>(control_);
    GtkListStore* store = GTK_LIST_STORE(gtk_combo_box_get_model(GTK_COMBO_BOX(widget)));
    gtk_list_store_clear(store);
    for (const std::string& s : combo.Items)
      gtk_combo_box_append_text(GTK_COMBO_BOX(widget), s.c_str());
  }
  // A pick sets the text in two steps (cleared, then filled): the change is reported once the
  // text has settled, with the new text in place.
  static void Edited(GtkEditable*, gpointer self) {
    auto* p = static_cast<ComboPeer*>(self);
    if (p->updating_ || p->idle_) return;
    p->idle_ = g_idle_add(&ComboPeer::Report, p);
  }
  static gboolean Report(gpointer self) {
    auto* p = static_cast<ComboPeer*>(self);
    p->idle_ = 0;
    auto& combo = static_cast<TComboBox&>(p->control_);
    std::string text = gtk_entry_get_text(GTK_ENTRY(p->entry_));
    p->updating_ = true;
    combo.UserEdits(text);
    p->updating_ = false;
    return FALSE;
  }

 private:
  GtkWidget* entry_ = nullptr;
  guint idle_ = 0;
};

class ListPeer : public Peer {
 public:
  ListPeer(Gtk2WidgetSet& ws, TListBox& c) : Peer(ws, c) {
    widget = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(widget), GTK_SHADOW_IN);
    store_ = gtk_list_store_new(1, G_TYPE_STRING);
    view_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store_));
    g_object_unref(store_);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
    GtkCellRenderer* cell = gtk_cell_renderer_text_new();
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view_), -1, "", cell, "text", 0,
                                                nullptr);
    gtk_container_add(GTK_CONTAINER(widget), view_);
    gtk_widget_show(view_);
    styled = view_;
    ws.Remember(view_, &c);
    UpdateItems();
  }
  void UpdateItems() override {
    gtk_list_store_clear(store_);
    for (const std::string& s : static_cast<TListBox&>(control_).Items()) {
      GtkTreeIter it;
      gtk_list_store_append(store_, &it);
      gtk_list_store_set(store_, &it, 0, s.c_str(), -1);
    }
  }
  void UpdateColours() override {
    Peer::UpdateColours();
    if (IsColour(control_.Color())) {
      GdkColor bg = ToGdk(control_.Color());
      gtk_widget_modify_base(view_, GTK_STATE_NORMAL, &bg);
    }
  }

 private:
  GtkListStore* store_;
  GtkWidget* view_;
};

// A picture box draws its picture at its own size from its top-left corner; the rest of the
// box shows what lies behind it.
class ImagePeer : public Peer {
 public:
  ImagePeer(Gtk2WidgetSet& ws, TImage& c) : Peer(ws, c) {
    widget = gtk_image_new();
    gtk_misc_set_alignment(GTK_MISC(widget), 0, 0);
    if (c.ShowHint && !c.Hint.empty()) gtk_widget_set_tooltip_text(widget, c.Hint.c_str());
    UpdateCaption();
  }
  void UpdateCaption() override {
    // The image shows the picture's own buffer: nothing is copied.
    gtk_image_set_from_pixbuf(GTK_IMAGE(widget), static_cast<TImage&>(control_).Picture().Pixbuf());
    if (!control_.Hint.empty())
      atk_object_set_name(gtk_widget_get_accessible(widget), control_.Hint.c_str());
  }
  void UpdateColours() override {}
};

void Gtk2WidgetSet::Restack(TWinControl* parent) {
  for (TControl* c : parent->Controls()) {
    Peer* p = PeerOf(c);
    if (p && p->widget && gtk_widget_get_has_window(p->widget) &&
        gtk_widget_get_realized(p->widget) && c->Visible())
      gdk_window_raise(p->widget->window);
  }
}

void Gtk2WidgetSet::BuildMenu(TMainMenu& menu) {
  GtkWidget* bar = gtk_menu_bar_new();
  std::function<void(GtkWidget*, const std::vector<TMenuItem*>&)> add =
      [&](GtkWidget* shell, const std::vector<TMenuItem*>& items) {
        for (TMenuItem* item : items) {
          GtkWidget* mi;
          if (!item->Bitmap.Empty()) {
            mi = gtk_image_menu_item_new_with_label(item->Caption.c_str());
            gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(mi),
                                          gtk_image_new_from_pixbuf(item->Bitmap.Pixbuf()));
          } else {
            mi = gtk_menu_item_new_with_label(item->Caption.c_str());
          }
          gtk_label_set_use_underline(GTK_LABEL(gtk_bin_get_child(GTK_BIN(mi))), FALSE);
          if (!item->Items.empty()) {
            GtkWidget* sub = gtk_menu_new();
            add(sub, item->Items);
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(mi), sub);
          }
          g_signal_connect(mi, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer i) {
                             static_cast<TMenuItem*>(i)->Click();
                           }),
                           item);
          gtk_menu_shell_append(GTK_MENU_SHELL(shell), mi);
        }
      };
  add(bar, menu.Items);
  gtk_box_pack_start(GTK_BOX(gtk_bin_get_child(GTK_BIN(window_))), bar, FALSE, FALSE, 0);
  gtk_widget_show_all(bar);
}

void Gtk2WidgetSet::CreatePeers(TForm& form) {
  form_ = &form;
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), form.Caption().c_str());
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window_), box);
  if (form.Menu) BuildMenu(*form.Menu);
  client_ = gtk_fixed_new();
  gtk_fixed_set_has_window(GTK_FIXED(client_), TRUE);
  gtk_widget_set_size_request(client_, form.ClientWidth(), form.ClientHeight());
  gtk_box_pack_start(GTK_BOX(box), client_, TRUE, TRUE, 0);
  if (IsColour(form.Color())) {
    GdkColor bg = ToGdk(form.Color());
    gtk_widget_modify_bg(client_, GTK_STATE_NORMAL, &bg);
  }
  g_signal_connect(client_, "expose-event", G_CALLBACK(&Gtk2WidgetSet::OnClientExpose), this);
  g_signal_connect(client_, "size-allocate", G_CALLBACK(&Gtk2WidgetSet::OnClientAllocate), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(&Gtk2WidgetSet::OnKey), this);
  g_signal_connect(window_, "key-release-event", G_CALLBACK(&Gtk2WidgetSet::OnKey), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(&Gtk2WidgetSet::OnDelete), this);
  g_signal_connect(window_, "set-focus", G_CALLBACK(&Gtk2WidgetSet::OnSetFocus), this);
  gtk_widget_show(box);
  gtk_widget_show(client_);

  // The form's own peer mirrors its caption.
  struct FormPeer : Peer {
    using Peer::Peer;
    GtkWidget* window = nullptr;
    void Update(Change what) override {
      if (what == Change::Caption)
        gtk_window_set_title(GTK_WINDOW(window), control_.Caption().c_str());
    }
  };
  auto fp = std::make_unique<FormPeer>(*this, form);
  fp->window = window_;
  fp->container = client_;
  form.Peer = std::move(fp);

  for (const auto& comp : form.Components()) {
    auto* c = dynamic_cast<TControl*>(comp.get());
    if (!c) continue;
    std::unique_ptr<Peer> p;
    if (auto* x = dynamic_cast<TPanel*>(c))
      p = std::make_unique<PanelPeer>(*this, *x);
    else if (auto* x = dynamic_cast<TLabel*>(c))
      p = std::make_unique<LabelPeer>(*this, *x);
    else if (auto* x = dynamic_cast<TButtonControl*>(c))
      p = std::make_unique<ButtonPeer>(*this, *x);
    else if (auto* x = dynamic_cast<TEdit*>(c))
      p = std::make_unique<EditPeer>(*this, *x);
    else if (auto* x = dynamic_cast<TComboBox*>(c))
      p = std::make_unique<ComboPeer>(*this, *x);
    else if (auto* x = dynamic_cast<TListBox*>(c))
      p = std::make_unique<ListPeer>(*this, *x);
    else if (auto* x = dynamic_cast<TImage*>(c))
      p = std::make_unique<ImagePeer>(*this, *x);
    else if (dynamic_cast<TShape*>(c))
      p = std::make_unique<ShapePeer>(*this, *c);
    else
      continue;
    Peer* raw = p.get();
    c->Peer = std::move(p);
    if (!raw->widget) continue;
    Remember(raw->widget, c);
    raw->Place();
    raw->UpdateColours();
    gtk_widget_set_sensitive(raw->widget, c->Enabled());
    if (c->Visible()) gtk_widget_show(raw->widget);
  }
}

void Gtk2WidgetSet::ShowMainForm(TForm& form) {
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  gtk_widget_show(window_);
  Restack(&form);
  for (const auto& comp : form.Components())
    if (auto* w = dynamic_cast<TWinControl*>(comp.get())) Restack(w);
  if (TWinControl* f = form.FocusedControl()) f->Changed(Change::Focus);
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

void Gtk2WidgetSet::OnSetFocus(GtkWindow*, GtkWidget* widget, gpointer self) {
  auto* ws = static_cast<Gtk2WidgetSet*>(self);
  ws->form_->FocusChanged(dynamic_cast<TWinControl*>(ws->ControlOf(widget)));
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

}  // namespace

std::unique_ptr<WidgetSet> CreateGtk2WidgetSet(int* argc, char*** argv) {
  return std::make_unique<Gtk2WidgetSet>(argc, argv);
}
