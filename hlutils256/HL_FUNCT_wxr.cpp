#include "HL_FUNCT_wxr.h"

#include <cstring>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"

namespace {

// Splits `text` at every `sep` into at most `max_parts` parts of at most `part_len` - 1 characters.
// Parts past the limit are ignored and over-long parts are cut, so no report can overrun the
// working storage. Returns the number of parts.
int split(const char* text, char sep, char (*parts)[WXR_TOKEN_LEN], int max_parts) {
  int count = 0;
  int len = 0;
  parts[0][0] = 0;
  count = 1;
  for (const char* c = text; *c; c++) {
    if (*c == sep) {
      if (count == max_parts) break;
      parts[count][0] = 0;
      count++;
      len = 0;
      continue;
    }
    if (len < WXR_TOKEN_LEN - 1) {
      parts[count - 1][len++] = *c;
      parts[count - 1][len] = 0;
    }
  }
  return count;
}

int count_char(const char* s, char ch) {
  int n = 0;
  for (; *s; s++)
    if (*s == ch) n++;
  return n;
}

// A whole number of 1..4 digits (an empty or over-long token is no number here).
bool whole_number(const char* s) { return str_is_int(s) && str_to_int(s) >= 0; }

struct weather_kind {
  const char* token;
  int obs_vis, obs_den;
};
const weather_kind WEATHER_TABLE[] = {
    {"R-", 2, 1},    {"R", 2, 2},     {"R+", 2, 3},    {"R-F", 3, 1},    {"RF", 3, 2},    {"R+F", 3, 3},
    {"RW-", 4, 1},   {"RW", 4, 2},    {"RW+", 4, 3},   {"RW-F", 4, 1},   {"RWF", 4, 2},   {"RW+F", 4, 3},
    {"TRW-", 1, 1},  {"TRW", 1, 2},   {"TRW+", 1, 3},  {"TRW-F", 1, 1},  {"TRWF", 1, 2},  {"TRW+F", 1, 3},
};

}  // namespace

void decode_wxr(const char* text, float z_report, float* z_time, int* cld_type, float* cld_base, float* cld_tops,
                float* vis, int* obs_vis, int* obs_den, float* temp, float* dewp, float* wnd_dir, float* wnd_spd,
                float* wnd_gus, float* baro) {
  static_assert(WXR_TOKEN_MAX >= 2 && WXR_FIELD_MAX >= 5, "the slash group needs five fields");
  char part_rep[WXR_TOKEN_MAX][WXR_TOKEN_LEN];
  char com[WXR_FIELD_MAX][WXR_TOKEN_LEN];
  // Tokens past the end of the report read as empty.
  for (int t = 0; t < WXR_TOKEN_MAX; t++) part_rep[t][0] = 0;
  for (int f = 0; f < WXR_FIELD_MAX; f++) com[f][0] = 0;

  split(text, ' ', part_rep, WXR_TOKEN_MAX);

  int time_seg = std::strlen(part_rep[1]) == 4 ? 1 : 0;
  int main_seg = 0;
  int combo_seg_has_press = 1;
  bool have_group = false;
  for (int t = 0; t < WXR_TOKEN_MAX; t++) {
    int slashes = count_char(part_rep[t], '/');
    if (slashes >= 3) {
      main_seg = t;
      have_group = true;
      if (slashes == 3) combo_seg_has_press = 0;
      if (slashes == 4) combo_seg_has_press = 1;
      break;
    }
  }

  if (time_seg == 1) {
    const char* d = part_rep[1];
    *z_time = static_cast<float>(char_to_int(d[0]) * 36000 + char_to_int(d[1]) * 3600 + char_to_int(d[2]) * 600 +
                                 char_to_int(d[3]) * 60);
  }

  if (time_seg + 1 < main_seg) {
    // Sky: pairs of height (hundreds of feet) and cover.
    if (std::strcmp(part_rep[time_seg + 1], "CLR") == 0) {
      *cld_type = 0;
    } else {
      bool data = false, layer = false;
      int lowest = 99999, highest = 0;
      for (int c = time_seg + 1; c < main_seg - 2; c += 2) {
        const char* cover = part_rep[c + 1];
        int height = str_to_int(part_rep[c]);
        bool sct = std::strcmp(cover, "SCT") == 0;
        bool bkn_ovc = std::strcmp(cover, "BKN") == 0 || std::strcmp(cover, "OVC") == 0;
        if ((sct || bkn_ovc) && height > 0) {
          data = true;
          if (bkn_ovc) {
            layer = true;
            lowest = intmin2(lowest, height);
            highest = intmax2(highest, height);
          }
        }
      }
      if (data) *cld_type = 0;
      if (layer) {
        *cld_type = 1;
        *cld_base = static_cast<float>(lowest) * 100.0f * con.fttomtrs + z_report;
        *cld_tops = static_cast<float>(highest) * 100.0f * con.fttomtrs + z_report;
      }
    }

    // Visibility: a whole number, a fraction, or both, just before the slash group.
    int i1 = main_seg - 1, i2 = main_seg - 2, i3 = main_seg - 3;
    if (i1 > time_seg && whole_number(part_rep[i1])) *vis = str_to_int(part_rep[i1]) * con.nmtomtrs;
    if (i2 > time_seg && whole_number(part_rep[i2])) *vis = str_to_int(part_rep[i2]) * con.nmtomtrs;
    if (i1 > time_seg && str_is_frac(part_rep[i1])) {
      *vis = str_to_frac(part_rep[i1]) * con.nmtomtrs;
      if (i2 > time_seg && whole_number(part_rep[i2])) *vis += str_to_int(part_rep[i2]) * con.nmtomtrs;
    }
    if (i2 > time_seg && str_is_frac(part_rep[i2])) {
      *vis = str_to_frac(part_rep[i2]) * con.nmtomtrs;
      if (i3 > time_seg && whole_number(part_rep[i3])) *vis += str_to_int(part_rep[i3]) * con.nmtomtrs;
    }

    // Weather.
    if (time_seg + 3 < main_seg && !str_is_int(part_rep[i1])) {
      for (const weather_kind& w : WEATHER_TABLE) {
        if (std::strcmp(part_rep[i1], w.token) == 0) {
          *obs_vis = w.obs_vis;
          *obs_den = w.obs_den;
          break;
        }
      }
    }
  }

  // Without a slash group the report yields at most the time.
  if (!have_group) return;
  split(part_rep[main_seg], '/', com, WXR_FIELD_MAX);
  int k = combo_seg_has_press;

  int t = str_to_int(com[k]);
  if (t > 0) *temp = static_cast<float>(t);
  int d = str_to_int(com[k + 1]);
  if (d > 0) *dewp = static_cast<float>(d);

  // Altimeter: three digits, the inches of mercury less 20 or 30.
  const char* alt = com[k + 3];
  if (str_to_int(alt) > 0 && std::strlen(alt) >= 3) {
    float v = char_to_int(alt[0]) + char_to_int(alt[1]) * 0.1f + char_to_int(alt[2]) * 0.01f;
    *baro = v < 5.0f ? v + 30.0f : v + 20.0f;
  }

  // Wind: "2708" or "2715G25", direction in tens of degrees, speed and gust in knots.
  const char* wnd = com[k + 2];
  std::size_t wlen = std::strlen(wnd);
  if (wlen == 4 || wlen == 7) {
    float dir;
    if (wnd[0] == 'V' && wnd[1] == 'R')
      dir = static_cast<float>(10 * intrand(0, 35));
    else
      dir = static_cast<float>(char_to_int(wnd[0]) * 100 + char_to_int(wnd[1]) * 10);
    float spd = static_cast<float>(char_to_int(wnd[2]) * 10 + char_to_int(wnd[3])) * con.ktstomsc;
    if (wlen == 7 && wnd[4] == 'G')
      *wnd_gus = static_cast<float>(char_to_int(wnd[5]) * 10 + char_to_int(wnd[6])) * con.ktstomsc - spd;
    else
      *wnd_gus = 0;
    *wnd_dir = dir;
    *wnd_spd = spd;
  }
}
