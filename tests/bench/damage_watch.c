/* Watches what the X server paints, from outside the program, with the X DAMAGE extension.

   damage_watch first-paint TITLE   waits for a top-level window named TITLE to be mapped and
                                    prints "mapped T" and then "damage T X Y W H" for every
                                    rectangle painted on it
   damage_watch window ID           prints "damage T X Y W H" for every rectangle painted on the
                                    window ID (a hexadecimal or decimal X window id) or on any
                                    window when ID is "root"

   A line "ping ID" on its standard input sends the window ID the window manager's ping
   (_NET_WM_PING), which GTK answers from its main loop: "pong T" is printed when the answer
   comes, so a program that is still busy in a handler answers only once it is done.

   T is CLOCK_MONOTONIC in seconds, the clock of Python's time.monotonic(). It runs until its
   standard input is closed; "ready" is printed once it watches. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

static int named(Display* dpy, Window w, const char* title) {
  char* name = NULL;
  int same = XFetchName(dpy, w, &name) && name && strcmp(name, title) == 0;
  if (name) XFree(name);
  return same;
}

// A window may be gone by the time its map notice is read: that is no failure of the watch.
static int ignore_errors(Display* dpy, XErrorEvent* e) {
  (void)dpy;
  (void)e;
  return 0;
}

static void watch(Display* dpy, Window w) {
  XDamageCreate(dpy, w, XDamageReportRawRectangles);
  XSync(dpy, False);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s first-paint TITLE | window ID|root\n", argv[0]);
    return 2;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) return 1;
  XSetErrorHandler(ignore_errors);
  int damage_event, damage_error;
  if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
    fprintf(stderr, "no DAMAGE extension\n");
    return 1;
  }
  const int first_paint = strcmp(argv[1], "first-paint") == 0;
  const Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);  // map notices and the answers to pings
  const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(dpy, "_NET_WM_PING", False);
  if (!first_paint) {
    watch(dpy, strcmp(argv[2], "root") == 0 ? root : (Window)strtoul(argv[2], NULL, 0));
  }
  XSync(dpy, False);
  printf("ready\n");
  fflush(stdout);

  struct pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {0, POLLIN, 0}};
  for (;;) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      const double t = now();
      if (e.type == MapNotify && first_paint && named(dpy, e.xmap.window, argv[2])) {
        watch(dpy, e.xmap.window);
        printf("mapped %.6f\n", t);
      } else if (e.type == ClientMessage && e.xclient.message_type == protocols &&
                 (Atom)e.xclient.data.l[0] == ping) {
        printf("pong %.6f\n", t);
      } else if (e.type == damage_event + XDamageNotify) {
        const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&e;
        printf("damage %.6f %d %d %d %d\n", t, d->area.x, d->area.y, d->area.width,
               d->area.height);
      }
    }
    fflush(stdout);
    if (poll(fds, 2, -1) < 0) return 1;
    if (fds[1].revents) {
      char line[64];
      if (!fgets(line, sizeof line, stdin)) return 0;
      char id[32];
      if (sscanf(line, "ping %31s", id) == 1) {
        const Window target = (Window)strtoul(id, NULL, 0);
        XEvent e;
        memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)ping;
        e.xclient.data.l[1] = CurrentTime;
        e.xclient.data.l[2] = (long)target;
        XSendEvent(dpy, target, False, NoEventMask, &e);
        XFlush(dpy);
      }
    }
  }
}
