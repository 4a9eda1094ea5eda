#include "obstacles.h"

#include <cmath>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "env_files.h"
#include "map_view.h"
#include "shell.h"

namespace {

// The slot of the tile's obstacle nearest to the mouse, in degrees; -1 when the tile has none.
int nearest_obstacle() {
  const float lat = ret_lat(msc.my), lon = ret_lon(msc.mx);
  float best = 9999;
  int found = -1;
  for (int n = 0; n < OBS_MAX; n++) {
    if (!obstacle_in_tile(n)) continue;
    const float d = pythag(obs_lat[n] - lat, obs_lon[n] - lon);
    if (d < best) {
      best = d;
      found = n;
    }
  }
  return found;
}

// The map shows beyond the tile when panned; an obstacle placed or moved there stays just inside
// the tile (its north and east edges belong to the next tile), so the saved file keeps it.
void place_at_mouse(int n) {
  const float south = msc.map_latfile, west = msc.map_lonfile;
  obs_lat[n] = fltlim(ret_lat(msc.my), south, std::nextafter(south + 1, south));
  obs_lon[n] = fltlim(ret_lon(msc.mx), west, std::nextafter(west + 1, west));
}

}  // namespace

void handle_obs(int updating) {
  handle_map_navigation(updating);
  if (!msc.dragging) {
    for (int pass = 0; pass < 2; pass++) {
      inonebool(9, 136, &msc.obs_mode, OBS_MODE_DELETE);
      inonebool(9, 151, &msc.obs_mode, OBS_MODE_MOVE);
      inonebool(9, 166, &msc.obs_mode, OBS_MODE_SELECT);
      inonebool(9, 196, &msc.obs_mode, 2);
      inonebool(9, 211, &msc.obs_mode, 3);
      inonebool(9, 226, &msc.obs_mode, 4);
      inonebool(9, 241, &msc.obs_mode, 5);
      inonebool(9, 256, &msc.obs_mode, 6);
    }
  }
  if (!updating && intbox(msc.mx, msc.my, MAP_X1, MAP_Y1, MAP_X2, MAP_Y2)) {
    const int mode = msc.obs_mode;
    int found = -1;
    if (mode == OBS_MODE_DELETE || mode == OBS_MODE_MOVE || mode == OBS_MODE_SELECT) {
      found = nearest_obstacle();
      if (found >= 0) msc.obs_index_selected = found;
    }
    if (mode == OBS_MODE_MOVE && found >= 0) place_at_mouse(found);
    if (mode == OBS_MODE_DELETE && !msc.dragging && found >= 0) obs_type[found] = 0;
    if (intrange(mode, 2, 6) && !msc.dragging) {
      int slot = -1;
      for (int n = 0; n < OBS_MAX && slot < 0; n++)
        if (obs_type[n] == 0) slot = n;
      if (slot < 0) {
        MACIBM_alert("Every obstacle slot is in use, so no obstacle is placed.",
                     "Delete an obstacle first, or save and open another tile.", "", "", 0);
        msc.mousedown = 0;
      } else {
        obs_type[slot] = mode;
        place_at_mouse(slot);
        obs_dz[slot] = 0;
        msc.obs_index_selected = slot;
      }
    }
  }
  const int sel = intlim(msc.obs_index_selected, 0, OBS_MAX - 1);
  msc.obs_index_selected = sel;
  // A held press steps the height once; the field keeps what the first pass drew.
  // Limited to the heights a tile holds, so the tile can be saved and read back.
  if (!msc.dragging) instdbtn_range(MAP_WIDGET, 57, 305, &obs_dz[sel], 5, 0, 1, 0, 0, ENV_OBS_HEIGHT_MAX);
  plot_terrain();
}
