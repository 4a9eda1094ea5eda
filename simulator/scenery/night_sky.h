// Points of light in the 3-D view: the night sky (moon, stars, shooting stars), city lights, the
// airport beacon's crosses, the lights of masts and buildings, the runway, taxiway, threshold and
// approach lights, the sequenced flasher and the visual slope indicators. Every light is a pixel,
// a small cross or a 2-by-2 block written into the locked view surface, inside the view rectangle.
#pragma once

// Palette entries of the lights.
inline constexpr int LIGHT_BLACK = 11;
inline constexpr int LIGHT_RED = 18;
inline constexpr int LIGHT_DARK_RED = 35;
inline constexpr int LIGHT_LIGHT_RED = 36;
inline constexpr int LIGHT_PALE_GREEN = 53;
inline constexpr int LIGHT_YELLOW = 54;
inline constexpr int LIGHT_WHITE = 55;
inline constexpr int LIGHT_GREY = 56;
inline constexpr int LIGHT_GREEN = 57;
inline constexpr int LIGHT_PALE_YELLOW = 59;
inline constexpr int LIGHT_AMBER = 60;
inline constexpr int LIGHT_BLUE = 61;

// The moon, the stars up to scn.star_last and now and then a shooting star.
void plotnightsky();
// Stars c1..c2 in one colour.
void plot_star_group(int color, int c1, int c2);
// Thinning by distance: 1 when a light of number ctr at depth ay shows (all within 0.5 E, every
// second within E, every eighth within 1.5 E), else 0.
int show_light(float ay, int ctr);
// City light `index` 0..2 of triangle tri of cell (i, j).
void cityplot(int i, int j, int tri, int index, int color);
// One pixel for each runway light slot c1..c2 of local runway rway.
void rwayplot(int color, int c1, int c2, int rway);
// A cross with arms of `size` pixels at a world point (east x, north y, up z); size 0 is one pixel.
void generalplot(float x, float y, float z, int color, int size);
// The pulsing red of obstruction lights, phase shifted by offset; black while the light is off.
int pulse_color(int offset);
// A 2-by-2 light at a view-space point.
void heavy_light(float ax, float ay, float az, int color);
// Light slot c of runway rway as a 2-by-2 light.
void heavy_rway_plot(int color, int c, int rway);
// The VASI or PAPI boxes of runway rway's end `end` (0 the start, 1 the far end).
void plotVASI(int rway, int end);
// Every light of runway rway, coloured for an approach toward end `end`.
void plotrunwaylights(int rway, int end);

// The sequenced flashers of the local runways: one step toward the threshold (ten times a second),
// and back to the start of the run (once a second).
void step_rwy_flashers();
void restart_rwy_flashers();
// A single pixel, written only inside the view rectangle of the locked surface.
void view_pixel(int color, int x, int y);
// A size-by-size block of pixels down and right from (x, y), cut at the right and bottom edges of
// the clip rectangle.
void light_block(int color, int x, int y, int size);
