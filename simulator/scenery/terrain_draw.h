// The ground of the loaded region, cell by cell far to near, and the top of the overcast deck.
#pragma once

// Terrain triangles of the visible cells with what stands in each cell (the lightning bolt).
void plot_terrain();
// The overcast deck's mesh seen from above the cloud tops, never hazed.
void plot_ocastclouds();
