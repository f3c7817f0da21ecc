// The combo box with its entry, drop-down and inline completion, and the list box.
//
// A refill (clear, then one add per line) changes the items once per line, and each change would
// cost GTK a pass over the whole list: the lists are mirrored once the handler that changed them
// is done, into a fresh store that no view watches while it is filled. The model keeps every line
// byte for byte; GTK gets each line's display form.
#include <cstring>

#include "toolkit/controls.h"
#include "toolkit/display_text.h"
#include "toolkit/owned.h"
#include "toolkit/gtk2/gtk2_widgetset.h"
#include "toolkit/gtk2/idle.h"

namespace {

// A results-list row shows this many characters at most, cut again at the list's width: a line
// of megabytes (a damaged file) costs no more to draw than one that fits.
constexpr std::size_t rowCharacters = 300;

// A store of the lines' display forms, cut after maxCharacters characters when that is not 0.
GObjectPtr<GtkListStore> StoreOf(const TStrings& lines, std::size_t maxCharacters) {
  GObjectPtr<GtkListStore> store(gtk_list_store_new(1, G_TYPE_STRING));
  for (const std::string& s : lines) {
    const std::string shown = maxCharacters ? DisplayLine(s, maxCharacters) : DisplayText(s);
    gtk_list_store_insert_with_values(store.get(), nullptr, -1, 0, shown.c_str(), -1);
  }
  return store;
}

// GTK+ 2's menu-style drop-down builds a menu item per row and lays them all out at each
// opening; the list style shows a tree view, which draws only the rows in sight.
const char* ListStyleCombo() {
  static const char* name = [] {
    gtk_rc_parse_string(
        "style \"velmira-list-combo\" { GtkComboBox::appears-as-list = 1 }\n"
        "widget \"*.velmira-list-combo\" style \"velmira-list-combo\"\n");
    return "velmira-list-combo";
  }();
  return name;
}

// The tree view of a list-style combo box's drop-down, which GTK keeps in a pop-up window of its
// own, found by the model that it shows.
GtkTreeView* DropDownView(GtkTreeModel* model) {
  GtkTreeView* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w && !found; w = w->next) {
    GtkWidget* child = GTK_IS_BIN(w->data) ? gtk_bin_get_child(GTK_BIN(w->data)) : nullptr;
    while (child && GTK_IS_BIN(child) && !GTK_IS_SCROLLED_WINDOW(child))
      child = gtk_bin_get_child(GTK_BIN(child));
    GtkWidget* view =
        child && GTK_IS_SCROLLED_WINDOW(child) ? gtk_bin_get_child(GTK_BIN(child)) : nullptr;
    if (view && GTK_IS_TREE_VIEW(view) && gtk_tree_view_get_model(GTK_TREE_VIEW(view)) == model)
      found = GTK_TREE_VIEW(view);
  }
  g_list_free(windows);
  return found;
}

// Rows of one height: the view then lays out only the rows in sight, never the whole list.
void OneRowHeight(GtkTreeView* view) {
  if (GtkTreeViewColumn* column = gtk_tree_view_get_column(view, 0)) {
    gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_column_set_expand(column, TRUE);
    gtk_tree_view_set_fixed_height_mode(view, TRUE);
  }
}

class ComboPeer : public Peer {
 public:
  ComboPeer(Gtk2WidgetSet& ws, TComboBox& c) : Peer(ws, c) {
    GObjectPtr<GtkListStore> store = StoreOf(c.Items, 0);
    SetWidget(gtk_combo_box_entry_new_with_model(GTK_TREE_MODEL(store.get()), 0));
    gtk_widget_set_name(widget, ListStyleCombo());
    entry_ = gtk_bin_get_child(GTK_BIN(widget));
    styled = entry_;
    if (c.MaxLength > 0) gtk_entry_set_max_length(GTK_ENTRY(entry_), c.MaxLength);
    ws.Remember(entry_, &c);
    UpdateText();
    signals_.Connect(entry_, "changed", &ComboPeer::Edited, this);
    // GTK makes the drop-down anew whenever the combo box takes a style.
    signals_.Connect(widget, "style-set", &ComboPeer::Restyled, this, true);
    if (c.AutoComplete) signals_.Connect(entry_, "insert-text", &ComboPeer::Typed, this, true);
  }
  void UpdateText() override {
    const std::string shown = DisplayText(control_.Caption());
    if (shown != gtk_entry_get_text(GTK_ENTRY(entry_)))
      gtk_entry_set_text(GTK_ENTRY(entry_), shown.c_str());
    atk_object_set_name(gtk_widget_get_accessible(widget), shown.c_str());
  }
  void UpdateItems() override { refill_.Schedule(G_PRIORITY_HIGH_IDLE, &ComboPeer::Refill, this); }

 private:
  TComboBox& combo() { return static_cast<TComboBox&>(control_); }

  static gboolean Refill(gpointer self) {
    auto* p = static_cast<ComboPeer*>(self);
    p->refill_.Ran();
    SignalSet::Block quiet(p->signals_);
    GObjectPtr<GtkListStore> store = StoreOf(p->combo().Items, 0);
    gtk_combo_box_set_model(GTK_COMBO_BOX(p->widget), GTK_TREE_MODEL(store.get()));
    p->DropDownRowsOfOneHeight();
    return FALSE;
  }
  static void Restyled(GtkWidget*, GtkStyle*, gpointer self) {
    static_cast<ComboPeer*>(self)->DropDownRowsOfOneHeight();
  }
  void DropDownRowsOfOneHeight() {
    if (GtkTreeView* view = DropDownView(gtk_combo_box_get_model(GTK_COMBO_BOX(widget))))
      OneRowHeight(view);
  }

  // A pick sets the text in two steps (cleared, then filled): the change is reported once the
  // text has settled, with the new text in place.
  static void Edited(GtkEditable*, gpointer self) {
    auto* p = static_cast<ComboPeer*>(self);
    p->report_.Schedule(G_PRIORITY_DEFAULT_IDLE, &ComboPeer::Report, p);
  }
  static gboolean Report(gpointer self) {
    auto* p = static_cast<ComboPeer*>(self);
    p->report_.Ran();
    const std::string text = p->ItemShownAs(gtk_entry_get_text(GTK_ENTRY(p->entry_)));
    SignalSet::Block quiet(p->signals_);
    p->combo().UserEdits(text);
    return FALSE;
  }

  // The item whose display form the entry shows, byte for byte: the row picked, else the first
  // item shown so; a text that is no item's is the user's own.
  std::string ItemShownAs(const std::string& shown) {
    const TStrings& items = combo().Items;
    const int active = gtk_combo_box_get_active(GTK_COMBO_BOX(widget));
    if (active >= 0 && active < items.Count() && DisplayText(items[active]) == shown)
      return items[active];
    for (const std::string& item : items)
      if (item == shown) return item;
    for (const std::string& item : items)
      if (DisplayText(item) == shown) return item;
    return shown;
  }

  // Typing at the end of the text completes it with the first item, in the list's ascending
  // order, that begins with what was typed (letter case aside); the added part is selected, so
  // that the next key replaces it. GTK sets the cursor after the typed text once this signal is
  // over, so the completion waits for that.
  static void Typed(GtkEditable*, gchar*, gint, gpointer, gpointer self) {
    auto* p = static_cast<ComboPeer*>(self);
    if (!p->completing_) p->complete_.Schedule(G_PRIORITY_HIGH_IDLE, &ComboPeer::Complete, p);
  }
  static gboolean Complete(gpointer self) {
    auto* p = static_cast<ComboPeer*>(self);
    p->complete_.Ran();
    GtkEditable* e = GTK_EDITABLE(p->entry_);
    const char* typed = gtk_entry_get_text(GTK_ENTRY(p->entry_));
    const glong typedLength = g_utf8_strlen(typed, -1);
    // A pick from the drop-down fills the text too: that is no typing.
    if (gtk_combo_box_get_active(GTK_COMBO_BOX(p->widget)) >= 0) return FALSE;
    if (typedLength == 0 || gtk_editable_get_position(e) != typedLength ||
        gtk_editable_get_selection_bounds(e, nullptr, nullptr))
      return FALSE;
    const std::string match = p->FirstBeginningWith(typed, typedLength);
    if (match.empty() || g_utf8_strlen(match.c_str(), -1) == typedLength) return FALSE;
    p->completing_ = true;
    gtk_entry_set_text(GTK_ENTRY(p->entry_), match.c_str());
    gtk_editable_select_region(e, static_cast<gint>(typedLength), -1);
    p->completing_ = false;
    return FALSE;
  }
  std::string FirstBeginningWith(const char* typed, glong typedLength) {
    Owned<gchar> key(g_utf8_casefold(typed, -1));
    for (const std::string& item : combo().Items) {
      const std::string shown = DisplayText(item);
      if (g_utf8_strlen(shown.c_str(), -1) < typedLength) continue;
      const char* end = g_utf8_offset_to_pointer(shown.c_str(), typedLength);
      Owned<gchar> head(g_utf8_casefold(shown.c_str(), end - shown.c_str()));
      if (std::strcmp(head.get(), key.get()) == 0) return shown;
    }
    return {};
  }

  GtkWidget* entry_ = nullptr;
  bool completing_ = false;  // set and cleared in Complete alone, around its own text change
  IdleCall refill_, report_, complete_;
};

class ListPeer : public Peer {
 public:
  ListPeer(Gtk2WidgetSet& ws, TListBox& c) : Peer(ws, c) {
    SetWidget(gtk_scrolled_window_new(nullptr, nullptr));
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(widget), GTK_SHADOW_IN);
    GObjectPtr<GtkListStore> store = StoreOf(c.Items, rowCharacters);
    view_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store.get()));
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
    // A row is cut at the list's width with an ellipsis.
    GtkCellRenderer* cell = gtk_cell_renderer_text_new();
    g_object_set(cell, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view_), -1, "", cell, "text", 0,
                                                nullptr);
    OneRowHeight(GTK_TREE_VIEW(view_));
    gtk_container_add(GTK_CONTAINER(widget), view_);
    gtk_widget_show(view_);
    styled = view_;
    ws.Remember(view_, &c);
  }
  void UpdateItems() override { refill_.Schedule(G_PRIORITY_HIGH_IDLE, &ListPeer::Refill, this); }
  void UpdateColours() override {
    Peer::UpdateColours();
    if (IsColour(control_.Color())) {
      GdkColor bg = ToGdk(control_.Color());
      gtk_widget_modify_base(view_, GTK_STATE_NORMAL, &bg);
    }
  }

 private:
  static gboolean Refill(gpointer self) {
    auto* p = static_cast<ListPeer*>(self);
    p->refill_.Ran();
    GObjectPtr<GtkListStore> store =
        StoreOf(static_cast<TListBox&>(p->control_).Items, rowCharacters);
    gtk_tree_view_set_model(GTK_TREE_VIEW(p->view_), GTK_TREE_MODEL(store.get()));
    return FALSE;
  }

  GtkWidget* view_;
  IdleCall refill_;
};

}  // namespace

std::unique_ptr<Peer> CreateComboPeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<ComboPeer>(ws, static_cast<TComboBox&>(c));
}
std::unique_ptr<Peer> CreateListPeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<ListPeer>(ws, static_cast<TListBox&>(c));
}
