// The crash screen: a cracked windscreen (or a flash for a crash at full sink rate) over the
// view, the pilot's lessons about ice and a failed vacuum system, then a new flight on the
// runway of the chosen airport.
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "HL_TYPES_mnw.h"
#include "fal.h"
#include "joystick.h"
#include "msc.h"
#include "panel.h"
#include "sound.h"
#include "start_states.h"

namespace {

constexpr int CRACKS = 11, DROPS = 101;
// A crack that has not reached an edge by then stops anyway.
constexpr int CRACK_STEPS_MAX = 500;
constexpr float SHOW_SECONDS = 4;
// The flash alternates at most three times a second: each colour is held this long.
constexpr float FLASH_HOLD = 1.0f / 6.0f;
constexpr int FLASHES = 10;

void crack() {
  int dx = intrand(-50, 50), dy = intrand(-20, 20);
  int x = intrand(50, 750) + dx, y = intrand(25, 210) + dy;
  for (int step = 0; step < CRACK_STEPS_MAX; step++) {
    dx += intrand(-40, 40);
    dy += intrand(-40, 40);
    const int nx = intlim(x + dx, 0, 800), ny = intlim(y + dy, 5, 230);
    MACIBM_line(33, x, y, nx, ny, 0);
    const bool at_edge = nx != x + dx || ny != y + dy;
    x = nx;
    y = ny;
    if (at_edge) break;
  }
}

void cracked_windscreen() {
  for (int c = 0; c < CRACKS; c++) crack();
  for (int k = 0; k < DROPS; k++) {
    const int size = k % 25 == 0 ? intrand(5, 15) : intrand(1, 4);
    int y, ry;
    if (k % 4 == 0) {
      y = intrand(20, 200);
      ry = 3 * size;
    } else {
      y = intrand(200, 460);
      ry = size;
    }
    MACIBM_filloval(20, intrand(0, 660), y, size, ry);
  }
}

void flash() {
  for (int k = 0; k < FLASHES; k++) {
    MACIBM_fillrect(18, 0, 0, 800, 600, 0);
    delay(FLASH_HOLD);
    MACIBM_fillrect(PAN_BLACK, 0, 0, 800, 600, 0);
    delay(FLASH_HOLD);
  }
}

}  // namespace

void bendmetal(int instant) {
  stop_engine_and_windrain();
  play_buffer(SND_BOOM, 0);
  forcecall(24, 0, 0, 0);
  forcecall(23, 100, intrand(0, 359), 250);
  // With no window to show it in (a headless run) the flight only restarts.
  if (msc.startup_done && mnw.up[0]) {
    MACIBM_startwind(0, 0);
    if (instant)
      flash();
    else
      cracked_windscreen();
    // The wait shows the picture and keeps taking input, so the window stays responsive.
    delay(SHOW_SECONDS);
    if (msc.ice > 0.01f)
      MACIBM_alert("The aircraft was carrying ice at time of impact.",
                   "You have to keep out of the clouds between 0 and 32 deg F.",
                   "There is a thermometer in the upper-right hand corner of the screen.", "", 0);
    if (!fal.works[ITEM_VACUUM])
      MACIBM_alert("Your vacuum system had failed before impact.", "You have to keep a cross-check going.",
                   "The rest of the airplane was in one piece until you buried it.",
                   "Aviotra features realistic gyro spin-down effects, including gyro sluggishness and tumble.", 0);
  }
  msc.start_kind = START_KIND_RUNWAY;
  set_fltvars(START_AIRPORT);
  MACIBM_invalwind(0);
  play_engine_and_windrain();
}
