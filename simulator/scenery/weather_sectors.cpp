/*
 * Builds random relief for storms and for the overcast deck, moves both when the region pages, and
 * looks up magnetic variation. Sectors are set to a flat level, roughened by fractalize and then
 * limited; the deck also gets a diagonal and two shades per cell. Neighbouring sectors share their
 * border points, which stay at the flat level, so a sector can be rebuilt alone without a seam. On
 * a page, shift_sectors_for_page must run before fill_incoming_ocast, because the shift reads the
 * sectors that the fill overwrites. The variation lookup stands apart and uses only its constant
 * table.
 */
#include "weather_sectors.h"

#include <cmath>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "wth.h"

float ocast_x[OCAST_NI][OCAST_NJ];
float ocast_z[OCAST_NI][OCAST_NJ];
float ocast_h[OCAST_NI][OCAST_NJ];
int ocast_div[OCAST_NI][OCAST_NJ];
int ocast_col[OCAST_NI][OCAST_NJ][2];

namespace {

// Easterly variation in degrees (westerly negative), [latitude -60, -30, 0, 30, 60][longitude -180..180
// in steps of 10]. Kept as tangents, as the world table was compiled; read back through atan.
constexpr int VAR_ROWS = 5, VAR_COLS = 37;
// The entries are degrees and var_table returns them unchanged. Each braced group is one longitude
// with its latitudes from south to north; the first and last groups are equal because -180 and 180
// are the same meridian.
constexpr float VAR_DEG[VAR_COLS][VAR_ROWS] = {
    {44.7135f, 16.6679f, 10.3113f, 8.1060f, 5.4941f},       {43.7747f, 16.8574f, 9.7505f, 10.3121f, 11.8871f},
    {42.7670f, 16.7622f, 9.0605f, 11.7324f, 17.7105f},      {41.9189f, 16.7686f, 8.9986f, 12.8160f, 22.5387f},
    {41.1954f, 16.8477f, 9.2666f, 13.5757f, 25.9692f},      {40.3376f, 16.8093f, 9.3160f, 13.7421f, 27.4816f},
    {38.9923f, 16.7017f, 9.2298f, 13.0379f, 26.1904f},      {36.8311f, 16.6091f, 9.0777f, 11.0726f, 20.4803f},
    {33.6201f, 16.1390f, 8.1509f, 7.2888f, 8.4198f},        {29.2619f, 14.2644f, 5.4136f, 1.4301f, -8.6755f},
    {23.8395f, 9.8590f, 0.3283f, -5.7509f, -23.3968f},      {17.6388f, 2.5592f, -6.5739f, -12.3902f, -30.9807f},
    {11.1257f, -6.4983f, -13.5551f, -16.6104f, -32.6435f},  {4.8213f, -15.0079f, -18.6100f, -17.7084f, -30.6808f},
    {-0.8640f, -21.1186f, -20.6816f, -16.1935f, -26.7055f}, {-5.8014f, -24.4859f, -19.6855f, -13.0462f, -21.7085f},
    {-10.2077f, -25.7669f, -16.1860f, -9.1500f, -16.2797f}, {-14.5360f, -25.6561f, -11.6105f, -5.2646f, -10.7949f},
    {-19.2932f, -24.3066f, -7.5737f, -2.0790f, -5.5127f},   {-24.8238f, -21.9379f, -4.6532f, 0.1102f, -0.5895f},
    {-31.2031f, -20.3321f, -2.0192f, 1.5445f, 3.8716f},     {-38.2018f, -21.9455f, -0.0924f, 2.5199f, 7.8415f},
    {-45.4279f, -26.2071f, -0.0948f, 2.9329f, 11.2841f},    {-52.4598f, -30.1609f, -2.0269f, 2.6188f, 14.0410f},
    {-58.9722f, -31.7784f, -4.1732f, 1.8622f, 15.7675f},    {-64.7417f, -30.4878f, -5.0036f, 1.2033f, 15.9353f},
    {-69.5784f, -26.3552f, -4.2642f, 0.8224f, 13.8912f},    {-73.1971f, -19.7924f, -2.5282f, 0.3789f, 9.1127f},
    {-75.0074f, -12.0448f, -0.6954f, -0.6425f, 1.8919f},    {-73.4805f, -5.0396f, 0.4921f, -2.3864f, -6.0325f},
    {-63.8397f, 0.2278f, 1.0984f, -4.2977f, -12.1769f},     {-30.4983f, 4.2451f, 1.9493f, -5.3761f, -15.0855f},
    {18.2485f, 7.8135f, 3.6253f, -4.8548f, -14.7286f},      {37.7994f, 11.1009f, 5.8899f, -2.5998f, -11.7555f},
    {43.6558f, 13.8274f, 8.1473f, 0.9262f, -6.9350f},       {45.0403f, 15.7170f, 9.8006f, 4.8218f, -0.9714f},
    {44.7135f, 16.6679f, 10.3113f, 8.1060f, 5.4941f},
};

float var_table(int lat_ind, int lon_ind) {
  return VAR_DEG[intlim(lon_ind, 0, VAR_COLS - 1)][intlim(lat_ind, 0, VAR_ROWS - 1)];
}

// Walks i1*step..i2*step by j1*step..j2*step (inside ni by nj, source and target both), against
// the move, calling copy(i, j, i + deli, j + delj).
template <typename Copy>
void shift_block(int ni, int nj, int step, int i1, int i2, int j1, int j2, int deli, int delj, Copy copy) {
  // Besides the array limits, the source range is cut so that i + deli and j + delj stay inside.
  // For 41 points and a move of 8, sources end at 32 and land on 8..40.
  const int ilo = intmax2(intlim(i1 * step, 0, ni - 1), -deli), ihi = intmin2(intlim(i2 * step, 0, ni - 1), ni - 1 - deli);
  const int jlo = intmax2(intlim(j1 * step, 0, nj - 1), -delj), jhi = intmin2(intlim(j2 * step, 0, nj - 1), nj - 1 - delj);
  if (ilo > ihi || jlo > jhi) return;
  for (int ii = 0; ii <= ihi - ilo; ii++) {
    // A positive move is walked from the high end: 32 goes to 40 first. Walking upwards would
    // write 0 over 8 before 8 had been read, repeating the first sector across the grid.
    const int i = deli > 0 ? ihi - ii : ilo + ii;
    for (int jj = 0; jj <= jhi - jlo; jj++) {
      const int j = delj > 0 ? jhi - jj : jlo + jj;
      copy(i, j, i + deli, j + delj);
    }
  }
}

}  // namespace

// Each level cuts the rectangle into divmax by divmax patches, displaces each patch's centre and
// refills the patch between its border and that centre. Patch borders are read but not written, so
// the patches of a level do not disturb one another. Later levels start from the surface the
// earlier ones left.
void fractalize(int i1_sec, int j1_sec, int i2_sec, int j2_sec, float* z, int jdim, float delzlo,
                float delzhi, int level1, int level2) {
  auto at = [z, jdim](int i, int j) -> float& { return z[i * jdim + j]; };
  std::vector<double> col_part(static_cast<size_t>(intmax2(j2_sec - j1_sec, 0) + 1));
  for (int level = level1; level <= level2; level++) {
    const int divmax = round(std::pow(2.0f, static_cast<float>(level)));
    const float part = 1.0f / static_cast<float>(divmax);
    // The step is truncated. A 200-point sector at level 4 has 16 patches of 12, covering 192, so
    // its last 8 rows and columns get no detail at that level.
    const int deli = static_cast<int>((i2_sec - i1_sec) * part);
    const int delj = static_cast<int>((j2_sec - j1_sec) * part);
    for (int idiv = 0; idiv < divmax; idiv++) {
      for (int jdiv = 0; jdiv < divmax; jdiv++) {
        const int i1 = i1_sec + idiv * deli, i2 = i1 + deli;
        const int j1 = j1_sec + jdiv * delj, j2 = j1 + delj;
        // The step must be at least 2 at the finest level. With a step of 1 the centre rounds down
        // onto the patch's own edge and would displace a border point.
        const int ic = (i1 + i2) / 2, jc = (j1 + j2) / 2;
        // Displacement shrinks with patch size: for a range of -2.5..2.5, level 1 adds up to 1.25
        // either way and level 4 up to about 0.16.
        at(ic, jc) += fltrand(delzlo, delzhi) * part;
        // The cross through the centre is filled first, because the inside points below take its
        // values as fixed ends.
        for (int i = i1 + 1; i < i2; i++) {
          if (i == ic) continue;
          at(i, jc) = i < ic ? interp(i1, at(i1, jc), ic, at(ic, jc), i) : interp(ic, at(ic, jc), i2, at(i2, jc), i);
        }
        for (int j = j1 + 1; j < j2; j++) {
          if (j == jc) continue;
          at(ic, j) = j < jc ? interp(j1, at(ic, j1), jc, at(ic, jc), j) : interp(jc, at(ic, jc), j2, at(ic, j2), j);
        }
        // The inside points, each the mean of its interpolations across the row and the column
        // through the centre. The fractions along a row or column are the same for every line,
        // so they are worked out once: a page of the region fills two sectors of 40,000 points
        // four times over while the simulator flies.
        if (deli < 2 || delj < 2) continue;
        // The fraction restarts at the centre: for a patch from 0 to 100, columns 25 and 75 both
        // get 0.5. The test above rules out a zero divisor.
        for (int j = j1 + 1; j < j2; j++)
          col_part[j - j1] = j < jc ? static_cast<double>(j - j1) / (jc - j1) : static_cast<double>(j - jc) / (j2 - jc);
        for (int i = i1 + 1; i < i2; i++) {
          if (i == ic) continue;
          const int i_from = i < ic ? i1 : ic, i_to = i < ic ? ic : i2;
          const double row_part = static_cast<double>(i - i_from) / (i_to - i_from);
          const float* from_row = &at(i_from, 0);
          const float* to_row = &at(i_to, 0);
          float* row = &at(i, 0);
          // Each half of the row between its fixed ends.
          const int halves[2][3] = {{j1 + 1, jc, j1}, {jc + 1, j2, jc}};
          for (const auto& half : halves) {
            // c and d are this row's values at the two ends of the half: a patch border and the
            // centre column, both already final for this level.
            const double c = row[half[2]], d = row[half[2] == j1 ? jc : j2];
            for (int j = half[0]; j < half[1]; j++) {
              const double a = from_row[j], b = to_row[j];
              const float zi = static_cast<float>(a + (b - a) * row_part);
              const float zj = static_cast<float>(c + (d - c) * col_part[j - j1]);
              row[j] = 0.5f * (zi + zj);
            }
          }
        }
      }
    }
  }
}

void gen_wx_for_sec(int quadrant) {
  quadrant = intlim(quadrant, 0, 5);
  // Quadrants count eastwards first, three to a row: quadrant 4 starts at point 200, 200.
  const int i1 = STORM_STEP * (quadrant % 3), j1 = STORM_STEP * (quadrant / 3);
  const int i2 = i1 + STORM_STEP, j2 = j1 + STORM_STEP;
  // The far edge is included, as it is also the next sector's near edge. Both sectors hold zero
  // there, so they join.
  for (int i = i1; i <= i2; i++)
    for (int j = j1; j <= j2; j++) wth.storm_field[i][j] = 0;
  fractalize(i1, j1, i2, j2, &wth.storm_field[0][0], STORM_NJ, -2.5f, 2.5f, 1, 4);
  // Limiting waits until the last level, so values outside 0..1 still shape the finer relief.
  // Afterwards -0.4 becomes 0 and 1.7 becomes 1.
  for (int i = i1; i <= i2; i++)
    for (int j = j1; j <= j2; j++) wth.storm_field[i][j] = fltlim(wth.storm_field[i][j], 0, 1);
}

void fill_a_sector_with_ocast(int isec, int jsec) {
  isec = intlim(isec, 0, 4);
  jsec = intlim(jsec, 0, 3);
  const float d = 1000.0f * con.fttomtrs;
  const int i1 = OCAST_STEP * isec, j1 = OCAST_STEP * jsec;
  const int i2 = i1 + OCAST_STEP, j2 = j1 + OCAST_STEP;
  // The deck starts at 1000 ft below the tops, the middle of its range, and its sector borders
  // stay there.
  for (int i = i1; i <= i2; i++)
    for (int j = j1; j <= j2; j++) ocast_h[i][j] = -d;
  fractalize(i1, j1, i2, j2, &ocast_h[0][0], OCAST_NJ, -d, d, 0, 2);
  // The three levels can add up to 1.75 d either way, so the sum may leave the range of -2000 ft
  // to 0 and is cut back.
  for (int i = i1; i <= i2; i++)
    for (int j = j1; j <= j2; j++) ocast_h[i][j] = fltlim(ocast_h[i][j], -2 * d, 0);
  for (int i = i1; i < i2; i++) {
    for (int j = j1; j < j2; j++) {
      const float h00 = ocast_h[i][j], h01 = ocast_h[i][j + 1], h10 = ocast_h[i + 1][j], h11 = ocast_h[i + 1][j + 1];
      // The cell is split along the diagonal whose ends differ less in height; a tie gives 0. With
      // h01 and h10 400 m apart and h00 and h11 10 m apart the result is 1.
      ocast_div[i][j] = std::fabs(h01 - h10) > std::fabs(h00 - h11) ? 1 : 0;
      float t[2];
      if (ocast_div[i][j]) {
        // The corners summed for t[0] and t[1] must be those of the triangles that
        // plot_ocastclouds draws as 0 and 1, or the shades change places.
        t[0] = (h00 + h01 + h11) * 0.33f;
        t[1] = (h00 + h10 + h11) * 0.33f;
      } else {
        t[0] = (h00 + h01 + h10) * 0.33f;
        t[1] = (h01 + h11 + h10) * 0.33f;
      }
      // Higher triangles are lighter. A flat cell at -1000 ft averages -990 ft with the factor
      // 0.33 and gets shade 156.
      for (int k = 0; k < 2; k++) ocast_col[i][j][k] = round(interp(-2 * d, 65, 0, 245, t[k]));
    }
  }
}

void shift_weather(int i1, int i2, int j1, int j2, int deli, int delj) {
  shift_block(STORM_NI, STORM_NJ, STORM_STEP, i1, i2, j1, j2, deli, delj,
              [](int i, int j, int ti, int tj) { wth.storm_field[ti][tj] = wth.storm_field[i][j]; });
}

// Split and shades were worked out from the heights, so they must travel with them. ocast_x and
// ocast_z are not moved.
void shift_cloud(int i1, int i2, int j1, int j2, int deli, int delj) {
  shift_block(OCAST_NI, OCAST_NJ, OCAST_STEP, i1, i2, j1, j2, deli, delj, [](int i, int j, int ti, int tj) {
    ocast_h[ti][tj] = ocast_h[i][j];
    ocast_div[ti][tj] = ocast_div[i][j];
    ocast_col[ti][tj][0] = ocast_col[i][j][0];
    ocast_col[ti][tj][1] = ocast_col[i][j][1];
  });
}

int find_var(float latdeg, float londeg) {
  // Damaged positions give no variation; longitudes past the date line are brought back.
  if (!std::isfinite(latdeg) || !std::isfinite(londeg)) return 0;
  latdeg = fltlim(latdeg, -90, 90);
  // The remainder lies within one turn either way, so a single correction is enough: 550 becomes
  // 190, then -170.
  londeg = std::fmod(londeg, 360.0f);
  if (londeg > 180) londeg -= 360;
  if (londeg < -180) londeg += 360;
  // The lower corner stops at latitude 30 and longitude 170 so that the next entry up still
  // exists. Latitudes beyond 60 use the outermost band.
  const int lo_lat = intlim(intnear(static_cast<int>(latdeg), 30, 0), -60, 30);
  const int lo_lon = intlim(intnear(static_cast<int>(londeg), 10, 0), -180, 170);
  const int lat_ind = lo_lat / 30 + 2, lon_ind = lo_lon / 10 + 18;
  const float var1 = var_table(lat_ind, lon_ind), var2 = var_table(lat_ind + 1, lon_ind);
  const float var3 = var_table(lat_ind, lon_ind + 1), var4 = var_table(lat_ind + 1, lon_ind + 1);
  // Interpolates along latitude on both meridians, then between them. At 45 north on longitude 0,
  // -2.079 and -5.5127 give about -3.8.
  const float var12 = interp(lo_lat, var1, lo_lat + 30, var2, latdeg);
  const float var34 = interp(lo_lat, var3, lo_lat + 30, var4, latdeg);
  const float v = interp(lo_lon, var12, lo_lon + 10, var34, londeg);
  // The sign flips because easterly variation is subtracted from a true heading. The cast drops
  // the fraction, so -3.8 in the table returns 3.
  return static_cast<int>(-v);
}

void shift_sectors_for_page(int type_shift) {
  switch (type_shift) {
    case 2:
      // The contents move opposite to the page: paging west pushes everything one tile east and
      // frees the western column. Ranges are tile edges, so 0 to 4 covers overcast points 0..32.
      shift_weather(0, 2, 0, 2, STORM_STEP, 0);
      shift_cloud(0, 4, 0, 4, OCAST_STEP, 0);
      break;
    case 3:
      shift_weather(1, 3, 0, 2, -STORM_STEP, 0);
      shift_cloud(1, 5, 0, 4, -OCAST_STEP, 0);
      break;
    case 4:
      shift_weather(0, 3, 1, 2, 0, -STORM_STEP);
      shift_cloud(0, 5, 1, 4, 0, -OCAST_STEP);
      break;
    case 5:
      shift_weather(0, 3, 0, 1, 0, STORM_STEP);
      shift_cloud(0, 5, 0, 3, 0, OCAST_STEP);
      break;
    default:
      break;
  }
}

// Refills the edge the shift has freed, for example column 0 after a page west. It builds overcast
// only; incoming storm sectors need gen_wx_for_sec.
void fill_incoming_ocast(int type_shift) {
  switch (type_shift) {
    case 2:
    case 3:
      for (int jsec = 0; jsec <= 3; jsec++) fill_a_sector_with_ocast(type_shift == 2 ? 0 : 4, jsec);
      break;
    case 4:
    case 5:
      for (int isec = 0; isec <= 4; isec++) fill_a_sector_with_ocast(isec, type_shift == 4 ? 3 : 0);
      break;
    default:
      break;
  }
}

// The order of the sectors does not matter, since each one writes the same height on the borders
// it shares.
void fill_all_ocast() {
  for (int isec = 0; isec <= 4; isec++)
    for (int jsec = 0; jsec <= 3; jsec++) fill_a_sector_with_ocast(isec, jsec);
}
