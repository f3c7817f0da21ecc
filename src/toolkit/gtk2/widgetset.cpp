// The GTK+ 2 widget set. Every model control gets a peer that owns its GTK widget and mirrors
// each property change; GTK signals become the model's user events, with the peer's own handlers
// blocked while the program itself changes a widget. It shows the model and reports input, and
// decides nothing: default button, focus rules, layout and timers live in the model.
#include "toolkit/gtk2/widgetset.h"

#include <map>
#include <stdexcept>
#include <string_view>

#include "toolkit/controls.h"
#include "toolkit/display_text.h"
#include "toolkit/fonts.h"
#include "toolkit/gtk2/gtk2_widgetset.h"

std::unique_ptr<WidgetSet> CreateGtk2WidgetSet(int* argc, char*** argv) {
  return std::make_unique<Gtk2WidgetSet>(argc, argv);
}

Gtk2WidgetSet::~Gtk2WidgetSet() {
  signals_.DisconnectAll();  // destroying the window reports nothing to a form that is gone
  if (window_ && !gone_) gtk_widget_destroy(window_);
}

void Gtk2WidgetSet::Initialize(const std::string&, const TPicture& icon) {
  gtk_init(argc_, argv_);
  if (GdkPixbuf* pb = icon.Pixbuf()) gtk_window_set_default_icon(pb);
}

void Gtk2WidgetSet::RunLoop() {
  if (!quit_) gtk_main();
}

void Gtk2WidgetSet::QuitLoop() {
  quit_ = true;
  // A box still open (its window gone under it) lets its handler go on to the end.
  if (dialog_) gtk_dialog_response(GTK_DIALOG(dialog_), GTK_RESPONSE_NONE);
  if (gtk_main_level() > 0) gtk_main_quit();
}

TModalResult Gtk2WidgetSet::MessageBox(const std::string& title, const std::string& text,
                                       bool withCancel) {
  GtkWindow* parent = window_ && !gone_ ? GTK_WINDOW(window_) : nullptr;
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, GTK_DIALOG_MODAL, withCancel ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
      withCancel ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK, "%s", DisplayText(text).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), DisplayText(title).c_str());
  gtk_window_set_position(GTK_WINDOW(dialog),
                          parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  // Enter takes OK, and only the Cancel button itself ends the program: Escape or closing the
  // box goes back to the window.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  if (GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK))
    gtk_widget_grab_focus(ok);
  dialog_ = dialog;
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog));  // timers keep ticking meanwhile
  dialog_ = nullptr;
  gtk_widget_destroy(dialog);
  return response == GTK_RESPONSE_CANCEL ? TModalResult::mrCancel : TModalResult::mrOk;
}

TControl* Gtk2WidgetSet::ControlOf(GtkWidget* w) {
  for (; w; w = gtk_widget_get_parent(w)) {
    auto it = byWidget_.find(w);
    if (it != byWidget_.end()) return it->second;
  }
  return nullptr;
}

void Gtk2WidgetSet::Restack(TWinControl* parent) {
  for (TControl* c : parent->Controls()) {
    Peer* p = PeerOf(c);
    if (p && p->widget && gtk_widget_get_has_window(p->widget) &&
        gtk_widget_get_realized(p->widget) && c->Visible())
      gdk_window_raise(p->widget->window);
  }
}

namespace {

// The form's own peer mirrors its caption.
class FormPeer : public Peer {
 public:
  FormPeer(Gtk2WidgetSet& ws, TForm& form, GtkWidget* window, GtkWidget* client)
      : Peer(ws, form), window_(window) {
    container = client;
  }
  void Update(Change what) override {
    if (what == Change::Caption && !ws_.WindowGone())
      gtk_window_set_title(GTK_WINDOW(window_), DisplayText(control_.Caption()).c_str());
  }

 private:
  GtkWidget* window_;
};

// The peer of each kind of control, by the kind's name.
std::unique_ptr<Peer> CreatePeer(Gtk2WidgetSet& ws, TControl& c) {
  using Create = std::unique_ptr<Peer> (*)(Gtk2WidgetSet&, TControl&);
  static const std::map<std::string_view, Create> peers = {
      {"TPanel", &CreatePanelPeer},   {"TLabel", &CreateLabelPeer}, {"TBitBtn", &CreateButtonPeer},
      {"TButton", &CreateButtonPeer}, {"TEdit", &CreateEditPeer},   {"TComboBox", &CreateComboPeer},
      {"TListBox", &CreateListPeer},  {"TImage", &CreateImagePeer}, {"TShape", &CreateShapePeer},
  };
  auto it = peers.find(c.ClassName());
  if (it == peers.end()) throw std::logic_error(std::string("No peer for ") + c.ClassName());
  return it->second(ws, c);
}

}  // namespace

void Gtk2WidgetSet::CreatePeers(TForm& form) {
  WaitForFontSetup();  // GTK's own fonts come next
  form_ = &form;
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), DisplayText(form.Caption()).c_str());
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window_), box);
  if (form.Menu) BuildMenu(*form.Menu);
  client_ = gtk_fixed_new();
  gtk_fixed_set_has_window(GTK_FIXED(client_), TRUE);
  // The layout's size is where the window starts, not a minimum: the user may shrink it, and the
  // controls keep their places, cut by the window's edge.
  gtk_widget_set_size_request(client_, 1, 1);
  gtk_window_set_default_size(GTK_WINDOW(window_), form.Width(), form.Height());
  gtk_box_pack_start(GTK_BOX(box), client_, TRUE, TRUE, 0);
  if (IsColour(form.Color())) {
    GdkColor bg = ToGdk(form.Color());
    gtk_widget_modify_bg(client_, GTK_STATE_NORMAL, &bg);
  }
  ConnectWindow();
  gtk_widget_show(box);
  gtk_widget_show(client_);
  form.Peer = std::make_unique<FormPeer>(*this, form, window_, client_);

  for (const auto& comp : form.Components()) {
    auto* c = dynamic_cast<TControl*>(comp.get());
    if (!c) continue;
    std::unique_ptr<Peer> p = CreatePeer(*this, *c);
    Peer* raw = p.get();
    c->Peer = std::move(p);
    if (!raw->widget) continue;
    Remember(raw->widget, c);
    raw->Place();
    if (InSight(*c))
      raw->UpdateColours();
    else
      styleAfterFirstPaint_.push_back(raw);
    gtk_widget_set_sensitive(raw->widget, c->Enabled());
    if (c->Visible()) gtk_widget_show(raw->widget);
  }
  SetFocusChains(form);
}

// What no one sees at start (hidden, or under a panel) takes its fonts and colours once the window
// is on screen: each font costs a fontconfig search, which the first paint need not wait for.
gboolean Gtk2WidgetSet::OnFirstPaint(GtkWidget*, GdkEventExpose*, gpointer self) {
  auto* ws = static_cast<Gtk2WidgetSet*>(self);
  ws->firstPaint_.Schedule(G_PRIORITY_LOW, &Gtk2WidgetSet::StyleTheRest, ws);
  return FALSE;
}

gboolean Gtk2WidgetSet::StyleTheRest(gpointer self) {
  auto* ws = static_cast<Gtk2WidgetSet*>(self);
  ws->firstPaint_.Ran();
  for (Peer* p : ws->styleAfterFirstPaint_) p->UpdateColours();
  ws->styleAfterFirstPaint_.clear();
  ws->firstPaintSignal_.DisconnectAll();
  return FALSE;
}

void Gtk2WidgetSet::ShowMainForm(TForm& form) {
  if (!styleAfterFirstPaint_.empty())
    firstPaintSignal_.Connect(client_, "expose-event", &Gtk2WidgetSet::OnFirstPaint, this, true);
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  gtk_widget_show(window_);
  Restack(&form);
  for (const auto& comp : form.Components())
    if (auto* w = dynamic_cast<TWinControl*>(comp.get())) Restack(w);
  if (TWinControl* f = form.FocusedControl()) f->Changed(Change::Focus);
}
