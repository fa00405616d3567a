/* Key-to-pixel time: presses a key with XTest and waits for the first damage of the window.
   Usage: key-to-pixel WINDOW-ID KEYS [KEYSYM]. Prints one time in microseconds per key. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

/* Waits for a damage event until the deadline; 1 when one came. */
static int wait_damage(Display* dpy, int damage_base, long long deadline) {
  XEvent ev;
  while (now_us() < deadline) {
    while (XPending(dpy)) {
      XNextEvent(dpy, &ev);
      if (ev.type == damage_base + XDamageNotify) return 1;
    }
    struct timespec pause = {0, 50000};
    nanosleep(&pause, NULL);
  }
  return 0;
}

static void drain(Display* dpy, int damage_base, Damage damage) {
  while (wait_damage(dpy, damage_base, now_us() + 60000)) {
  }
  XDamageSubtract(dpy, damage, None, None);
  XSync(dpy, False);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s WINDOW-ID KEYS [KEYSYM]\n", argv[0]);
    return 2;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) return 1;
  Window win = (Window)strtoul(argv[1], NULL, 0);
  int keys = atoi(argv[2]);
  KeySym sym = argc > 3 ? XStringToKeysym(argv[3]) : XK_a;
  int damage_base, damage_error;
  if (!XDamageQueryExtension(dpy, &damage_base, &damage_error)) return 1;
  Damage damage = XDamageCreate(dpy, win, XDamageReportNonEmpty);
  KeyCode code = XKeysymToKeycode(dpy, sym);
  drain(dpy, damage_base, damage);
  for (int i = 0; i < keys; ++i) {
    long long t0 = now_us();
    XTestFakeKeyEvent(dpy, code, True, 0);
    XFlush(dpy);
    int seen = wait_damage(dpy, damage_base, t0 + 1000000);
    long long t1 = now_us();
    XTestFakeKeyEvent(dpy, code, False, 0);
    XFlush(dpy);
    drain(dpy, damage_base, damage);
    if (seen) printf("%lld\n", t1 - t0);
  }
  XCloseDisplay(dpy);
  return 0;
}
