// Foilsmith's screen: the parameter fields, the plot of the coefficient curves, and the scan line
// with its read-out.
#include <cmath>

#include "HL_BTN.h"
#include "HL_FILE_afl.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "foil_model.h"
#include "shell.h"

static int lastx = 250;  // plot column of the scan line

int scan_column() { return lastx; }

namespace {

struct field {
  float* value;
  int colour, x, y, digits, decimals, sign;
};

// Rows of the airfoil panel and the flap panel.
const field airfoil_fields[] = {
    {&afl.Re, 12, 101, 19, 3, 1, 0},
    {&afl.clB, 12, 9, 85, 5, 4, 1},       {&afl.clM, 12, 70, 85, 5, 4, 1},
    {&afl.Lpow, 12, 131, 85, 5, 4, 1},    {&afl.Lstall, 12, 192, 85, 5, 4, 1},
    {&afl.Ldrop1, 12, 9, 138, 5, 4, 1},   {&afl.Lpowstl, 12, 70, 138, 5, 4, 1},
    {&afl.Ldrop2, 12, 131, 138, 5, 4, 1},
    {&afl.Dmin, 19, 9, 191, 5, 4, 1},     {&afl.DminCL, 19, 70, 191, 5, 4, 1},
    {&afl.Dal10, 19, 131, 191, 5, 4, 1},  {&afl.Dpow, 19, 192, 191, 5, 4, 1},
    {&afl.Bloc, 19, 9, 244, 5, 4, 1},     {&afl.Bwidth, 19, 70, 244, 5, 4, 1},
    {&afl.Bdepth, 19, 131, 244, 5, 4, 1}, {&afl.Bpower, 19, 192, 244, 5, 4, 1},
    {&afl.cmal2, 17, 70, 297, 5, 3, 1},   {&afl.cmal3, 17, 131, 297, 5, 3, 1},
    {&afl.cm1, 17, 9, 350, 5, 4, 1},      {&afl.cm2, 17, 70, 350, 5, 4, 1},
    {&afl.cm3, 17, 131, 350, 5, 4, 1},    {&afl.cm4, 17, 192, 350, 5, 4, 1},
    {&afl.almin, 31, 70, 403, 5, 3, 1},   {&afl.almax, 31, 131, 403, 5, 3, 1},
};
const field flap_fields[] = {
    {&flp.lco1, 12, 9, 85, 5, 4, 1},  {&flp.lco2, 12, 70, 85, 5, 4, 1},  {&flp.lco3, 12, 131, 85, 5, 4, 1},
    {&flp.dco1, 19, 9, 138, 5, 4, 1}, {&flp.dco2, 19, 70, 138, 5, 4, 1}, {&flp.dco3, 19, 131, 138, 5, 4, 1},
    {&flp.mco1, 17, 9, 191, 5, 4, 1}, {&flp.mco2, 17, 70, 191, 5, 4, 1}, {&flp.mco3, 17, 131, 191, 5, 4, 1},
};

bool airfoil_mode() { return msc.device != FLAP_DEVICE; }

// A plot coordinate from a value: huge values are held far off the screen before they become
// pixels, so no conversion overflows.
int to_pixels(float scaled) {
  if (!(scaled == scaled)) return -100000;
  return static_cast<int>(std::trunc(fltlim(scaled, -100000.0f, 100000.0f)));
}

}  // namespace

void update_screen(int index) {
  MACIBM_startwind(index, 0);
  // Until the start-up has set up the part the window keeps showing the splash.
  if (msc.device != AIRFOIL_DEVICE && msc.device != FLAP_DEVICE) {
    MACIBM_bitmap(0, 0, 500);
    return;
  }
  MACIBM_bitmap(0, 0, msc.device);
  handleclick(1);
  generate();
}

void handleclick(int up) {
  int changed = 0;
  if (airfoil_mode()) {
    for (const field& f : airfoil_fields)
      changed |= instdbtn(f.colour, f.x, f.y, f.value, f.digits, f.decimals, up, f.sign);
    // The fixed end angles of the moment curve.
    fltnum(12, 310, -20.0f, 5, 3, 17, 4, 1, 5);
    fltnum(195, 310, 20.0f, 5, 3, 17, 4, 1, 5);
  } else {
    for (const field& f : flap_fields)
      changed |= instdbtn(f.colour, f.x, f.y, f.value, f.digits, f.decimals, up, f.sign);
  }
  if (!up && changed) {
    generate();
    msc.devicemod = 1;
  }
}

void elementpoint(int color, int x, float y) {
  const int iy = 220 - to_pixels(200.0f * y);
  if (iy < 3 || iy > 435) return;
  if (x < 0 || x > PLOT_COLUMNS) return;
  MACIBM_fillrect(color, x + PLOT_X, iy, 1, 2, 0);
}

void plotelement(int x, int curvecode, int scancode) {
  const bool airfoil = airfoil_mode();
  x = intlim(x, 0, PLOT_COLUMNS);
  int entry = airfoil ? x + 70 : x;
  int px = x;
  if (msc.view == VIEW_LIFT) {
    if (airfoil) {
      // Past the stall the lift no longer tells the angle: columns there show the stall values.
      if (x < 10.0f * afl.almin + 200) x = to_pixels(10.0f * afl.almin) + 200;
      if (x >= 10.0f * afl.almax + 200) x = to_pixels(10.0f * afl.almax) + 199;
      entry = intlim(x + 70, 0, FOIL_TABLE_SIZE - 1);
      x = entry - 70;
      px = to_pixels(125.0f * cl[entry]) + 200;
    } else {
      px = to_pixels(200.0f * cl[entry]);
    }
  }
  // Columns the lift puts outside the plot draw nothing there.
  const bool on_plot = px >= 0 && px <= PLOT_COLUMNS;
  if (on_plot && (scancode == 1 || scancode == 2))
    MACIBM_line(scancode == 1 ? 33 : 11, px + PLOT_X, PLOT_Y1, px + PLOT_X, PLOT_Y2, 0);
  if (on_plot && (curvecode == 4 || curvecode == 5)) {
    const bool draw = curvecode == 4;
    elementpoint(draw ? (msc.view == VIEW_LIFT ? 12 : 31) : 11, px, 0.0f);
    if (msc.view == VIEW_ALPHA) elementpoint(draw ? 12 : 11, px, cl[entry] * cls);
    elementpoint(draw ? 19 : 11, px, cd[entry] * cds);
    elementpoint(draw ? 17 : 11, px, cm[entry] * cms);
  }
  if (scancode == 1) {
    const float where = airfoil ? x / 400.0f * 40.0f - 20.0f : x / 400.0f;
    fltnum(33, 6, where, 5, 3, 31, 4, 1, 2);
    fltnum(33, 21, cl[entry], 5, 4, 12, 4, 1, 2);
    fltnum(33, 36, cd[entry], 5, 4, 19, 4, 1, 2);
    fltnum(33, 51, cm[entry], 5, 4, 17, 4, 1, 2);
  }
}

void generate() {
  generate_tables(msc.device);
  MACIBM_fillrect(11, 248, 3, 409, 434, 0);
  for (int x = 0; x <= PLOT_COLUMNS; x++) plotelement(x, 4, 0);
  // Parameters the curves cannot be made from are named under the plot (and refused on save).
  if (const char* problem = foil_parameter_problem(msc.device)) MACIBM_drstring(18, 254, 432, problem, 5);
  lineup(1);
}

void lineup(int forcenum) {
  if (!mnw.up[0]) return;
  MACIBM_startwind(0, 0);
  if (forcenum) {
    plotelement(lastx, 3, 1);
    return;
  }
  const bool in_plot = intrange(msc.mx, PLOT_X, PLOT_X + PLOT_COLUMNS) && intrange(msc.my, PLOT_Y1, PLOT_Y2);
  const int column = in_plot ? msc.mx - PLOT_X : lastx;
  if (column == lastx) return;
  plotelement(lastx, 4, 2);
  plotelement(column, 3, 1);
  lastx = column;
}
