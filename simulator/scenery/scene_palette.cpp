// The scene palette for the lighting, clouds and temperature, and the time-of-day colour transform.
#include "scene_palette.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "fal.h"
#include "scn.h"
#include "wth.h"

namespace {

struct rgb {
  float r, g, b;
};

rgb scaled(rgb c, float f) { return {c.r * f, c.g * f, c.b * f}; }
rgb grey(float v) { return {v, v, v}; }

// The colour inputs of the last build_pal.
struct palette_inputs {
  // Written by build_pal and read by set_palette_for_conditions, so the build must come first;
  // each build overwrites all nine colours.
  rgb sky, deck, overcast, water, gentle, steep, light_grey, mid_grey, dark_grey;
} inputs;

struct lighting_row {
  float r, g, b, bright;
};
// Sky colour (before its 1.2 factor) and brightness by time of day 1..4.
constexpr lighting_row lighting[4] = {
    {0.3f, 0.5f, 1.0f, 1.2f}, {0.12f, 0.2f, 0.35f, 0.6f}, {0.06f, 0.1f, 0.2f, 0.3f}, {0.02f, 0.04f, 0.08f, 0.2f}};

void assign(int index, rgb c) { MACIBM_assigncolor(index, c.r, c.g, c.b); }

}  // namespace

// The sky takes only its 1.2 factor, because its row in the lighting table already darkens with
// the time of day; the other colours scale with bright_rat.
void build_pal(float r_csky_in, float g_csky_in, float b_csky_in, float bright_rat) {
  const bool overcast = wth.cloud_type == 1;
  // Overcast dims warm ground twice, by 0.8 through bright_rat and by 0.6 through k: a brightness
  // of 1.2 becomes 0.96, then 0.576.
  const float k = overcast ? 0.6f : 1.0f;
  if (overcast) bright_rat *= 0.8f;
  inputs.sky = {1.2f * r_csky_in, 1.2f * g_csky_in, 1.2f * b_csky_in};
  inputs.deck = grey(0.7f * bright_rat);
  inputs.overcast = grey(0.4f * bright_rat);
  inputs.water = scaled({0.05f, 0.1f, 0.2f}, bright_rat);
  if (wth.temp_sl > 32) {
    inputs.gentle = scaled({0.4f, 0.8f, 0.3f}, bright_rat * k);
    inputs.steep = scaled({0.52f, 0.45f, 0.07f}, bright_rat * k);
  } else {
    // At 32 or below, gentle ground turns grey-white and is capped at 1, since 1.1 * 1.2 would
    // give 1.32. Neither cold colour uses k.
    inputs.gentle = grey(fltlim(1.1f * bright_rat, 0, 1));
    inputs.steep = scaled({0.3f, 0.6f, 0.2f}, bright_rat);
  }
  inputs.light_grey = grey((overcast ? 0.3f : 0.6f) * bright_rat);
  inputs.mid_grey = grey((overcast ? 0.2f : 0.4f) * bright_rat);
  inputs.dark_grey = grey((overcast ? 0.08f : 0.16f) * bright_rat);
}

void set_palette_for_conditions(int for_states) {
  scn.star_last = scn.time == 2 ? 1999 / 2 : 1999;
  scn.lights_on = (scn.time >= 2 && scn.time <= 4) ? 1 : 0;
  set_qvan_colors();
  // The clamp keeps the table index within 0..3 when scn.time is outside 1..4.
  const lighting_row& l = lighting[intlim(scn.time, 1, 4) - 1];
  build_pal(l.r, l.g, l.b, l.bright);

  // The world map wins over the weather; variant 3 is the view from above an overcast, 2 the
  // ordinary scene.
  const int variant = for_states ? 4 : (wth.cloud_type == 1 && scn.abovetops) ? 3 : 2;
  assign(PAL_DECK, inputs.deck);
  assign(PAL_OVERCAST, inputs.overcast);
  assign(PAL_SKY, inputs.sky);
  if (variant == 2) {
    const rgb far = wth.cloud_type == 0 ? inputs.sky : inputs.overcast;
    for (int r = 0; r < PAL_HAZE_ROWS; r++)
      for (int c = 0; c < PAL_HAZE_COLS; c++) {
        rgb near;
        // Within a row, columns 0..9 darken gentle ground from 0.6 to 0.1, and 10..13 darken steep
        // ground from 0.475 to 0.1.
        if (c <= 9)
          near = scaled(inputs.gentle, 0.6f - (static_cast<float>(c) / 9.0f) * 0.5f);
        else if (c <= 13)
          near = scaled(inputs.steep, 0.6f - (static_cast<float>(c - 9) / 4.0f) * 0.5f);
        else if (c == 14)
          near = inputs.water;
        else if (c == 15)
          near = inputs.light_grey;
        else if (c == 16)
          near = inputs.mid_grey;
        else
          near = inputs.dark_grey;
        const float row = static_cast<float>(r);
        // The blend runs from -1 to 10, so no row is purely near or far: row 0 is 1/11 of the way
        // to the far colour and row 9 is 10/11.
        assign(PAL_HAZE_FIRST + PAL_HAZE_COLS * r + c,
               {interp(-1, near.r, 10, far.r, row), interp(-1, near.g, 10, far.g, row), interp(-1, near.b, 10, far.b, row)});
      }
  } else if (variant == 3) {
    for (int index = 65; index <= 245; index++)
      assign(index, scaled(inputs.deck, interp(65, 1.0f, 245, 2.0f, static_cast<float>(index))));
  } else {
    // The map colours are fixed and ignore the inputs from build_pal.
    assign(65, {0, 0.15f, 0.3f});
    for (int index = 66; index <= 155; index++)
      assign(index, scaled({0.2f, 0.6f, 0.15f}, interp(66, 1.0f, 155, 0.5f, static_cast<float>(index))));
    for (int index = 156; index <= 245; index++)
      assign(index, scaled({0.4f, 0.35f, 0.05f}, interp(156, 1.0f, 245, 0.5f, static_cast<float>(index))));
  }
  apply_palette();
  if (variant != 4) MACIBM_invalwind(gw_inuse[1] ? 24 : 0);
}

void sim_change_colors_for_time(int index, float* r_rat, float* g_rat, float* b_rat) {
  const int lamp = scn.lamp;
  // Without the lamp, entries from 53 up pass through unchanged, not even clipped. The scene
  // colours among them already carry the time of day from the lighting table.
  if (!lamp && index >= 53) return;
  float r = *r_rat, g = *g_rat, b = *b_rat;
  // Taken before any dimming, so the lamp's green depends on the original colour and not on the
  // hour.
  const float m = fltmax3(r, g, b);
  const bool panel_lit = fal.works[ITEM_PANEL_LIGHTS] != 0;
  switch (scn.time) {
    case 2:
      r *= 0.9f, g *= 0.9f, b *= 0.9f;
      break;
    case 3:
      if (panel_lit)
        g *= 0.7f, b *= 0.7f;
      else
        r *= 0.6f, g *= 0.6f, b *= 0.6f;
      break;
    case 4:
      // With the panel lit at night, a panel type other than 1 or 2 leaves the colour undimmed.
      if (panel_lit && pln.paneltype == 1)
        r = m, g = 0, b = 0;
      else if (panel_lit && pln.paneltype == 2)
        r *= 0.8f, g *= 0.6f, b *= 0.6f;
      else if (!panel_lit)
        r *= 0.1f, g *= 0.1f, b *= 0.1f;
      break;
    default:
      break;
  }
  if (lamp) {
    r = 0;
    // The 0.4 power lifts dark colours most: 0.01 becomes about 0.16, while 0.5 becomes about
    // 0.76. The floor at 0 keeps a negative input from giving NaN.
    g = std::pow(fltmax2(m, 0.0f), 0.4f);
    if (index < 53) g *= 0.6f;
    b = 0;
  }
  *r_rat = fltlim(r, 0, 0.99f);
  *g_rat = fltlim(g, 0, 0.99f);
  *b_rat = fltlim(b, 0, 0.99f);
}
