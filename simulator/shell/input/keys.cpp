// The keyboard: key codes, engine-lever keys, keypad yoke, free-view keys and the character map.
#include "keys.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "atc.h"
#include "aut.h"
#include "derived_panel.h"
#include "flt.h"
#include "joystick.h"
#include "msc.h"
#include "panel_calls.h"
#include "plat_msg.h"
#include "pnl.h"
#include "pth.h"
#include "rdo.h"
#include "scn.h"
#include "shell.h"
#include "usr.h"

namespace {

// The punctuation keys give their shifted characters first; Shift then decides.
char character_of(unsigned vkey, int shifted) {
  // Letter and digit virtual-key codes equal their ASCII capitals, so the low byte is already the
  // character: the Q key gives 'Q' and the 7 key gives '7'. A key that the switch doesn't name
  // keeps its raw low byte.
  char c = static_cast<char>(vkey & 0xFF);
  switch (vkey) {
    case VK_OEM_MINUS: c = '_'; break;
    case VK_OEM_PLUS: c = '+'; break;
    case VK_OEM_4: c = '{'; break;
    case VK_OEM_6: c = '}'; break;
    case VK_OEM_1: c = ':'; break;
    case VK_OEM_COMMA: c = '<'; break;
    case VK_OEM_PERIOD: c = '>'; break;
    case VK_OEM_2: c = '?'; break;
    case VK_OEM_3: c = '`'; break;
    case VK_OEM_5: c = '\\'; break;
    default: break;
  }
  // With Shift, letters stay capital and digits take the US layout: the 1 key has index 1 in the
  // string and becomes '!'. Backquote and backslash left the switch in their unshifted form,
  // unlike the other punctuation, so they are turned into '~' and '|' here.
  if (shifted) {
    static const char digits_shifted[] = ")!@#$%^&*(";
    if (c >= '0' && c <= '9') return digits_shifted[c - '0'];
    if (c == '`') return '~';
    if (c == '\\') return '|';
    return c;
  }
  // Without Shift, capitals are lowered. handle_simkey depends on this difference: 'q' turns the
  // view while 'Q' tunes a radio.
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  // Undoes the shifted form that the switch above gave to the punctuation keys; characters not
  // listed, such as digits and space, go through unchanged.
  switch (c) {
    case '_': return '-';
    case '+': return '=';
    case '{': return '[';
    case '}': return ']';
    case ':': return ';';
    case '<': return ',';
    case '>': return '.';
    case '?': return '/';
    case '~': return '`';
    case '|': return '\\';
    default: return c;
  }
}

}  // namespace

// The path-view camera of the flight-path replay: the camera point and its heading and pitch.
void path_view_key(char key) {
  // With the mouse held, the step scales with msc.dt, so the camera's speed doesn't depend on the
  // frame rate: a dt of 0.05 gives 100, the same as the fixed step of a single key press.
  const float step = msc.mousedown ? msc.dt * 2000.0f : 100.0f;
  // These are references into scn, so the assignments to psi and the below turn the view itself.
  float& psi = scn.VIEW_psi;
  float& the = scn.VIEW_the;
  switch (key) {
    case 'I':
    case 'i':
    case 'K':
    case 'k': {
      const float s = (key == 'I' || key == 'i') ? step : -step;
      msc.path_cam_x += s * std::sin(psi) * std::cos(the);
      msc.path_cam_z += s * std::cos(psi) * std::cos(the);
      msc.path_cam_y += s * std::sin(the);
      break;
    }
    case 'J':
    case 'j':
      // Sideways motion is at right angles to the heading and ignores pitch, so the height stays
      // as it is. At psi 0, J lowers x by the step.
      msc.path_cam_x -= step * std::cos(psi);
      msc.path_cam_z += step * std::sin(psi);
      break;
    case 'L':
    case 'l':
      msc.path_cam_x += step * std::cos(psi);
      msc.path_cam_z -= step * std::sin(psi);
      break;
    case 'C':
    case 'c':
      // Turns the heading by half a radian per unit of dt, then puts the camera one pth.radius
      // behind the centre along that heading, so the centre stays straight ahead. At psi 0 the
      // camera stands at ctr_z - radius. Height and pitch are left alone.
      psi = fltwrap(psi + 0.5f * msc.dt, -con.pi, con.pi);
      msc.path_cam_x = pth.ctr_x - std::sin(psi) * pth.radius;
      msc.path_cam_z = pth.ctr_z - std::cos(psi) * pth.radius;
      break;
    case 'F':
    case 'f': {
      const int advance = key == 'F' ? 4 : 1;
      int index = pth.rp_index;
      bool found = false;
      // The try count bounds the search when no point is valid, and the modulo wraps it round the
      // buffer. Stepping by one, the last try comes back to the starting index, so a path with a
      // single valid point finds that point again.
      for (int tries = 0; tries < PATH_POINTS; tries++) {
        index = (index + advance) % PATH_POINTS;
        if (pth.pt_valid[index]) {
          found = true;
          break;
        }
      }
      // Returning here leaves pth.rp_index and the camera as they were.
      if (!found) return;
      pth.rp_index = index;
      const pathpoint& p = pth.pt[index];
      // The distance from the camera to the chosen point grows with the aircraft's size, so a
      // large aircraft doesn't fill the view.
      float reach = 0;
      if (pln.is_heli) {
        // A station with x equal to 0 counts as unused, so last ends as the highest station with a
        // nonzero x. If there is none, last stays 0 and reach comes out 0, which puts the camera
        // on the point itself.
        int last = 0;
        // The fuselage (part 12): its last station less its first.
        for (int s = 0; s < PLN_STATIONS; s++)
          if (pln.body_x[12][s][0] != 0) last = s;
        reach = 10.0f * std::fabs(pln.body_x[12][last][0] - pln.body_x[12][0][0]);
      } else {
        reach = 20.0f * std::fmax(pln.semilen[4], pln.semilen[6]);
      }
      const float three = 3.0f * con.degtorad, fifteen = 15.0f * con.degtorad;
      msc.path_cam_x = p.x - std::cos(p.the - three) * std::sin(p.psi - fifteen) * reach;
      msc.path_cam_z = p.z - std::cos(p.the - three) * std::cos(p.psi - fifteen) * reach;
      msc.path_cam_y = p.y - std::sin(p.the - three) * reach;
      the = p.the;
      // Takes one degree off the point's heading. With the camera's 15-degree offset, the point
      // lies about 14 degrees left of the line of sight in level flight.
      psi = p.psi - con.degtorad;
      scn.VIEW_phi = 0;
      break;
    }
    default: break;
  }
}

namespace {

// Ties a character to a menu command, so the key and the menu item take the same path through
// handlemenu.
struct view_key {
  char key;
  int command;
};
// Characters are matched exactly, so case counts. None of them occurs in the switch or the radio
// table of handle_simkey; keep it so, because those run as well after this table and a shared key
// would act twice. Command 503 is a chart from the Output menu, not a view.
constexpr view_key VIEW_KEYS[] = {{'w', 601}, {'s', 602}, {'x', 603}, {'z', 612}, {'a', 619}, {'|', 621},
                                  {'f', 623}, {'r', 622}, {'_', 625}, {'+', 626}, {'=', 628}, {'-', 629},
                                  {'v', 614}, {'t', 615}, {'#', 616}, {'@', 617}, {'c', 620}, {'d', 503}};

// Returns the entry after current, the last one wrapping to the first, or otherwise when current
// isn't in the ring.
int next_in(const int* ring, int n, int current, int otherwise) {
  for (int k = 0; k < n; k++)
    if (ring[k] == current) return ring[(k + 1) % n];
  return otherwise;
}

// One tuning knob: its two characters and the function that gets the member's address, the radio
// number and a signed step.
struct radio_key {
  char down, up;
  void (*step)(int*, int, int);
  int* member;
  int radio;
  bool nav_com1;  // acts only with a course indicator or its twin (supptype 1 or 7)
};

}  // namespace

void translate_key(unsigned vkey, int shifted) {
  if ((vkey >= VK_F1 && vkey <= VK_F9) || vkey == VK_BACK || vkey == VK_F11 || vkey == VK_F12) {
    // F5 gives 19 + 4 = 23, and Shift makes it 35. Backspace, F11 and F12 fill 28 to 30, so the
    // twelve keys run without a gap and the Shift codes start right after them at 31.
    int code = vkey == VK_BACK ? 28 : vkey == VK_F11 ? 29 : vkey == VK_F12 ? 30 : 19 + static_cast<int>(vkey - VK_F1);
    if (shifted) code += 12;
    function_key(code);
    return;
  }
  // The keypad and the arrows act the same with or without Shift; only the keys that fall through
  // to character_of use it.
  switch (vkey) {
    case VK_NUMPAD5: yoke_key(207); return;
    case VK_NUMPAD2: yoke_key(208); return;
    case VK_NUMPAD8: yoke_key(209); return;
    case VK_NUMPAD4: yoke_key(210); return;
    case VK_NUMPAD6: yoke_key(211); return;
    case VK_NUMPAD1: yoke_key(212); return;
    case VK_NUMPAD3: yoke_key(213); return;
    case VK_LEFT: freeview_key(25); return;
    case VK_RIGHT: freeview_key(26); return;
    case VK_UP: freeview_key(27); return;
    case VK_DOWN: freeview_key(28); return;
    default: break;
  }
  handle_simkey(static_cast<signed char>(character_of(vkey, shifted)));
}

void function_key(int key) {
  const int b1 = pan_os[1], b3 = pan_os[3], b4 = pan_os[4];
  if (usr.quadrant_keys) {
    // Twelve keys serve three levers of four engines: k 0..3 throttle, 4..7 prop, 8..11 mixture,
    // with e as the engine. F5 is 23, so k is 4: the prop lever of engine 0. Shift+F5 is 35, which
    // gives the same k with up set.
    const bool up = key >= 31;
    const int k = (up ? key - 12 : key) - 19;  // 0..11
    if (k < 0 || k > 11) return;
    const int e = k % 4;
    // The drag target is taken from the handle's present position, so each press moves the lever
    // on from where it stands. The pan_os entries shift the handle's column.
    if (k < 4) enginecondrag(b3 + pan_os[6 + e] + 7, pnl.han_thro[e] + (up ? 5 : 9));
    else if (k < 8) enginecondrag(b1 + pan_os[10 + e] + 5, pnl.han_prop[e] + (up ? 9 : 13));
    else enginecondrag(b4 + pan_os[14 + e] + 5, pnl.han_mixt[e] + (up ? 9 : 13));
    return;
  }
  // Without quadrant keys only the handles of engine 0 move, two keys to a lever, and the Shift
  // codes 31..42 do nothing.
  switch (key) {
    case 19: enginecondrag(b3 + 673, pnl.han_thro[0] + 9); break;
    case 20: enginecondrag(b3 + 673, pnl.han_thro[0] + 5); break;
    case 23: enginecondrag(b1 + 721, pnl.han_prop[0] + 13); break;
    case 24: enginecondrag(b1 + 721, pnl.han_prop[0] + 9); break;
    case 27: enginecondrag(b4 + 761, pnl.han_mixt[0] + 13); break;
    case 28: enginecondrag(b4 + 761, pnl.han_mixt[0] + 9); break;
    default: break;
  }
}

void yoke_key(int key) {
  switch (key) {
    // Pitch is left where it is; it can be brought back only with 208 and 209.
    case 207: usr.yoke_roll = usr.yoke_hdng = 0; break;
    case 208: usr.yoke_ptch += 0.05f; break;
    case 209: usr.yoke_ptch -= 0.05f; break;
    case 210: usr.yoke_roll -= 0.1f; break;
    case 211: usr.yoke_roll += 0.1f; break;
    case 212: usr.yoke_hdng -= 0.1f; break;
    case 213: usr.yoke_hdng += 0.1f; break;
    default: break;
  }
  // Limiting after every key keeps presses at the stop from piling up, so the first press back
  // takes effect at once. From the centre, pitch reaches its stop in 20 presses of 0.05, roll and
  // yaw in 10 of 0.1.
  usr.yoke_ptch = fltlim(usr.yoke_ptch, -1, 1);
  usr.yoke_roll = fltlim(usr.yoke_roll, -1, 1);
  usr.yoke_hdng = fltlim(usr.yoke_hdng, -1, 1);
}

void freeview_key(int key) {
  const float two_pi = 2 * con.pi, half_pi = con.pi / 2;
  switch (key) {
    // Each call turns by msc.dt radians. The heading wraps round the full circle, while the pitch
    // stops at level and at straight up or down, a quarter turn away.
    case 25: msc.free_psi = fltwrap(msc.free_psi + msc.dt, 0, two_pi); break;
    case 26: msc.free_psi = fltwrap(msc.free_psi - msc.dt, 0, two_pi); break;
    case 27: msc.free_the = fltlim(msc.free_the + msc.dt, 0, half_pi); break;
    case 28: msc.free_the = fltlim(msc.free_the - msc.dt, 0, half_pi); break;
    default: break;
  }
}

void handle_simkey(signed char key_in) {
  const char key = static_cast<char>(key_in);
  // Tested before the path view takes over, so light amplification can be switched there too.
  if (key == ',') handlemenu(631);
  // In the path view the remaining keys go to path_view_key alone; the view, panel and radio keys
  // below don't act.
  if (usr.view_code == 999) {
    path_view_key(key);
    return;
  }
  for (const view_key& v : VIEW_KEYS)
    if (key == v.key) handlemenu(v.command);

  // Each ring goes once round the aircraft and ends at 601, forwards. Repeated q goes 605, 607,
  // 609, 612, 610, 608, 606, 601 and then 605 again; from a view outside the ring, such as 619, it
  // starts at 605.
  static const int LEFT_RING[] = {605, 607, 609, 612, 610, 608, 606, 601};
  static const int RIGHT_RING[] = {606, 608, 610, 612, 609, 607, 605, 601};
  if (key == 'q') handlemenu(next_in(LEFT_RING, 8, usr.view_code, 605));
  if (key == 'e') handlemenu(next_in(RIGHT_RING, 8, usr.view_code, 606));

  const int b0 = pan_os[0], b1 = pan_os[1], b2 = pan_os[2], b3 = pan_os[3], b5 = pan_os[5];
  // Panel type 2 has the controls behind y, u, n and m 27 rows further along, so their clicks move
  // by that much.
  const int knob = pln.paneltype == 2 ? 27 : 0;
  const int s3x = pnl.ins_x[3], s3y = pnl.ins_y[3], s5x = pnl.ins_x[5], s5y = pnl.ins_y[5];
  const int s9x = pnl.ins_x[9], s9y = pnl.ins_y[9];
  switch (key) {
    case ' ':
      // In catapult state 27 the space bar moves the launch on to 28; otherwise it shows or hides
      // the ATC list and sets page 5.
      if (flt.cat_state == 27) {
        flt.cat_state = 28;
      } else {
        atc.list_shown = !atc.list_shown;
        atc.page = 5;
      }
      break;
    case '.':
      msc.hold_time = 2.0f;
      // The target row depends on engine 0's reverser now, so one key serves both directions.
      enginecondrag(b3 + 673, flt.reverser[0] ? 558 : 570);
      break;
    case 'y': panclick(s5x + 30, s5y + knob + 40); break;
    case 'u': panclick(s5x + 65, s5y + knob + 40); break;
    case 'n': panclick(s5x - 55, s5y + knob + 40); break;
    case 'm': panclick(s5x - 20, s5y + knob + 40); break;
    case 'i': panclick(s9x, s9y - 10); break;
    case 'o': panclick(s9x, s9y + 10); break;
    case 'h': panclick(s3x - 45, s3y + 26); break;
    case 'j': panclick(s3x - 10, s3y + 26); break;
    case 'k': panclick(s3x - 40, s3y + 26); break;
    case 'l': panclick(s3x - 30, s3y + 26); break;
    case '/': cal_stick(); break;
    case 'p': panclick(b2 + 745, 260); break;
    case 'b': panclick(b0 + 494, 560); break;
    case 'g': panclick(b0 + 609, 520); break;
    case '!':
      // The heading flag is set and the other modes listed are cleared before the click, so the
      // panel handles it with heading as the one chosen among them.
      aut.hdg = 1;
      aut.nav1 = aut.nav2 = aut.alt = aut.vvi = aut.gls = aut.spd = 0;
      panclick(b0 + 493, 481);
      if (pln.bitchinbettyEQ && msc.warn_gpws) play_buffer(18, 0);
      break;
    case '$': panclick(b0 + 516, 481); break;
    case '%': panclick(b0 + 536, 481); break;
    case '^': panclick(b0 + 556, 481); break;
    case '&': panclick(b0 + 579, 481); break;
    case '*': panclick(b0 + 619, 481); break;
    case '1': {
      // The flap rows are 446, 464, 482 and 500, and the limits 455, 473 and 491 lie halfway
      // between them. Row 500 goes to 482, row 464 to 446, and 446 stays, so the key stops at the
      // end.
      const int row = pnl.han_flap;
      enginecondrag(b1 + 650, row > 491 ? 482 : row > 473 ? 464 : 446);
      break;
    }
    case '2': {
      // The same four rows the other way: 446 goes to 464, 482 to 500, and 500 stays.
      const int row = pnl.han_flap;
      enginecondrag(b1 + 650, row < 455 ? 464 : row < 473 ? 482 : 500);
      break;
    }
    // Slats have three rows, 463, 473 and 483, with limits 468 and 478: key 3 takes 483 to 473 and
    // 473 to 463, and key 4 goes back.
    case '3': enginecondrag(b1 + 688, pnl.han_slat > 478 ? 473 : 463); break;
    case '4': enginecondrag(b1 + 688, pnl.han_slat < 468 ? 473 : 483); break;
    case '5': {
      // Speed brake rows are 453, 463, 473 and 483, handled like the flaps: key 5 takes 483 to
      // 473, and key 6 returns it.
      const int row = pnl.han_sbrk;
      enginecondrag(b1 + 726, row > 478 ? 473 : row > 468 ? 463 : 453);
      break;
    }
    case '6': {
      const int row = pnl.han_sbrk;
      enginecondrag(b1 + 726, row < 458 ? 463 : row < 468 ? 473 : 483);
      break;
    }
    case '7': panclick(b0 + 580, 530); break;
    case '8': panclick(b0 + 590, 530); break;
    case '9': panclick(b0 + 580, 560); break;
    case '0': panclick(b0 + 590, 560); break;
    case '[': enginecondrag(b5 + 787, 524); break;
    case ']': enginecondrag(b5 + 787, 564); break;
    default: break;
  }

  // Each of these characters needs Shift, which keeps them apart from the lower-case view and
  // panel keys.
  const radio_key radios[] = {
      {'Q', 'W', COMinc, &rdo.com_mhz[0], 2, true}, {'E', 'R', HUNinc, &rdo.com_khz[0], 2, true},
      {'T', 'Y', NAVinc, &rdo.nav_mhz[0], 0, true}, {'U', 'I', HUNinc, &rdo.nav_khz[0], 0, true},
      {'A', 'S', COMinc, &rdo.com_mhz[1], 3, false}, {'D', 'F', HUNinc, &rdo.com_khz[1], 3, false},
      {'G', 'H', NAVinc, &rdo.nav_mhz[1], 1, false}, {'J', 'K', HUNinc, &rdo.nav_khz[1], 1, false},
      {'O', 'P', ADFinc, &rdo.adf_dig[0], 4, false}, {'L', ':', ADFinc, &rdo.adf_dig[1], 4, false},
      {'>', '?', ADFinc, &rdo.adf_dig[2], 4, false}, {'Z', 'X', XPNinc, &rdo.xpdr_dig[0], 6, false},
      {'C', 'V', XPNinc, &rdo.xpdr_dig[1], 6, false}, {'B', 'N', XPNinc, &rdo.xpdr_dig[2], 6, false},
      {'M', '<', XPNinc, &rdo.xpdr_dig[3], 6, false}};
  const bool course_indicator = pln.supptype == 1 || pln.supptype == 7;
  for (const radio_key& r : radios) {
    if (r.nav_com1 && !course_indicator) continue;
    // The kHz knobs move five units a press, so the step is picked by comparing the function
    // pointer; a row using another function moves by one.
    const int step = (r.step == HUNinc) ? 5 : 1;
    if (key == r.down) r.step(r.member, r.radio, -step);
    if (key == r.up) r.step(r.member, r.radio, step);
  }
}
