// The graph recorder and window 23 "Graphics Output": the last 1800 frames of the four graph
// items, ten seconds of them plotted at 50 pixels per second, a scroll in whole seconds and the
// values under the mouse.
#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "data_output.h"
#include "grf.h"
#include "msc.h"
#include "usr.h"

namespace {

constexpr float CLEARED_DT = 999.0f;   // a cleared sample's time step (s)
constexpr int PLOT_LEFT = 105, PLOT_RIGHT = 605;
constexpr int PLOT_COLUMNS = PLOT_RIGHT - PLOT_LEFT + 1;
constexpr float PIXELS_PER_SECOND = 50;
constexpr int SCROLL_MAX = 89;

struct graph_view {
  float gscale[4];
  int started[4][4], oldx[4][4], oldy[4][4];  // pen of column, item
  int timeCTR1, timeCTR2;                     // first and last sample shown (the last may pass 1799)
  int XofCTR[GRAF_SAMPLES];
  int CTRofX[PLOT_COLUMNS];
};
graph_view view;

int strip_middle(int k) { return 90 * k + 64; }
bool is_marker(float v) { return std::fabs(v - DATA_MARKER) < 0.01f; }
int next_sample(int s) { return s + 1 >= GRAF_SAMPLES ? 0 : s + 1; }
// A sample of the range first..last (which may run past the end of the ring) as a ring index.
int ring_index(int s) { return static_cast<int>(static_cast<unsigned>(s) % GRAF_SAMPLES); }

}  // namespace

void cleargraph() {
  for (auto& column : grf.dat)
    for (auto& sample : column)
      for (float& value : sample) value = DATA_MARKER;
  for (float& dt : grf.dt) dt = CLEARED_DT;
  grf.oldest_ctr = 0;
  grf.wrapped = 0;
}

void grfload() {
  grf.write_ctr++;
  if (grf.write_ctr < 0) grf.write_ctr = 0;
  if (grf.write_ctr >= GRAF_SAMPLES) {
    grf.write_ctr = 0;
    grf.wrapped = 1;
  }
  if (grf.wrapped) grf.oldest_ctr = next_sample(grf.write_ctr);
  grf.dt[grf.write_ctr] = msc.dt;
  for (int k = 0; k < GRAF_LIST_LEN; k++)
    if (usr.graf_list[k] != -1) out_dat(CHANNEL_GRAPH, usr.graf_list[k], k);
}

float getscale(int selectCTR) {
  if (selectCTR < 0 || selectCTR >= 4) return 33;
  float lo = 0, hi = 0;
  for (int s = 0; s < GRAF_SAMPLES; s++)
    for (int c = 0; c < 4; c++) {
      const float v = grf.dat[c][s][selectCTR];
      if (is_marker(v) || !std::isfinite(v)) continue;
      lo = fltmin2(lo, v);
      hi = fltmax2(hi, v);
    }
  const float extreme = fltmax3(hi, -lo, 1);
  return 33 / extreme;
}

void grfplot() {
  MACIBM_bitmap(0, 0, 200);
  for (int k = 0; k < GRAF_LIST_LEN; k++) {
    const int group = usr.graf_list[k];
    if (group == -1) continue;
    view.gscale[k] = getscale(k);
    const float m = 40 / view.gscale[k];
    const int y = 90 * k + 65;
    graph_plot(80, y, m, 0, -m, 0, group, 2);
    out_label(CHANNEL_GRAPH, group, y);
  }
  graphdata();
}

void graphdata() {
  grf.scroll = intlim(grf.scroll, 0, SCROLL_MAX);
  graph_num(113, 393, static_cast<float>(grf.scroll), 2, 0, 12);
  for (int i = 0; i <= 9; i++) graph_num(101 + 50 * i, 8, static_cast<float>(grf.scroll + i), 3, 0, 31);

  const int oldest = intlim(grf.oldest_ctr, 0, GRAF_SAMPLES - 1);
  const int before_oldest = oldest == 0 ? GRAF_SAMPLES - 1 : oldest - 1;
  // The first sample: the one at which `scroll` seconds have passed since the oldest.
  double sum = 0;
  int first = oldest;
  while (sum < grf.scroll && first != before_oldest) {
    sum += grf.dt[first];
    first = next_sample(first);
  }
  // The last: ten seconds on, or the newest (a ring not yet full ends at the newest sample, so
  // the read-out beyond the data shows it rather than an empty one).
  const int newest = grf.write_ctr;
  int last = first;
  while (next_sample(last) != oldest && last != newest) {
    sum += grf.dt[last];
    if (sum > grf.scroll + 10) break;
    last = next_sample(last);
  }
  if (last < first) last += GRAF_SAMPLES;
  view.timeCTR1 = first;
  view.timeCTR2 = last;

  // Pixel columns of the samples, and the sample of every pixel column.
  double x = PLOT_LEFT;
  int shown = first;
  for (int s = first; s <= last; s++) {
    shown = ring_index(s);
    const double next_x = fltlim(static_cast<float>(x + grf.dt[shown] * PIXELS_PER_SECOND), PLOT_LEFT, PLOT_RIGHT);
    view.XofCTR[shown] = static_cast<int>(x);
    for (int c = static_cast<int>(x); c <= static_cast<int>(next_x); c++) view.CTRofX[c - PLOT_LEFT] = shown;
    x = next_x;
  }
  for (int c = static_cast<int>(x) + 1; c <= PLOT_RIGHT; c++) view.CTRofX[c - PLOT_LEFT] = shown;

  for (int k = 0; k < 4; k++) {
    MACIBM_bitmap(PLOT_LEFT, 90 * k + 24, 205);
    for (int c = 0; c < 4; c++) view.started[c][k] = 0;
    if (usr.graf_list[k] == -1) continue;
    for (int s = first; s <= last; s++) {
      const int sample = ring_index(s);
      for (int c = 3; c >= 0; c--)
        if (!is_marker(grf.dat[c][sample][k])) ftdpoint(view.XofCTR[sample], strip_middle(k), sample, c, k);
    }
  }
}

void ftdpoint(int x, int y, int timeCTR, int varCTR, int selectCTR) {
  if (timeCTR < 0 || timeCTR >= GRAF_SAMPLES || varCTR < 0 || varCTR >= 4 || selectCTR < 0 || selectCTR >= 4) return;
  const float value = grf.dat[varCTR][timeCTR][selectCTR];
  if (!std::isfinite(value)) return;
  // The scale keeps every value within 33 pixels of the middle; the limit only guards the cast.
  const int row = y - static_cast<int>(fltlim(value * view.gscale[selectCTR], -1000, 1000));
  if (view.started[varCTR][selectCTR]) {
    const int color = CURVE_COLOURS[varCTR];
    MACIBM_line(color, view.oldx[varCTR][selectCTR], view.oldy[varCTR][selectCTR], x, row, 0);
    MACIBM_line(color, view.oldx[varCTR][selectCTR], view.oldy[varCTR][selectCTR] + 1, x, row + 1, 0);
  }
  view.oldx[varCTR][selectCTR] = x;
  view.oldy[varCTR][selectCTR] = row;
  view.started[varCTR][selectCTR] = 1;
}

void grfclick() {
  const int mx = msc.mx, my = msc.my;
  if (mx > 110 && mx < 120 && my > 380 && my < 415)
    grf.scroll += my > 397 ? -10 : 10;
  else if (mx > 120 && mx < 130 && my > 380 && my < 415)
    grf.scroll += my > 397 ? -1 : 1;
  else if (mx < 350)
    grf.scroll -= 1;
  else if (mx > 350)
    grf.scroll += 1;
  grf.scroll = intlim(grf.scroll, 0, SCROLL_MAX);
  graphdata();
}

void grfdrag() {
  if (!mnw.up[23]) return;
  MACIBM_startwind(23, 0);
  const int column = intlim(msc.mx - PLOT_LEFT, 0, PLOT_COLUMNS - 1);
  const int sample = intlim(view.CTRofX[column], 0, GRAF_SAMPLES - 1);
  graph_num(397, 394, static_cast<float>(grf.scroll) + static_cast<float>(column) / PIXELS_PER_SECOND, 3, 1, 31);
  for (int k = 0; k < GRAF_LIST_LEN; k++) {
    const int group = usr.graf_list[k];
    if (group == -1) continue;
    graph_plot(30, 90 * k + 38, grf.dat[0][sample][k], grf.dat[1][sample][k], grf.dat[2][sample][k],
               grf.dat[3][sample][k], group, 1);
  }
}

int graph_sample_at(int c) { return view.CTRofX[intlim(c, 0, PLOT_COLUMNS - 1)]; }
