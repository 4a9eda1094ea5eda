// Joystick reading, button functions, stick calibration and force feedback.
#include "joystick.h"

#include <cmath>
#include <cstring>

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_pln.h"
#include "derived_panel.h"
#include "events.h"
#include "flt.h"
#include "keys.h"
#include "panel_calls.h"
#include "plat_haptic.h"
#include "plat_joy.h"
#include "pnl.h"
#include "shell.h"

// Slot states of the latest read and of the one before. MACIBM_getjoy compares the two to find
// presses and releases, then copies the first into the second.
int n_button_pressed[JOY_SLOTS];
int o_button_pressed[JOY_SLOTS];

namespace {

int o_but[4];          // buttons 1..4 at the previous helicopter-throttle read
int stick_lost_told;   // the pilot has been told once that the stick went away

// The last line of every alert that hands flight control to the mouse.
constexpr const char* MOUSE_TOGGLE_HINT =
    "Click the mouse in the center of the windshield to toggle between flight-control and regular mouse mode.";

// Held codes act on every read while their slot is down, press codes once when it goes down; a
// code outside both ranges does neither.
bool held_code(int code) { return (code >= 1 && code <= 6) || (code >= 25 && code <= 28); }
bool press_code(int code) { return code >= 7 && code <= 24; }

// Indices count from 0, so buttons 3 and 4 step the throttle by 0.1, once per press thanks to
// o_but. With button 2 also held they set 0 or 1 outright, and button 4 wins if all three are
// down.
void helicopter_button_throttle(const int button[4]) {
  if (!(pln.is_heli && pln.entype == 1 && usr.hel_button_throt)) return;
  float& req = flt.throttle_req[0];
  if (button[2] && !o_but[2]) req -= 0.1f;
  if (button[3] && !o_but[3]) req += 0.1f;
  if (button[1] && button[2]) req = 0;
  if (button[1] && button[3]) req = 1;
  req = fltlim(req, 0, 1);
  flt.throttle_req[1] = req;
  for (int k = 0; k < 4; k++) o_but[k] = button[k];
}

// F-22: a stick pulled out leaves nothing deflected and no button held; the mouse and keys fly.
void stick_lost() {
  // Only the current states are cleared, so MACIBM_getjoy still sees a held slot as released and,
  // for instance, a brake button (code 20) lets go.
  for (int& s : n_button_pressed) s = 0;
  // The flag falls again at the next good read, so each loss is told once and not on every frame.
  if (stick_lost_told) return;
  stick_lost_told = 1;
  MACIBM_alert("The joystick has stopped answering.", "Its axes are centred and its buttons released.",
               "Flight control will therefore be with the mouse until it answers again.", MOUSE_TOGGLE_HINT, 0);
}

// The product is cut toward zero: 75 at a force_rat of 0.5 gives 37.
int force(int magnitude) { return static_cast<int>(static_cast<float>(magnitude) * usr.force_rat); }

}  // namespace

int MACIBM_initjoy() {
  usr.joy_kind = -1;
  int code = 5;
  // A failed open only chooses the alert. Both sticks are still tried, and an answer from either
  // sets the code to 0.
  if (!plat_joy_open()) code = 6;
  plat_joy_state state;
  // joy_kind is the stick's index plus 5, which MACIBM_getjoy subtracts again; -1 means no stick.
  if (plat_joy_read(0, &state)) {
    usr.joy_kind = 5;
    code = 0;
  } else if (plat_joy_read(1, &state)) {
    usr.joy_kind = 6;
    code = 0;
  }
  if (code == 0) {
    plat_ff_set_joystick_port(1);
    plat_ff_init_stick(0);
    plat_ff_enable_forces();
    return 1;
  }
  if (code == 6)
    MACIBM_alert("My system-checking indicates that Windows95 is NOT set up to handle any joysticks!",
                 "The problem is in the Windows 95 CONTROL PANEL folder, JOYSTICK control panel.",
                 "Flight control will therefore be with the mouse.", MOUSE_TOGGLE_HINT, 0);
  else
    MACIBM_alert("My system-checking indicates that there are no joysticks on this computer",
                 "See 'My Computer:Control Panel:Game Devices' if you have a joystick plugged in.",
                 "Flight control will therefore be with the mouse.", MOUSE_TOGGLE_HINT, 0);
  return 0;
}

void fill_button_slots(unsigned buttons, unsigned pov, int slots[JOY_SLOTS]) {
  int button[12];
  for (int k = 0; k < 12; k++) button[k] = (buttons >> k) & 1u;
  // The hat angle is in hundredths of a degree and must match exactly, so a diagonal such as 4500
  // fills none of the four slots.
  slots[0] = pov == 0;
  slots[1] = pov == 18000;
  slots[2] = pov == 27000;
  slots[3] = pov == 9000;
  // Buttons 1 to 4 count only when pressed alone. Adding button 3 to a held button 2 empties slots
  // 5 and 6, which counts as a release of slot 5; letting button 3 go presses slot 5 anew.
  for (int k = 0; k < 4; k++) {
    int others = 0;
    for (int m = 0; m < 4; m++)
      if (m != k) others |= button[m];
    slots[4 + k] = button[k] && !others;
  }
  for (int k = 4; k < 12; k++) slots[4 + k] = button[k];
}

void MACIBM_getjoy(float* joy_ptch, float* joy_roll, float* joy_hdng, float* joy_thro, int cal, int but,
                   int mouse_key) {
  float pitch = 0, roll = 0, yaw = 0, throttle = 0;
  if (usr.joy_kind == 5 || usr.joy_kind == 6) {
    plat_joy_state s;
    if (plat_joy_read(usr.joy_kind - 5, &s)) {
      stick_lost_told = 0;
      // A reading of 0 gives 1, 32767 gives 0 and 65534 gives -1.
      pitch = 1.0f - static_cast<float>(s.y) / 32767.0f;
      roll = 1.0f - static_cast<float>(s.x) / 32767.0f;
      yaw = 1.0f - static_cast<float>(s.r) / 32767.0f;
      // The range runs from 1.1 down to -0.1, so full and idle are reached before the lever's
      // ends: 1 at about 5461 and 0 at about 60076. control() cuts off what lies below 0.
      throttle = 1.1f - static_cast<float>(s.z) / 65537.0f * 1.2f;
      fill_button_slots(s.buttons, s.pov, n_button_pressed);
      int button[4];
      // The raw buttons are used because the slots blank out the combinations that set idle or
      // full throttle.
      for (int k = 0; k < 4; k++) button[k] = (s.buttons >> k) & 1u;
      helicopter_button_throttle(button);
    } else {
      // Centred: no pitch, roll or yaw; the throttle keeps its lever (it follows only changes).
      throttle = usr.thro_con;
      stick_lost();
    }
  }
  // Calibration needs the bare axes. Otherwise the centre comes off before the curve, so that the
  // null zone lies around the stick's rest position.
  if (!cal) {
    pitch -= usr.ctr_ptch;
    roll -= usr.ctr_roll;
    yaw -= usr.ctr_hdng;
    if (mouse_key) {
      pitch += usr.yoke_ptch;
      roll += usr.yoke_roll;
      yaw += usr.yoke_hdng;
    }
    pitch = curve_joy(&pitch, usr.nullzone[0]) * usr.joy_ratio[0];
    // joy_ratio is ordered pitch, yaw, roll, while nullzone has roll at 1.
    roll = curve_joy(&roll, usr.nullzone[1]) * usr.joy_ratio[2];
    yaw = curve_joy(&yaw, 0) * usr.joy_ratio[1];
  }
  *joy_ptch = fltlim(pitch, -1, 1);
  *joy_roll = fltlim(roll, -1, 1);
  *joy_hdng = fltlim(yaw, -1, 1);
  *joy_thro = fltlim(throttle, -1, 1);
  if (but) {
    for (int slot = 0; slot < JOY_SLOTS; slot++)
      if (n_button_pressed[slot] && held_code(usr.joy_use[slot])) joy_function(usr.joy_use[slot], 0);
    for (int slot = 0; slot < JOY_SLOTS; slot++)
      if (n_button_pressed[slot] && !o_button_pressed[slot] && press_code(usr.joy_use[slot]))
        joy_function(usr.joy_use[slot], 1);
    // Every release is passed on whatever its code; joy_function picks out the few that act on it.
    for (int slot = 0; slot < JOY_SLOTS; slot++)
      if (!n_button_pressed[slot] && o_button_pressed[slot]) joy_function(usr.joy_use[slot], -1);
  }
  // Copied even when `but` is 0, so a button pressed during calibration does not show up as a new
  // press afterwards.
  std::memcpy(o_button_pressed, n_button_pressed, sizeof o_button_pressed);
}

// `edge` is 1 for a press, 0 for a slot still held and -1 for a release.
void joy_function(int code, int edge) {
  const int block0 = pan_os[0], block1 = pan_os[1], block2 = pan_os[2];
  if (edge == -1) {
    // Releases, in the order the codes are tested.
    if (code == 20) {
      usr.brakes = 0;
      plotbrakes();
    }
    // Codes 10 to 12 last only while held: their release sends 601, the same command that code 9
    // gives when pressed.
    if (code == 11 || code == 12 || code == 10) handlemenu(601);
    return;
  }
  if (edge == 0) {
    // The leading 0 fills index 0, so code 1 picks ']' and code 6 picks '8'.
    static const char held_keys[] = {0, ']', '[', '9', '0', '7', '8'};
    if (code >= 1 && code <= 6) handle_simkey(held_keys[code]);
    if (code >= 25 && code <= 28) freeview_key(code);
    return;
  }
  switch (code) {
    case 7: yoke_key(212); break;
    case 8: yoke_key(213); break;
    case 9: handlemenu(601); break;
    case 10: handlemenu(603); break;
    case 11: handlemenu(607); break;
    case 12: handlemenu(608); break;
    case 13: handle_simkey('q'); break;
    case 14: handle_simkey('e'); break;
    case 15: handle_simkey('1'); break;
    case 16: handle_simkey('2'); break;
    case 17: enginecondrag(block1 + 780, pnl.han_vect); break;
    case 18: enginecondrag(block1 + 780, pnl.han_vect + 8); break;
    case 19: panclick(block0 + 620, 540); break;
    case 20:
      usr.brakes = 1;
      plotbrakes();
      break;
    case 21:
      // An armed speedbrake (-1) takes the second branch, as a retracted one does.
      if (flt.speedbrake > 0) enginecondrag(block1 + 735, 463);
      else enginecondrag(block1 + 735, 483);
      break;
    case 22: handle_simkey('!'); break;
    case 23: handle_simkey('.'); break;
    case 24: panclick(block2 + 636, 250); break;
    default: break;
  }
}

// Takes the null zone off and raises the rest to the power 1.5, softening small inputs: 0.5 with a
// zone of 0.1 becomes 0.4, then about 0.25. It also changes *dat itself.
float curve_joy(float* dat, float nz) {
  if (*dat < 0) {
    *dat += nz;
    // Stopping at 0 keeps a small negative input from crossing over and entering the positive
    // branch below.
    if (*dat > 0) *dat = 0;
  }
  if (*dat > 0) {
    *dat -= nz;
    if (*dat < 0) *dat = 0;
  }
  const float sign = *dat < 0 ? -1.0f : 1.0f;
  // The power is taken of the size alone, since pow of a negative number with a fractional
  // exponent is NaN.
  return sign * std::pow(std::fabs(*dat), 1.5f);
}

// Averages 100 immediate reads as the new centre, so the stick must be left alone meanwhile.
// Without a stick the centres stay 0.
void cal_stick() {
  usr.ctr_ptch = usr.ctr_roll = usr.ctr_hdng = 0;
  if (usr.joy_kind == -1) return;
  float p = 0, r = 0, h = 0, t = 0;
  float sum_p = 0, sum_r = 0, sum_h = 0;
  for (int n = 0; n < 100; n++) {
    MACIBM_getjoy(&p, &r, &h, &t, 1, 0, 0);
    sum_p += p;
    sum_r += r;
    sum_h += h;
  }
  usr.ctr_ptch = sum_p / 100;
  usr.ctr_roll = sum_r / 100;
  usr.ctr_hdng = sum_h / 100;
}

// Strengths are scaled by force() before they are limited, so 90 at a force_rat of 1.5 becomes 135
// and is sent as 100. The other arguments are only limited or, for the jolt's second, wrapped into
// 0 to 359.
void forcecall(int type, int a1, int a2, int a3) {
  switch (type) {
    case 16: {
      const int stiffness = intlim(force(a3), 0, 100);
      plat_ff_x_spring(intlim(a1, -100, 100), stiffness, stiffness);
      plat_ff_y_spring(intlim(a2, -100, 100), stiffness, stiffness);
      break;
    }
    case 17:
    case 18: {
      const int m = intlim(force(a1), 0, 100), f = intlim(a2, 0, 50);
      if (type == 17) plat_ff_x_vibration(m, m, f);
      else plat_ff_y_vibration(m, m, f);
      break;
    }
    case 19: plat_ff_x_vibration_clear(); break;
    case 20: plat_ff_y_vibration_clear(); break;
    case 21: plat_ff_buffeting(intlim(force(a1), 0, 100)); break;
    case 22: plat_ff_buffeting_clear(); break;
    case 23: plat_ff_jolt(intlim(force(a1), 0, 100), intwrap(a2, 0, 359), intlim(a3, 0, 2500)); break;
    case 24: plat_ff_clear_forces(); break;
    default: break;
  }
}

void stick_forces_each_second() {
  forcecall(16, 0, 0, stick_spring_force());
  int magnitude = 0, frequency = 0;
  if (stick_vibration(&magnitude, &frequency)) forcecall(17, magnitude, frequency, 0);
}

void close_stick() {
  // Forces are cleared first, while the stick is still open to receive the command.
  plat_ff_clear_forces();
  plat_ff_close_stick();
  plat_joy_close();
}
