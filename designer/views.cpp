/*
 * Draws the current design as the picture behind the main window's menus. plot_all_views sets up
 * the projection and an off-screen surface, picks the attitude from msc.background_type and calls
 * manage_plot once per picture. manage_plot scales the depth by find_dis_to_plane so that the
 * aircraft fits, plots it and copies the surface to the window. The steps pass their results
 * through the shared `con`, so the projection and the surface must be ready before manage_plot
 * runs.
 */
#include "views.h"

#include <cmath>
#include <cstdlib>

#include "DRPLANE.h"
#include "HL_FUNCT.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "plat_msg.h"
#include "plat_sys.h"
#include "shell.h"

namespace {

constexpr int VIEW_SURFACE = 0;
constexpr float VIEW_ZOOM = 600000.0f;
constexpr float DEPTH_PER_FACTOR = 2000.0f;
constexpr float TURN_RATE = 60.0f;  // degrees per second of the 3-D turn

// Clears both locations as well as setting the angles, so manage_plot must store the aircraft's
// location after this call.
void set_angles(float the, float psi, float phi) {
  const float d = con.degtorad;
  con.sinPLANthe = std::sin(the * d);
  con.cosPLANthe = std::cos(the * d);
  con.sinPLANpsi = std::sin(psi * d);
  con.cosPLANpsi = std::cos(psi * d);
  con.sinPLANphi = std::sin(phi * d);
  con.cosPLANphi = std::cos(phi * d);
  con.sinVIEWpsi = con.sinVIEWthe = con.sinVIEWphi = 0.0f;
  con.cosVIEWpsi = con.cosVIEWthe = con.cosVIEWphi = 1.0f;
  con.VIEW_loc_x = con.VIEW_loc_y = con.VIEW_loc_z = 0.0f;
  con.PLAN_loc_x = con.PLAN_loc_y = con.PLAN_loc_z = 0.0f;
}

// True when the user pressed a key or a button, or asked to close: the turn stops there. Other
// input during the turn is dropped, so the window stays alive and answers while it turns; a close
// request is handed back to the queue for after the turn.
bool user_interrupted() {
  plat_msg msg;
  while (plat_peek_message(&msg, true)) {
    switch (msg.message) {
      case MSG_KEYDOWN:
      case MSG_LBUTTONDOWN:
      case MSG_RBUTTONDOWN:
        return true;
      case MSG_CLOSE:
      case MSG_COMMAND:
        // Returning at once matters: another pass of the loop would fetch the message just posted.
        plat_post_message(msg.wind, msg.message, msg.wparam, msg.lparam);
        return true;
      case MSG_QUIT:
        // The peek took the quit message off the queue, so it is posted again for the main loop to
        // end on.
        plat_post_quit(0);
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

void plot_all_views(int rotate) {
  con.off_view_center_fx = VIEW_WIDTH / 2.0f;
  con.off_view_center_fy = VIEW_HEIGHT / 2.0f;
  con.zom_pp45 = VIEW_ZOOM;
  con.zom_45pp = 1.0f / VIEW_ZOOM;
  con.off_int_lft = 0;
  con.off_int_top = 0;
  con.off_int_rgt = VIEW_WIDTH - 1;
  con.off_int_bot = VIEW_HEIGHT - 1;
  MACIBM_initgworld(VIEW_SURFACE, VIEW_WIDTH, VIEW_HEIGHT);
  const int type = msc.background_type;
  if ((type == 504 || type == 505) && rotate) {
    float psi = 0.0f, phi = 90.0f, pos = 0.0f;
    // Both turns end at the still 3-D attitude: 135 degrees takes psi to -135 (the same as 225)
    // and phi from 90 to -45, and 855 adds two full turns. At TURN_RATE they last about 2.25 and
    // 14.25 seconds.
    const float end = type == 504 ? 135.0f : 855.0f;
    uint32_t clock = plat_ticks_ms();
    while (pos < end) {
      const uint32_t now = plat_ticks_ms();
      // Unsigned subtraction keeps the elapsed time right when the tick counter wraps.
      const float elapsed = static_cast<float>(now - clock) / 1000.0f;
      clock = now;
      pos += TURN_RATE * elapsed;
      psi -= TURN_RATE * elapsed;
      phi -= TURN_RATE * elapsed;
      manage_plot(0.0f, psi, phi);
      plat_delay_ms(10);
      if (user_interrupted()) {
        manage_plot(0.0f, 225.0f, -45.0f);
        break;
      }
    }
  } else if (type == 504 || type == 505) {
    manage_plot(0.0f, 225.0f, -45.0f);
  } else if (type == 502) {
    manage_plot(0.0f, 270.0f, 0.0f);
  } else if (type == 503) {
    manage_plot(0.0f, 180.0f, 0.0f);
  } else {
    manage_plot(0.0f, 270.0f, -90.0f);
  }
  MACIBM_disposegworld(VIEW_SURFACE);
}

void manage_plot(float the, float psi, float phi) {
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) pln.sweepnow[EN] = pln.sweep1[EN];
  set_angles(the, psi, phi);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  xfrm_PLANE(0.0f, pln.cgx, -pln.cgz, &x, &y, &z);
  con.PLAN_loc_x = x;
  con.PLAN_loc_y = y + DEPTH_PER_FACTOR * find_dis_to_plane();
  con.PLAN_loc_z = z;
  MACIBM_settogworld(VIEW_SURFACE, VIEW_WIDTH, VIEW_HEIGHT, 11, 1);
  plot_plane();
  MACIBM_copytoport(VIEW_SURFACE, VIEW_LEFT, VIEW_TOP, 0, 0, VIEW_WIDTH, VIEW_HEIGHT, 1);
}

// Returns a factor for DEPTH_PER_FACTOR, not a distance. It is at least 1.1, which includes a 10
// percent margin.
float find_dis_to_plane() {
  float xmin = -1.0f, xmax = 1.0f, ymax = 1.0f;
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
    float xlo = 0.0f, xhi = 0.0f;
    if (EN <= 3) {
      if (EN >= pln.numen) continue;
      xlo = xhi = pln.xarm[EN];
    } else {
      // Written as a negated comparison so that a semilen that is not a number is skipped too.
      if (!(pln.semilen[EN] > 0.1f)) continue;
      const float a0 = get_wing_xarm(EN, 0.0f), a1 = get_wing_xarm(EN, pln.semilen[EN]);
      // Chords extend a quarter ahead of the arm and three quarters behind: arm 10 with chord 4
      // covers 9 to 13.
      xlo = fltmin2(a0 - 0.25f * pln.Croot[EN], a1 - 0.25f * pln.Ctip[EN]);
      xhi = fltmax2(a0 + 0.75f * pln.Croot[EN], a1 + 0.75f * pln.Ctip[EN]);
      if (xlo > xhi) flt_switch(&xlo, &xhi);
    }
    const float y = get_wing_yarm(EN, pln.semilen[EN]);
    xmin = fltmin2(xmin, xlo);
    xmax = fltmax2(xmax, xhi);
    ymax = fltmax2(ymax, y);
  }
  xmin = fltmin3(xmin, pln.mgearx, pln.ngearx);
  xmax = fltmax3(xmax, pln.mgearx, pln.ngearx);
  for (int s = 0; s < PLN_FILE_STATIONS; s++) {
    xmin = fltmin2(xmin, pln.body_x[12][s][0]);
    xmax = fltmax2(xmax, pln.body_x[12][s][0]);
  }
  ymax = fltmax3(ymax, pln.mgeary, pln.body_r[12]);
  const float xdim = fltmax2(std::fabs(xmin - pln.cgx), std::fabs(xmax - pln.cgx));
  const float ydim = ymax;
  // Example: ydim 26.8 gives 26.8 / (536 / 600) = 30, and with the margin 33, a depth of 66000.
  const float factor = 1.1f * fltmax3(1.0f, xdim / (776.0f / 600.0f), ydim / (536.0f / 600.0f));
  // A damaged record (a value that is not a number) still gets a finite view.
  return std::isfinite(factor) ? factor : 1.1f;
}
