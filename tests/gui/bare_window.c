/* The least a GTK+ 2 program does to show a window of the program's size with one line of text:
   the yardstick for the program's start-up time and memory. The text matters: laying out and
   rendering any text brings in fontconfig, HarfBuzz, FreeType and a font, which a window with
   no text at all never loads. */
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare");
  gtk_window_set_default_size(GTK_WINDOW(window), 900, 678);
  if (argc < 2) gtk_container_add(GTK_CONTAINER(window), gtk_label_new("Velmira"));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
