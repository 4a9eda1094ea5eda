// Geometry edits of the design: body cross-sections drawn point by point, smoothing of a whole
// body, and the copies that keep the mirrored and repeated parts equal to the parts the screens edit.
#pragma once

// Mean height of radials 0..rdim-1 of station s of body en.
float ret_z_center(int en, int s, int rdim);
// Mean distance of the points of the interior stations 1..sdim-2 from their station's centre;
// 0 when there is no interior station.
float ret_ave_rad(int en, int sdim, int rdim);
// Smooths the interior stations of body en: lengthwise by part_x, towards round sections by
// part_yz, then scaled back to the mean radius it had. The end stations never change.
void smoothit(int en, float part_x, float part_yz, int sdim, int rdim);
// A click at msc.mx in the copy row of a body window: copies one interior station's section to
// its neighbour on the side clicked.
void handle_copysection(int en, int s_dim, int r_dim);
// Draws and edits the cross-sections of body en in a row of s_dim boxes; sc1 and sc2 are the
// stations drawn as closed ends (99 for none), rad the editing radius in feet.
void handle_modsection(int en, int s_dim, int r_dim, int sc1, int sc2, float rad, int all);
// What every pass of a body window keeps of station s of body en, drawn or clicked: one x for all
// its points, the right half within the editing radius rad, top and bottom on the centre line and
// the left half the mirror of the right.
void keep_section(int en, int s, int r_dim, float rad);
// Body e2 takes the shape of body e1.
void copy_body(int e1, int e2);
// The copies that run after every command and every design-window call: nacelles 14..16 follow
// nacelle 13, body 18 follows 17, and the left halves 4, 6, 8 mirror the right halves 5, 7, 9.
void copy_mirrored_parts();
