// Point-light helpers. They are weak: the night-sky and point-light drawing defines the same three
// with the rest of the lights, and its definitions take their place when both are linked.
#include "light_basics.h"

#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "projection.h"
#include "scn.h"
#include "wth.h"

[[gnu::weak]] int show_light(float ay, int ctr) {
  if (!(ay >= HITHER_DEPTH)) return 0;
  if (ay < wth.lite_all) return 1;
  if (ay < wth.lite_half && ctr % 2 == 0) return 1;
  if (ay < wth.lite_eighth && ctr % 8 == 0) return 1;
  return 0;
}

[[gnu::weak]] void heavy_light(float ax, float ay, float az, int color) {
  if (!(ay > HITHER_DEPTH && ay < wth.lite_eighth)) return;
  int px = 0, py = 0;
  if (!find_pxy(ax, ay, az, &px, &py)) return;
  // The block's second column and row stay inside the view rectangle.
  for (int dy = 0; dy < 2; dy++)
    for (int dx = 0; dx < 2; dx++)
      if (px + dx <= X_RGT && py + dy <= Y_BOT) MACIBM_hspoint(color, px + dx, py + dy);
}

[[gnu::weak]] int pulse_color(int offset) {
  // Offsets may be negative (a frigate west of the region origin): the phase is wrapped into 0..24.
  const int p = ((scn.blink + offset) % 25 + 25) % 25;
  static const int colours[12] = {35, 35, 21, 20, 19, 18, 36, 18, 19, 20, 21, 35};
  return p < 12 ? colours[p] : 11;
}
