// The panel sections' x offsets and the per-engine lever columns, by name, over the layout array
// the aircraft loader fills, and the engine gauges' places. The radio stack, the engine section, the right half of the switch
// row, the throttles, the mixtures and the pitch-trim wheel each move with the panel's layout.
#pragma once
#include "derived_panel.h"
#include "msc.h"
#include "usr.h"

namespace panel_os {
inline int radio() { return pan_os[0]; }
inline int engine() { return pan_os[1]; }
inline int switches() { return pan_os[2]; }
inline int throttle() { return pan_os[3]; }
inline int mixture() { return pan_os[4]; }
inline int trim() { return pan_os[5]; }
// Lever columns of engine e (0..3) in the throttle, propeller and mixture rows.
inline int thr_col(int e) { return pan_os[6 + e]; }
inline int prop_col(int e) { return pan_os[10 + e]; }
inline int mix_col(int e) { return pan_os[14 + e]; }
// Engine-gauge x of engine e (0..3) in gauge row 0..2, the engine section's offset included, and
// the y of gauge row 0..2.
inline int gauge_x(int row, int e) { return pan_os[18 + 4 * row + e] + engine(); }
inline int gauge_y(int row) { return pan_os[30 + row]; }
}  // namespace panel_os

// The panel is on the screen: start-up has painted it and no outside view covers it. Settings
// still change while it is hidden; only the drawing waits for the next paint.
inline bool panel_drawable() { return msc.startup_done && !usr.panel_hidden; }
