// The menu bar above the client area, built once from the window's main menu.
#include <functional>
#include <vector>

#include "toolkit/gtk2/gtk2_widgetset.h"
#include "toolkit/menus.h"

void Gtk2WidgetSet::BuildMenu(TMainMenu& menu) {
  GtkWidget* bar = gtk_menu_bar_new();
  auto activate = +[](GtkMenuItem*, gpointer item) { static_cast<TMenuItem*>(item)->Click(); };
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
          signals_.Connect(mi, "activate", activate, item);
          gtk_menu_shell_append(GTK_MENU_SHELL(shell), mi);
        }
      };
  add(bar, menu.Items);
  // The height that the layout gives it (the window's less its client area's), whatever the
  // theme would take.
  gtk_widget_set_size_request(bar, -1, form_->MenuBarHeight);
  gtk_box_pack_start(GTK_BOX(gtk_bin_get_child(GTK_BIN(window_))), bar, FALSE, FALSE, 0);
  gtk_widget_show_all(bar);
}
