// The simulator's sound: a bank of 27 sampled sounds loaded at start-up from the folder "sounds",
// the engine, wind and rain loops that follow the flight ten times a second, and the one-shot
// sounds other parts of the simulator ask for by number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int SOUND_COUNT = 27;
// Sound numbers other parts of the simulator play.
enum sound_number {
  SND_ENGINE_RECIP = 0,
  SND_ENGINE_TURBO = 1,
  SND_ENGINE_JET = 2,
  SND_HELI_RECIP = 3,
  SND_HELI_TURBO = 4,
  SND_WIND = 5,
  SND_RAIN = 6,
  SND_THUNDER = 7,
  SND_GEAR_MOVE = 8,
  SND_SQUEAK = 9,
  SND_BOOM = 10,
  SND_SINKRATE = 11,
  SND_PULLUP = 12,
  SND_GEAR_WARN = 13,
  SND_TERRAIN = 14,
  SND_GLIDESLOPE = 15,
  SND_MINIMUMS = 16,
  SND_WINDSHEAR = 17,
  SND_CAUTION = 18,
  SND_ALERT = 19,
  SND_ABOUT = 20,
  SND_STALL = 21,
  SND_CALL_50 = 22,
  SND_CALL_25 = 23,
  SND_CALL_10 = 24,
  SND_DOT = 25,
  SND_DASH = 26
};
// File name of each sound in the folder "sounds".
extern const char* const sound_file_name[SOUND_COUNT];

// 1 once the mixer is open (the sound device or, headless, the recorded stream).
extern int ds_obj;
// Mixer id of each loaded sound (0 before it is loaded).
extern int ds_buf[SOUND_COUNT];

// Opens the mixer and loads the 27 sounds; 0 when no sound device could be opened (one line
// then goes to "Error.out").
int init_sound();
// Loads one sound file into its buffer; a missing or damaged file ends the program.
void fill_buffer(int sound_en);
// Closes the mixer (the exit path).
void dispose_sound();
// Plays a sound from its position, looping when `loop`; nothing before start-up is done, without
// a device or with sound switched off.
void play_buffer(int sound_en, int loop);
void stop_buffer(int sound_en);
// Playback rate (ratio 1 = 22050 Hz) and volume (vol_rat 0..1 between lovol and hivol) of a sound.
void set_frq_vol(float frq_rat, float vol_rat, float lovol, float hivol, int index);
// The engine loop's sound number for the loaded aircraft.
int ret_engsnd_en();
void play_engine_and_windrain();
void stop_engine_and_windrain();
// Ten times a second: the engine loop follows engine speed and power, wind and rain the airspeed.
void maintain_engine_sound();
void maintain_windrain_sound();
// Thunder at relative strength `rat` (silent below 0.3).
void play_thunder(float rat);
// Morse: 8 the dot, 9 the dash.
void beepme(int morse);
// The rain condition of the loops: viewpoint below the cloud tops, above freezing, precipitation.
int rain_falls();

// A sound file read into memory.
struct wave_sound {
  int channels = 0, bits = 0, rate = 0;
  std::vector<uint8_t> data;
};
// Reads a RIFF/WAVE PCM file. Returns null on success, else the first line of the loader's
// message for what is wrong (the file's path is the second).
const char* read_wave_file(const std::string& path, wave_sound* sound);
// Volume (hundredths of a decibel) and rate (Hz) that set_frq_vol gives; false for a non-finite input.
bool sound_frq_vol(float frq_rat, float vol_rat, float lovol, float hivol, int* frq, int* vol);
// The library's hooks: loops stop around boxes, dialogs and new windows; alert and about sounds.
// The window-close and exit hooks also concern the stick and the windows: the caller sets those.
void install_sound_hooks();
