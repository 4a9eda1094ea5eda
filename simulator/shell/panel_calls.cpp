// The flight-path replay's entry points in the form the simulator flies with before the replay
// itself is linked in: the view code and the panel flag change, nothing is drawn. Every
// definition here is weak, so the replay's own win.
#include "panel_calls.h"

#include "joystick.h"
#include "usr.h"

[[gnu::weak]] void start_movie() {
  usr.view_code = 999;
  usr.panel_hidden = 1;
  cal_stick();
}

[[gnu::weak]] void stop_movie() {
  usr.view_code = 601;
  usr.panel_hidden = 0;
  cal_stick();
}
