// The obstacle screen: place, select, move and delete the obstacles of the tile, set a height.
#pragma once

// Obstacle-screen modes besides the kinds 2..6 that place a new obstacle.
inline constexpr int OBS_MODE_DELETE = 0, OBS_MODE_MOVE = 95, OBS_MODE_SELECT = 94;

void handle_obs(int updating);
