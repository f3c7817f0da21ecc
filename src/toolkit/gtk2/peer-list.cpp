// The combo box with its entry and completion, and the list box.
#include "toolkit/controls.h"
#include "toolkit/gtk2/gtk2_widgetset.h"

namespace {

class ComboPeer : public Peer {
 public:
  ComboPeer(Gtk2WidgetSet& ws, TComboBox& c) : Peer(ws, c) {
    SetWidget(gtk_combo_box_entry_new_text());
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
    UpdateText();
    signals_.Connect(entry_, "changed", &ComboPeer::Edited, this);
  }
  ~ComboPeer() override {
    if (idle_) g_source_remove(idle_);
  }
  void UpdateText() override {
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

 private:
  // A pick sets the text in two steps (cleared, then filled): the change is reported once the
  // text has settled, with the new text in place.
  static void Edited(GtkEditable*, gpointer self) {
    auto* p = static_cast<ComboPeer*>(self);
    if (!p->idle_) p->idle_ = g_idle_add(&ComboPeer::Report, p);
  }
  static gboolean Report(gpointer self) {
    auto* p = static_cast<ComboPeer*>(self);
    p->idle_ = 0;
    std::string text = gtk_entry_get_text(GTK_ENTRY(p->entry_));
    SignalSet::Block quiet(p->signals_);
    static_cast<TComboBox&>(p->control_).UserEdits(text);
    return FALSE;
  }

  GtkWidget* entry_ = nullptr;
  guint idle_ = 0;
};

class ListPeer : public Peer {
 public:
  ListPeer(Gtk2WidgetSet& ws, TListBox& c) : Peer(ws, c) {
    SetWidget(gtk_scrolled_window_new(nullptr, nullptr));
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
    for (const std::string& s : static_cast<TListBox&>(control_).Items) {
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

}  // namespace

std::unique_ptr<Peer> CreateComboPeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<ComboPeer>(ws, static_cast<TComboBox&>(c));
}
std::unique_ptr<Peer> CreateListPeer(Gtk2WidgetSet& ws, TControl& c) {
  return std::make_unique<ListPeer>(ws, static_cast<TListBox&>(c));
}
