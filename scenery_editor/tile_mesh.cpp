/*
 * Turns the elevation samples in int_rawz into a finished tile in the shared arrays planelon,
 * planelat, planez, planediv and on_water. set_grid_water_diags runs the whole job, and findz
 * gives it ground heights both while points move and for the final elevations. The flatness tests
 * read planez and, through corners, planediv, so they must come after heights and diagonals are
 * set. The tile corner in msc has to match the grid, since findz measures positions from it.
 */
#include "tile_mesh.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "env_files.h"
#include "shell.h"

float int_rawz[RAWZ_N][RAWZ_N];
int int_regwet[60][80][2];

namespace {

constexpr int RELAX_PASSES = 41;

void corners(int i, int j, int tri, int* ci, int* cj) {
  convert_ij_dxy(i, j, tri, &ci[0], &cj[0], &ci[1], &cj[1], &ci[2], &cj[2], planediv[i][j]);
}

void fill_regwet() {
  for (int tri = 0; tri < 2; tri++)
    for (int i = 0; i < ENV_NI - 1; i++)
      for (int j = 0; j < ENV_NJ - 1; j++) int_regwet[i][j][tri] = regional_water_check(i, j, tri);
}

}  // namespace

float findz(float lon, float lat) {
  const double xrat = static_cast<double>(lon) - msc.map_lonfile;
  const double yrat = static_cast<double>(lat) - msc.map_latfile;
  // Scaled by 120, the whole part picks the cell and the rest is the fraction across it: about
  // 0.5042 degrees east of the corner gives 60.5, halfway between columns 60 and 61. Indices stop
  // at 119 because the lookup also reads the next column and row.
  const double ti = std::trunc(120.0 * xrat), tj = std::trunc(120.0 * yrat);
  const int iin = std::isfinite(ti) ? static_cast<int>(fltlim(static_cast<float>(ti), 0, 119)) : 0;
  const int jin = std::isfinite(tj) ? static_cast<int>(fltlim(static_cast<float>(tj), 0, 119)) : 0;
  const double partlon = 120.0 * (xrat - ti / 120.0);
  const double partlat = 120.0 * (yrat - tj / 120.0);
  const double z1 = int_rawz[iin][jin], z2 = int_rawz[iin + 1][jin];
  const double z3 = int_rawz[iin][jin + 1], z4 = int_rawz[iin + 1][jin + 1];
  const double z12 = z1 + (z2 - z1) * partlon;
  const double z34 = z3 + (z4 - z3) * partlon;
  return static_cast<float>(z12 + (z34 - z12) * partlat);
}

float move_grid(float dx_lo, float dx_hi, float dz_lo, float dz_hi) {
  float av_dz = (dz_lo + dz_hi) / 2;
  // The floor of 1 m avoids dividing by zero on level ground and weakens the pull of tiny height
  // differences.
  if (av_dz < 1) av_dz = 1;
  const float del_weighted = (dx_hi * dz_hi - dx_lo * dz_lo) / 2 / av_dz;
  const float del_equalized = (dx_hi - dx_lo) / 2;
  // With both gaps 1 and height changes of 0 and 10, the weighted part is 1 and the equalizing
  // part 0, so the point moves 0.7 toward the steep side. While both gaps are positive, the shift
  // stops short of the neighbour.
  return 0.7f * del_weighted + 0.2f * del_equalized;
}

float space_grid(float lodat, float dat, float hidat, float spacefac) {
  return (lodat + hidat) * spacefac * 0.5f + (1 - spacefac) * dat;
}

void set_grid_water_diags() {
  const float lat0 = msc.map_latfile, lon0 = msc.map_lonfile;
  // 1. The regular mesh.
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      planelat[i][j] = lat0 + static_cast<float>(j) / 79.0f;
      planelon[i][j] = lon0 + static_cast<float>(i) / 59.0f;
    }
  // 2. Relaxation in place; the edge rows and columns stay regular.
  for (int pass = 0; pass < RELAX_PASSES; pass++)
    for (int i = 1; i < ENV_NI - 1; i++)
      for (int j = 1; j < ENV_NJ - 1; j++) {
        // Neighbours at i - 1 and j - 1 have already moved in this pass and those at i + 1 and j +
        // 1 have not, so the loop order affects the result.
        const float zc = findz(planelon[i][j], planelat[i][j]);
        float dx_lo = planelon[i][j] - planelon[i - 1][j];
        float dx_hi = planelon[i + 1][j] - planelon[i][j];
        float dz_lo = std::fabs(zc - findz(planelon[i - 1][j], planelat[i - 1][j]));
        float dz_hi = std::fabs(findz(planelon[i + 1][j], planelat[i + 1][j]) - zc);
        planelon[i][j] += move_grid(dx_lo, dx_hi, dz_lo, dz_hi);
        dx_lo = planelat[i][j] - planelat[i][j - 1];
        dx_hi = planelat[i][j + 1] - planelat[i][j];
        dz_lo = std::fabs(zc - findz(planelon[i][j - 1], planelat[i][j - 1]));
        dz_hi = std::fabs(findz(planelon[i][j + 1], planelat[i][j + 1]) - zc);
        planelat[i][j] += move_grid(dx_lo, dx_hi, dz_lo, dz_hi);
        // Longitude is averaged with the points north and south, latitude with those west and
        // east, which smooths kinks along the mesh lines.
        planelon[i][j] = 0.4f * planelon[i][j] + 0.3f * (planelon[i][j - 1] + planelon[i][j + 1]);
        planelat[i][j] = 0.4f * planelat[i][j] + 0.3f * (planelat[i - 1][j] + planelat[i + 1][j]);
        planelon[i][j] = space_grid(planelon[i - 1][j], planelon[i][j], planelon[i + 1][j], 0.1f);
        planelat[i][j] = space_grid(planelat[i][j - 1], planelat[i][j], planelat[i][j + 1], 0.1f);
      }
  // 3. Elevations.
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++)
      // A grid's void markers or wild heights would make the tile unreadable once saved.
      planez[i][j] = fltlim(findz(planelon[i][j], planelat[i][j]), ENV_ELEV_MIN, ENV_ELEV_MAX);
  // 4. Diagonals join the pair of opposite corners whose elevations differ least.
  for (int j = 0; j < ENV_NJ - 1; j++)
    for (int i = 0; i < ENV_NI - 1; i++) {
      // Rounding to whole metres makes close differences tie, such as 3.2 and 2.9. Ties are drawn
      // at random, so building the same grid twice can give different diagonals.
      const int d02 = round(std::fabs(planez[i][j] - planez[i + 1][j + 1]));
      const int d13 = round(std::fabs(planez[i + 1][j] - planez[i][j + 1]));
      if (d13 < d02)
        planediv[i][j] = 0;
      else if (d02 < d13)
        planediv[i][j] = 1;
      else
        planediv[i][j] = intlim(intrand(0, 1), 0, 1);
    }
  // 5. Flat regions.
  fill_regwet();
  // 6. Levelling; shared corners carry the new value into later triangles.
  for (int tri = 0; tri < 2; tri++)
    for (int i = 0; i < ENV_NI - 1; i++)
      for (int j = 0; j < ENV_NJ - 1; j++) {
        if (!int_regwet[i][j][tri]) continue;
        int ci[3], cj[3];
        corners(i, j, tri, ci, cj);
        const float a = planez[ci[0]][cj[0]], b = planez[ci[1]][cj[1]], c = planez[ci[2]][cj[2]];
        // One corner at exactly 0 takes the whole triangle to 0: heights 0, 1, 0.5 become 0, while
        // 2, 3, 4 become 3. A later triangle can shift a corner of one already levelled, hence the
        // second flatness pass.
        const float e = (a == 0 || b == 0 || c == 0) ? 0.0f : (a + b + c) / 3.0f;
        for (int k = 0; k < 3; k++) planez[ci[k]][cj[k]] = e;
      }
  // 7. Flat regions again, on the levelled ground.
  fill_regwet();
  // 8. and 9. Water, through the neighbours of every flat region's centre.
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) on_water[i][j][0] = on_water[i][j][1] = 0;
  // The outermost cells are left out as centres so that each of the eight neighbours is still a
  // cell of the mesh; water_check raises an exit alert for corners outside it.
  for (int tri = 0; tri < 2; tri++)
    for (int i = 1; i <= ENV_NI - 3; i++)
      for (int j = 1; j <= ENV_NJ - 3; j++) {
        if (!int_regwet[i][j][tri]) continue;
        for (int di = -1; di <= 1; di++)
          for (int dj = -1; dj <= 1; dj++) {
            if (di == 0 && dj == 0) continue;
            if (water_check(i + di, j + dj, tri)) on_water[i + di][j + dj][tri] = 1;
          }
      }
}

int water_check(int i, int j, int tri) {
  if (!intrange(i, 0, ENV_NI - 1) || !intrange(j, 0, ENV_NJ - 1))
    MACIBM_exitalert("Water-check out of bounds!", "", "", "");
  int ci[3], cj[3];
  corners(i, j, tri, ci, cj);
  for (int k = 0; k < 3; k++)
    if (!intrange(ci[k], 0, ENV_NI - 1) || !intrange(cj[k], 0, ENV_NJ - 1))
      MACIBM_exitalert("Water-check out of bounds!", "", "", "");
  const float z[3] = {planez[ci[0]][cj[0]], planez[ci[1]][cj[1]], planez[ci[2]][cj[2]]};
  const float av = (z[0] + z[1] + z[2]) / 3.0f;
  // Corners at 10, 11 and 12 pass, being within 1 m of their mean; 10, 11 and 13 fail, as 13 lies
  // 1.67 m above it.
  for (float v : z)
    if (std::fabs(v - av) > 1.01f) return 0;
  // A tile whose south edge is below 28 degrees also needs its corners within 1.5 m of zero, so
  // level ground higher up does not count as water there.
  if (msc.map_latfile < 28.0f)
    for (float v : z)
      if (std::fabs(v) > 1.5f) return 0;
  return 1;
}

int regional_water_check(int i, int j, int tri) {
  if (!water_check(i, j, tri)) return 0;
  // There is one cell fewer than points each way. The range test comes first on each line below,
  // so water_check is not called for a cell beyond the mesh.
  const int last_i = ENV_NI - 2, last_j = ENV_NJ - 2;
  const int west = i - 1 < 0 || water_check(i - 1, j, tri);
  const int east = i + 1 > last_i || water_check(i + 1, j, tri);
  const int south = j - 1 < 0 || water_check(i, j - 1, tri);
  const int north = j + 1 > last_j || water_check(i, j + 1, tri);
  return west && east && south && north;
}
