// The sound bank, its loader and the loops that follow the flight.
#include "sound.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "msc.h"
#include "plat_sound.h"
#include "plat_sys.h"
#include "scn.h"
#include "wth.h"

// Loads the sampled sounds into mixer buffers and keeps the engine, wind and rain loops in step
// with the flight. init_sound opens the mixer and has fill_buffer read and check each file through
// read_wave_file. After that, play_buffer, stop_buffer and set_frq_vol do nothing unless
// sound_allowed agrees. One number indexes this table, ds_buf and the sound_number enum, so their
// orders must match. The hooks silence the loops around alerts and dialogs and start them again
// afterwards.
const char* const sound_file_name[SOUND_COUNT] = {
    "AV_RECIP.WAV", "AV_TURBO.WAV", "AV_JET.WAV",   "AR_RECIP.WAV", "AR_TURBO.WAV", "WIND.WAV",     "RAIN.WAV",
    "THUNDER.WAV",  "GEARACT.WAV",  "SQUEAK.WAV",   "BOOM.WAV",     "SINKRATE.WAV", "PULLUP.WAV",   "GEAR.WAV",
    "TERRAIN.WAV",  "GLIDESLP.WAV", "MINIMUMS.WAV", "WNDSHEAR.WAV", "CAUTION.WAV",  "ALERT.WAV",    "ABOUT.WAV",
    "STALL.WAV",    "50.WAV",       "25.WAV",       "10.WAV",       "DOT.WAV",      "DASH.WAV"};

int ds_obj = 0;
int ds_buf[SOUND_COUNT] = {};

namespace {

// A format chunk larger than this, or sound data larger than the second, is not a sound file of ours.
constexpr uint32_t FMT_SIZE_MAX = 0xFFFF;
// 16 shifted left by 20 is 16,777,216 bytes.
constexpr uint32_t DATA_SIZE_MAX = 16u << 20;
// The rate of a frequency ratio of 1.
constexpr float BASE_RATE = 22050.0f;

// Low byte first: 44 AC 00 00 in hex gives 0xAC44, or 44100. Each byte is widened to unsigned
// before its shift, so a top byte of 0x80 or more cannot overflow a signed int.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Finds chunk `id` among the chunks of [from, end) of the file; its body offset and size.
bool find_chunk(std::ifstream& in, uint64_t from, uint64_t end, const char* id, uint64_t* body, uint32_t* size) {
  uint64_t at = from;
  // A chunk header takes 8 bytes, so a shorter remainder ends the search.
  while (at + 8 <= end) {
    uint8_t head[8];
    // A read that hit the end of the file leaves error flags set, and reads would keep failing
    // until they are cleared.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
    const uint32_t chunk_size = le32(head + 4);
    // Only the header is known to lie inside the range here. The caller must check that the body
    // does too.
    if (std::memcmp(head, id, 4) == 0) {
      *body = at + 8;
      *size = chunk_size;
      return true;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes. The sum
    // is 64-bit, so a huge size runs past the end instead of wrapping back.
    at += 8 + static_cast<uint64_t>(chunk_size) + (chunk_size & 1);
  }
  return false;
}

// The mixer must also still be open: the layer closes it when it shuts down.
bool sound_allowed() { return msc.startup_done && msc.sound_ok && msc.sound_on && plat_sound_is_open(); }

// Guards the indexing of ds_buf and sound_file_name, which have no check of their own.
void check_number(int sound_en) {
  if (sound_en < 0 || sound_en >= SOUND_COUNT) MACIBM_numberexitalert("Requested sound out of range!", sound_en);
}

// The engine speed that counts as ratio 1, at which the loop plays at its base rate. The piston
// case splits on power: below 10 hp the reference is 7000 rpm, otherwise 2500. The value for type
// 3 is not used by maintain_engine_sound, which divides N1 by 100 itself.
float engine_reference_speed() {
  if (pln.is_heli) return (pln.entype == 2 ? 400.0f : 500.0f) * con.rpmtorsc;
  if (pln.entype == 3) return 100.0f;
  if (pln.entype == 2) return 1900.0f * con.rpmtorsc;
  return (pln.pmax * con.watttohp < 10.0f ? 7000.0f : 2500.0f) * con.rpmtorsc;
}

// The library's variants for the simulator.
void loops_stop_for_alert(int is_about) {
  // The loops go quiet first so the one-shot is heard alone. The alert_after hook starts them
  // again.
  stop_engine_and_windrain();
  play_buffer(is_about ? SND_ABOUT : SND_ALERT, 0);
}
// The argument is there only to fit the hook's signature.
void loops_stop_for_window(int) { stop_engine_and_windrain(); }

}  // namespace

// Checks run from the outside in: RIFF header, format chunk, then data chunk, with each size
// limited before memory is reserved for it. The fields channels, bits and rate are set only on
// success, while data may already be resized when the final read fails, so use the result only
// after a null return.
const char* read_wave_file(const std::string& path, wave_sound* sound) {
  std::ifstream in;
  if (!open_input_file(in, path)) return "Failed to open sound file:";
  in.seekg(0, std::ios::end);
  const uint64_t file_size = static_cast<uint64_t>(in.tellg());
  in.seekg(0);
  uint8_t riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return "This is not a WAVE file.";
  // A RIFF size past the end of the file is taken as far as the file goes.
  const uint64_t riff_end = std::min<uint64_t>(8 + static_cast<uint64_t>(le32(riff + 4)), file_size);

  uint64_t fmt_at = 0;
  uint32_t fmt_size = 0;
  // The search starts at 12, just past "RIFF", the size and "WAVE".
  if (!find_chunk(in, 12, riff_end, "fmt ", &fmt_at, &fmt_size)) return "WAVE file is corrupted.";
  if (fmt_size > FMT_SIZE_MAX) return "Out of memory opening sound.";
  std::vector<uint8_t> fmt(fmt_size);
  in.clear();
  in.seekg(static_cast<std::streamoff>(fmt_at));
  // The whole chunk must be there, and hold at least the PCM fields.
  if (fmt_size < 16 || fmt_at + fmt_size > riff_end || !in.read(reinterpret_cast<char*>(fmt.data()), fmt_size))
    return "Failed to read format chunk opening sound.";
  // Format code 1 is plain PCM.
  if (le16(fmt.data()) != 1) return "The sound file is not a PCM file.";
  const int channels = le16(fmt.data() + 2);
  const uint32_t rate = le32(fmt.data() + 4);
  const int block_align = le16(fmt.data() + 12);
  const int bits = le16(fmt.data() + 14);
  // block_align must agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4 bytes per
  // frame.
  if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 1000 || rate > 100000 ||
      block_align != channels * bits / 8)
    return "WAVE file is corrupted.";

  uint64_t data_at = 0;
  uint32_t data_size = 0;
  // The data search begins behind the format chunk and its pad byte, so a data chunk placed before
  // the format is not found.
  const uint64_t after_fmt = fmt_at + fmt_size + (fmt_size & 1);
  if (!find_chunk(in, after_fmt, riff_end, "data", &data_at, &data_size)) return "WAVE file has no data chunk.";
  // Less than one whole sample frame is no sound at all.
  if (data_size < static_cast<uint32_t>(block_align)) return "The sound-file data chunk has no data.";
  if (data_size > DATA_SIZE_MAX) return "Out of memory opening sound.";
  sound->data.assign(data_size, 0);
  in.clear();
  in.seekg(static_cast<std::streamoff>(data_at));
  // The body is measured against the real file size, since find_chunk vouches only for the header.
  if (data_at + data_size > file_size || !in.read(reinterpret_cast<char*>(sound->data.data()), data_size))
    return "Failed to read data chunk opeing sound.";
  sound->channels = channels;
  sound->bits = bits;
  sound->rate = static_cast<int>(rate);
  return nullptr;
}

int init_sound() {
  if (!plat_sound_open()) {
    if (err.is_open()) err << "Sound: " << plat_sound_error() << "\n" << std::flush;
    return 0;
  }
  ds_obj = 1;
  // fill_buffer does not ask sound_allowed, so the bank can load before startup_done is set.
  for (int n = 0; n < SOUND_COUNT; n++) fill_buffer(n);
  return 1;
}

void fill_buffer(int sound_en) {
  check_number(sound_en);
  const std::string path = ap_dir("sounds", sound_file_name[sound_en]);
  wave_sound sound;
  if (const char* message = read_wave_file(path, &sound)) {
    // The text is compared to tell a file that would not open from a damaged one, so it must stay
    // identical to the one in read_wave_file. Only the first case gets the advice about the
    // folder.
    if (std::strcmp(message, "Failed to open sound file:") == 0)
      MACIBM_exitalert(message, path.c_str(), "Make sure the sounds are in the folder called 'sounds'.",
                       "If you messed up the sounds, copy them over from the cd-rom.");
    MACIBM_exitalert(message, path.c_str(), "", "");
  }
  plat_pcm_format format;
  format.channels = sound.channels;
  format.bits = sound.bits;
  format.rate = sound.rate;
  // An id of 0 means that no buffer was made.
  ds_buf[sound_en] = plat_sound_create(format, sound.data.data(), sound.data.size());
  if (!ds_buf[sound_en]) MACIBM_numberexitalert("Direct Sound Buffer Creation Failed", sound_en);
}

// Clearing ds_obj makes a second call do nothing, and zeroing the ids leaves none that refer to
// the closed mixer.
void dispose_sound() {
  if (msc.sound_ok && ds_obj) {
    plat_sound_close();
    ds_obj = 0;
    for (int& id : ds_buf) id = 0;
  }
}

void play_buffer(int sound_en, int loop) {
  if (!sound_allowed()) return;
  check_number(sound_en);
  plat_sound_play(ds_buf[sound_en], loop != 0);
}

void stop_buffer(int sound_en) {
  if (!sound_allowed()) return;
  check_number(sound_en);
  plat_sound_stop(ds_buf[sound_en]);
}

// The volume ratio is mapped onto lovol..hivol, scaled by 0.67, and its square root is spread over
// -5000..0. With lovol 0.5, hivol 1 and vol_rat 1 that is sqrt(0.67) = 0.8185, giving -907. A
// frq_rat of 0.5 gives 11025 Hz, and rates are held within 100 to 100000.
bool sound_frq_vol(float frq_rat, float vol_rat, float lovol, float hivol, int* frq, int* vol) {
  // Converting a NaN or infinity to int is undefined, so such input is refused before any
  // arithmetic.
  if (!std::isfinite(frq_rat) || !std::isfinite(vol_rat) || !std::isfinite(lovol) || !std::isfinite(hivol))
    return false;
  // Neither a negative volume nor a negative rate can be played.
  const float v = fltmax2(interp(0, lovol, 1, hivol, vol_rat) * 0.67f, 0.0f);
  *frq = intlim(round(fltmax2(frq_rat, 0.0f) * BASE_RATE), 100, 100000);
  // Bounded before it becomes an int: a runaway engine or wind gives ratios far beyond 1.
  *vol = static_cast<int>(fltlim(interp(0, -5000, 1, 0, std::sqrt(v)), -5000, 0));
  return true;
}

void set_frq_vol(float frq_rat, float vol_rat, float lovol, float hivol, int index) {
  if (!sound_allowed()) return;
  int frq = 0, vol = 0;
  check_number(index);
  // On refused input the sound keeps its previous rate and volume.
  if (!sound_frq_vol(frq_rat, vol_rat, lovol, hivol, &frq, &vol)) return;
  if (!plat_sound_set_volume(ds_buf[index], vol)) MACIBM_numberexitalert("Can't set sound vol!", vol);
  if (!plat_sound_set_rate(ds_buf[index], frq))
    MACIBM_numberexitalert("Can't set sound frq!", frq);
}

int ret_engsnd_en() {
  if (!pln.is_heli) {
    if (pln.entype == 1) return SND_ENGINE_RECIP;
    if (pln.entype == 2) return SND_ENGINE_TURBO;
    if (pln.entype == 3) return SND_ENGINE_JET;
  } else {
    if (pln.entype == 1) return SND_HELI_RECIP;
    if (pln.entype == 2) return SND_HELI_TURBO;
  }
  // Any other combination, including a helicopter of type 3, falls back to the piston sound.
  return SND_ENGINE_RECIP;
}

// Freezing is 32 degrees F, and a storm_level of 1 means no precipitation.
int rain_falls() { return !scn.abovetops && wth.temp_sl > 32 && wth.storm_level > 1 ? 1 : 0; }

void play_engine_and_windrain() {
  if (pln.numen > 0) play_buffer(ret_engsnd_en(), 1);
  play_buffer(SND_WIND, 1);
  if (rain_falls()) play_buffer(SND_RAIN, 1);
  // Rate and volume are set at once, so the loops do not wait for the next regular update to match
  // the flight.
  maintain_engine_sound();
  maintain_windrain_sound();
}

void stop_engine_and_windrain() {
  // Every engine loop, not only the loaded aircraft's: one started for an aircraft loaded before
  // (or for one refused half-way through its load) must not play on.
  for (int n = SND_ENGINE_RECIP; n <= SND_HELI_TURBO; n++) stop_buffer(n);
  stop_buffer(SND_WIND);
  stop_buffer(SND_RAIN);
}

void maintain_engine_sound() {
  // A helicopter is treated as having one engine, whatever numen says.
  const int n = pln.is_heli ? 1 : pln.numen;
  // No engine to listen to: nothing to follow.
  if (n < 1 || n > FLT_ENGINES) return;
  float throt = 0, omega = 0;
  const float reference = engine_reference_speed();
  for (int e = 0; e < n; e++) {
    throt += flt.throttle[e] * flt.mix_power[e];
    if (pln.entype == 3)
      omega += flt.N1[e] / 100.0f;
    else if (reference > 0)
      omega += flt.eng_speed[e] / reference;
  }
  throt /= static_cast<float>(n);
  // The floor at 0 keeps the square root below valid. For a twin jet with N1 at 90 and 70, omega
  // is (0.9 + 0.7) / 2 = 0.8, and the jet loop plays at sqrt(0.8) = 0.894 of its base rate.
  omega = fltmax2(omega / static_cast<float>(n), 0.0f);
  const int index = ret_engsnd_en();
  if (pln.is_heli && (pln.entype == 1 || pln.entype == 2))
    set_frq_vol(omega, 0.1f * throt + 0.9f * omega, 0.5f, 1, index);
  else if (!pln.is_heli && pln.entype == 1)
    set_frq_vol(omega, 0.5f * throt + 0.5f * omega, 0.5f, 1, index);
  else if (!pln.is_heli && pln.entype == 2)
    set_frq_vol(omega, 0.5f * throt + 0.5f * omega, 0.8f, 1, index);
  else if (pln.entype == 3)
    set_frq_vol(std::sqrt(omega), 0.5f * throt + 0.5f * omega, 0.9f, 1, index);
}

void maintain_windrain_sound() {
  // Without a never-exceed speed there is no scale for the wind.
  if (!(pln.Vne > 0)) return;
  // Wind pitch rises with airspeed and its volume ratio with the square: at half of Vne they are
  // 0.5 and 0.25.
  const float r = fltmax2(flt.kias, 0.0f) / pln.Vne;
  set_frq_vol(r, r * r, 0, 1, SND_WIND);
  // Rain is heard even at a standstill: the factor is 0.5 at zero airspeed, 1.25 at half of Vne
  // and 2 at Vne, then scaled by rain_rat. With rain_rat 0 the loop drops to the lowest volume.
  const float p = fltmax2(interp(0, 0.5f, pln.Vne, 2.0f, fltmax2(flt.kias, 0.0f)), 0.0f) * wth.rain_rat;
  set_frq_vol(p, p, 0, 1, SND_RAIN);
}

void play_thunder(float rat) {
  // Written as a negated comparison so that a NaN is turned away as well.
  if (!(rat >= 0.3f)) return;
  // Strength is set before the sound starts, and anything above 1 counts as 1.
  set_frq_vol(fltlim(rat, 0.3f, 1), fltlim(rat, 0, 1), 0, 1, SND_THUNDER);
  play_buffer(SND_THUNDER, 0);
}

// Codes other than 8 and 9 make no sound.
void beepme(int morse) {
  if (!sound_allowed()) return;
  if (morse == 8) play_buffer(SND_DOT, 0);
  if (morse == 9) play_buffer(SND_DASH, 0);
}

void install_sound_hooks() {
  hooks.alert_before = loops_stop_for_alert;
  hooks.alert_after = play_engine_and_windrain;
  // Creating a window only stops the loops; no matching restart is installed here.
  hooks.before_create_window = loops_stop_for_window;
  hooks.dialog_before = stop_engine_and_windrain;
  hooks.dialog_after = play_engine_and_windrain;
}
