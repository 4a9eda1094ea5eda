// The controller's phrases: call signs, headings, turns, frequencies, transponder codes, the
// altimeter and wind reports, the active runway, the ATIS and the chatter of other traffic.
// Every builder appends to a text of ATC_TEXT_LEN characters and never runs past its end.
#pragma once

// Appends `more` to `text`, cut so that text stays within ATC_TEXT_LEN - 1 characters.
void atc_append(char* text, const char* more);
void atc_append_int(char* text, int number);

// Any angle difference (degrees) to -179..180.
int wrap180(int a);

// A random aircraft type; `z` the elevation (ft) decides between light and heavy traffic.
void app_rand_plane(char* string, float z);
// A frequency read digit by digit: f1 whole MHz (three digits), f2 hundredths (two digits).
void app_freq(char* string, int f1, int f2);
// A controller's random frequency.
void app_random_freq(char* string);
// A random transponder code, four octal digits.
void app_squawk(char* string);
// The active runway (0..2) and end (1, 2) of an airport; a localizer near it decides first, then
// a wind of 3 m/s or more, else the longest runway. *ILS_to_use is written only when one decided.
void get_active_rway(int apt_to_check, int* rway, int* direction, int* ils_loc_found, int* ILS_to_use);
// "runway 27 right".
void app_current_rway_string(char* string, int apt);
// A heading on the next multiple of `hownear` above, digit by digit (0 reads 3 6 0).
void app_heading_string(char* string, int h, int hownear);
// "turn right heading ..." or "turn left heading ..." from the present magnetic heading.
void app_turn_string(char* string, int h, int hownear);
// "altimeter 30 05" (29 92 at or above 18000 ft).
void app_altimeter_string(char* string);
// The wind at airport n's height: calm, light and variable, or direction, speed, variation, gusts.
void app_wind_string(char* string, int n);
// Starts the text anew with a call sign in the phonetic alphabet: the pilot's own (`us` 1) or a
// random registration.
void start_command_string(char* string, int us);
// One random controller call; 1 only when it vectored the pilot around traffic.
int make_random_call(int can_be_us, int can_change_frq);
// Speaks the ATIS of airport n.
void give_ATIS(int n);
