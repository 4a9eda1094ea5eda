// The hourly surface weather-report decoder.
#pragma once

inline constexpr int WXR_TOKEN_MAX = 40;    // tokens kept of one report
inline constexpr int WXR_TOKEN_LEN = 399;   // characters per token, terminator included
inline constexpr int WXR_FIELD_MAX = 5;     // fields kept of the slash group
inline constexpr int WXR_TEXT_LEN = 400;    // report text kept per line, terminator included

// Decodes the report text of one line (after the station identifier and separator). Writes only
// the outputs the text supplies; callers preset them. z_report (metres) is added to cloud heights.
void decode_wxr(const char* text, float z_report, float* z_time, int* cld_type, float* cld_base, float* cld_tops,
                float* vis, int* obs_vis, int* obs_den, float* temp, float* dewp, float* wnd_dir, float* wnd_spd,
                float* wnd_gus, float* baro);
