/* The program's first screen written straight in GTK+ 2, with no component layer: the menu bar,
   the entry panel with the logo, the name field, the two buttons, the combo box and the list, at
   their places, in the fonts and colours the program shows them in. It is the second yardstick
   of the start-up benchmark: what GTK itself needs to show that screen, beside the bare window
   with one label, so that what the program adds of its own can be told from what the screen
   costs. The families are the ones the program's font names come to where the fonts of the
   build's packages are installed.

   entry_screen_gtk2 LOGO.png */
#include <gtk/gtk.h>

static void styled(GtkWidget* w, const char* font, const char* fg, const char* bg) {
  PangoFontDescription* desc = pango_font_description_from_string(font);
  gtk_widget_modify_font(w, desc);
  pango_font_description_free(desc);
  GdkColor c;
  if (fg && gdk_color_parse(fg, &c)) {
    gtk_widget_modify_fg(w, GTK_STATE_NORMAL, &c);
    gtk_widget_modify_text(w, GTK_STATE_NORMAL, &c);
  }
  if (bg && gdk_color_parse(bg, &c)) {
    gtk_widget_modify_bg(w, GTK_STATE_NORMAL, &c);
    gtk_widget_modify_base(w, GTK_STATE_NORMAL, &c);
  }
}

static void put(GtkWidget* fixed, GtkWidget* w, int x, int y, int width, int height) {
  gtk_widget_set_size_request(w, width, height);
  gtk_fixed_put(GTK_FIXED(fixed), w, x, y);
}

static GtkWidget* button(const char* caption, const char* font, const char* bg) {
  GtkWidget* b = gtk_button_new_with_label(caption);
  styled(gtk_bin_get_child(GTK_BIN(b)), font, "#000000", NULL);
  styled(b, font, NULL, bg);
  return b;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "entry screen");
  gtk_window_set_default_size(GTK_WINDOW(window), 900, 678);
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);

  GtkWidget* bar = gtk_menu_bar_new();
  const char* menus[][4] = {{"Fichier", "Niveau précédent", "Changer de joueur", "Quitter"},
                            {"Information", "A propos ...", NULL, NULL}};
  for (int i = 0; i < 2; ++i) {
    GtkWidget* item = gtk_menu_item_new_with_label(menus[i][0]);
    GtkWidget* menu = gtk_menu_new();
    for (int j = 1; j < 4 && menus[i][j]; ++j)
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label(menus[i][j]));
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
  }
  gtk_widget_set_size_request(bar, -1, 25);
  gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);

  GtkWidget* client = gtk_fixed_new();
  gtk_fixed_set_has_window(GTK_FIXED(client), TRUE);
  styled(client, "Sans", NULL, "#E8A2EE");
  gtk_box_pack_start(GTK_BOX(box), client, TRUE, TRUE, 0);

  GtkWidget* panel = gtk_event_box_new();
  styled(panel, "Sans", NULL, "#DDDDFF");
  put(client, panel, 8, 6, 880, 641);
  GtkWidget* inside = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(panel), inside);

  GtkWidget* logo = argc > 1 ? gtk_image_new_from_file(argv[1]) : gtk_image_new();
  put(inside, logo, 3, 4, 126, 127);

  GtkWidget* name = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(name), "Inscrire nouveau joueur ici.");
  styled(name, "Nimbus Roman, 18.67px", "#000000", NULL);
  put(inside, name, 27, 146, 288, 34);

  put(inside, button("Inscrire", "C059, 18.67px", "#58F03D"), 120, 195, 93, 50);

  GtkWidget* combo = gtk_combo_box_entry_new_text();
  GtkWidget* combo_entry = gtk_bin_get_child(GTK_BIN(combo));
  gtk_entry_set_text(GTK_ENTRY(combo_entry), "Qui joue ?");
  styled(combo_entry, "Nimbus Roman, 32px", "#4B053F", NULL);
  put(inside, combo, 35, 354, 281, 51);

  GtkWidget* play = button("JOUER", "C059, 32px", "#E74774");
  gtk_widget_set_sensitive(play, FALSE);
  put(inside, play, 97, 420, 133, 149);

  GtkListStore* rows = gtk_list_store_new(1, G_TYPE_STRING);
  GtkWidget* list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(rows));
  g_object_unref(rows);
  gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(list), -1, "",
                                              gtk_cell_renderer_text_new(), "text", 0, NULL);
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(list), FALSE);
  styled(list, "Nimbus Roman, 18.67px", "#000000", NULL);
  GtkWidget* scrolled = gtk_scrolled_window_new(NULL, NULL);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(scrolled), list);
  put(inside, scrolled, 367, 35, 506, 568);

  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
