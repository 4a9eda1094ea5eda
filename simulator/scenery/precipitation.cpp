// Windshield precipitation.
#include "precipitation.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "msc.h"
#include "scn.h"
#include "usr.h"
#include "wth.h"

namespace {

constexpr int NO_QUICK_DROP = 999;
constexpr float SNOW_NEAR = 10, SNOW_FAR = 100;  // the distances at which flakes show

struct drops {
  float x[PRECIP_DROPS], y[PRECIP_DROPS];  // screen position (pixels), shared by rain and snow
  float z[PRECIP_DROPS];                   // distance of each flake
  int quickdrop;                           // the one raindrop that runs fast
};
drops d;

bool in_view_box(float x, float y) {
  return x >= con.off_flt_lft && x <= con.off_flt_rgt && y >= con.off_flt_top && y <= con.off_flt_bot;
}

// One pixel of the view; the box test before it keeps every write inside the view rectangle,
// whose right and bottom edges are the surface's last columns and rows inside.
void drop_pixel(int colour, float x, float y) {
  MACIBM_hspoint(colour, static_cast<int>(x), static_cast<int>(y));
}

int rain_colour(int time) { return time == 1 ? 29 : time == 3 ? 25 : 27; }
int snow_colour(int time) { return time == 1 ? 33 : time == 4 ? 55 : 31; }

bool forward_flow_view(int view) {
  return view == 601 || view == 602 || view == 603 || view == 619 || view == 623 || view == 625 || view == 626;
}
// Outside views that look at the aircraft from a fixed or slowly moving eye: drops simply fall.
// The circling and free views have no step of their own and fall alike.
bool falling_view(int view) { return view == 615 || view == 616 || view == 617 || view == 620 || view == 621; }
// Side views: the sign of the sideways blow, 0 for none.
int side_view_sign(int view) {
  switch (view) {
    case 605:
    case 607:
    case 609:
      return -1;
    case 606:
    case 608:
    case 610:
      return 1;
    default:
      return 0;
  }
}

void rain(int maxdrop, int colour) {
  const int view = usr.view_code;
  const float dt = msc.dt;
  if (intrand(1, 10) == 5) {
    d.quickdrop++;
    if (d.quickdrop > maxdrop) d.quickdrop = 0;
  }
  const float sfac = std::sqrt(fltlim(flt.kias - 1, 0, 999)) * dt * 1.5f;
  const float fall_fac = dt * 2;
  const bool forward = forward_flow_view(view), falling = falling_view(view);
  const int side = side_view_sign(view);
  for (int k = 0; k <= maxdrop; k++) {
    float xinc = 0, yinc = 0;  // views without a step of their own keep the drops still
    if (forward) {
      xinc = (d.x[k] - 400) * sfac * 0.01f;
      yinc = (d.y[k] * 0.005f - 2) * sfac + fall_fac;
    } else if (side != 0) {
      xinc = 2 * side * sfac, yinc = fall_fac;
    } else if (view == 612) {
      xinc = 0, yinc = 4 * sfac + fall_fac;
    } else if (falling) {
      xinc = 0, yinc = 0.1f;
    } else if (view == 622) {
      xinc = 0, yinc = 2 * sfac;
    }
    if (k == d.quickdrop) {
      xinc *= 5;
      yinc *= 8;
      if (d.y[k] > con.off_flt_bot) d.quickdrop = NO_QUICK_DROP;
    }
    for (int n = 0; n < 4; n++) {
      if (in_view_box(d.x[k], d.y[k])) {
        drop_pixel(colour, d.x[k], d.y[k]);
      } else {
        d.y[k] = fltrand(con.off_flt_top, con.off_flt_bot);
        d.x[k] = fltrand(con.off_flt_lft, con.off_flt_rgt);
      }
      d.x[k] += xinc;
      d.y[k] += yinc;
    }
  }
}

void snow(int maxdrop, int colour) {
  const int view = usr.view_code;
  if (view == 612) return;
  const float dt = msc.dt, v = flt.v;
  const float snow_top_appear = con.off_flt_top;
  const float snow_bot_appear = static_cast<float>(
      static_cast<int>(fltlim(v / 20 * con.off_flt_bot, 0, static_cast<float>(static_cast<int>(con.off_flt_bot)))));
  const float zoom = con.zom_pp45;
  const float cen_x = con.off_view_center_fx - flt.beta * zoom / 90;
  float cen_y = flt.alpha * zoom / 90 + con.off_view_center_fy;
  if (view == 602) cen_y -= zoom * 4 / 90;
  if (view == 603) cen_y -= zoom * 8 / 90;
  if (view == 622) cen_y -= zoom * 40 / 90;
  if (view == 623) cen_y -= zoom * 10 / 90;
  const float vfac = flt.tas * dt * 2;
  const bool forward = forward_flow_view(view) || view == 622, falling = falling_view(view);
  const int side = side_view_sign(view);
  for (int k = 0; k <= maxdrop; k++) {
    // A flake that was never placed starts far away rather than at distance 0.
    if (!(d.z[k] >= SNOW_NEAR && d.z[k] <= SNOW_FAR)) d.z[k] = SNOW_FAR;
    const float fallv = dt * 4000 / d.z[k];
    const float recip_rzvfac = vfac / d.z[k];
    const float drift = v * dt * 400 / d.z[k];
    float xinc = 0, yinc = 0;
    if (forward) {
      xinc = (d.x[k] - cen_x) * recip_rzvfac;
      yinc = (d.y[k] - cen_y) * recip_rzvfac + fallv;
    } else if (side != 0) {
      xinc = side * drift, yinc = fallv;
    } else if (falling) {
      xinc = 0, yinc = fallv;
    }
    d.x[k] += xinc;
    d.y[k] += yinc;
    d.z[k] -= v * dt;
    if (d.z[k] >= SNOW_NEAR && d.z[k] <= SNOW_FAR && in_view_box(d.x[k], d.y[k])) {
      drop_pixel(colour, d.x[k], d.y[k]);
    } else {
      // At standstill the band is empty: the flake waits far above the view, out of sight.
      d.y[k] = snow_bot_appear > snow_top_appear ? fltrand(snow_top_appear, snow_bot_appear) : snow_top_appear - 1000;
      d.x[k] = fltrand(con.off_flt_lft, con.off_flt_rgt);
      d.z[k] = fltrand(SNOW_NEAR, SNOW_FAR);
    }
  }
}

}  // namespace

void reset_window_precip() {
  d = drops{};
  for (float& z : d.z) z = SNOW_FAR;
  d.quickdrop = NO_QUICK_DROP;
}

void do_window_precip() {
  const float cld_rat = fltlim(interp(wth.cloud_tops, 0, wth.cloud_base, 1, con.VIEW_loc_z), 0, 1);
  const float lev_rat = wth.storm_here / 4, stm_rat = (wth.storm_level - 1) / 4;
  const float rat = (lev_rat + stm_rat) * cld_rat * 0.5f;
  wth.rain_rat = std::isfinite(rat) ? rat : 0.0f;
  const int maxdrop = static_cast<int>(fltlim(wth.rain_rat * PRECIP_DROPS, 0, PRECIP_DROPS - 1));
  if (wth.temp_sl > 32)
    rain(maxdrop, rain_colour(scn.time));
  else
    snow(maxdrop, snow_colour(scn.time));
}
