// Makes the simulator's sound files in the folder "sounds" of the program folder from the
// readable recipes of tools/sounds/recipes.txt: engines, wind and rain as loops, thunder, gear,
// squeak, boom, chimes, morse tones and the stall horn synthesised here; the voice callouts spoken
// by the platform's speech synthesiser.
// Usage: make_sounds <program folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tool_save.h"
#include "plat_speech.h"

namespace {

namespace fs = std::filesystem;

// Samples per second of every file written; the makers turn seconds into samples with it and
// wave_file puts it in the header.
constexpr int RATE = 22050;
constexpr double TWO_PI = 6.283185307179586;

using samples = std::vector<double>;

// One line of the recipe file: the name of the sound file to write, the kind that picks the maker
// in main, and the key=value settings that maker looks up.
struct recipe {
  std::string file;
  std::string kind;
  std::map<std::string, std::string> settings;
  // The fallback serves only a missing key. A value that is present but does not start with a
  // number reads as 0 through atof, which switches off the optional layers tested with "> 0".
  double num(const char* key, double fallback) const {
    auto it = settings.find(key);
    return it == settings.end() ? fallback : std::atof(it->second.c_str());
  }
  std::string text(const char* key) const {
    auto it = settings.find(key);
    return it == settings.end() ? std::string() : it->second;
  }
};

// A fixed-seed generator, so every build writes the same sounds.
struct noise_source {
  // Must never be 0: the xor shifts in uniform() would then return 0 for ever, hence the check at
  // the end of the constructor.
  uint64_t state;
  // Hashes the seed text byte by byte into the state. The cast to uint8_t keeps the result the
  // same whether plain char is signed or not.
  explicit noise_source(const std::string& seed) : state(1469598103934665603ull) {
    for (char c : seed) state = (state ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    if (!state) state = 1;
  }
  // Takes the top 53 bits of the state and divides by 2 to the 53rd, so the result can be 0 but
  // stays below 1. Each call advances the state, so adding, removing or reordering draws in a
  // maker changes all the noise that follows.
  double uniform() {  // 0..1
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
  double white() { return 2.0 * uniform() - 1.0; }
};

// One-pole low-pass and high-pass filters.
struct low_pass {
  // `a` is the share of the gap to the input closed per sample: a cut of 220 Hz gives 1 -
  // exp(-0.0627), about 0.061. `y` carries over between steps, so each signal needs a filter of
  // its own.
  double a, y = 0;
  explicit low_pass(double cut) : a(1.0 - std::exp(-TWO_PI * cut / RATE)) {}
  double step(double x) { return y += a * (x - y); }
};
struct high_pass {
  low_pass lp;
  explicit high_pass(double cut) : lp(cut) {}
  // What the low-pass keeps is taken away from the input, which leaves the part above the cut.
  double step(double x) { return x - lp.step(x); }
};

// At least one sample, even for zero or negative seconds, so that later divisions by the length
// hold and no sound is empty.
std::size_t count_of(double seconds) { return static_cast<std::size_t>(std::max(1.0, seconds * RATE)); }

// A frequency moved to the nearest one that fits whole periods into `length` samples.
double fit(double hz, std::size_t length) {
  // Never less than one whole period. For example 81.3 Hz over 44100 samples is 162.6 periods,
  // rounded to 163, which gives 81.5 Hz.
  const double cycles = std::max(1.0, std::round(hz * static_cast<double>(length) / RATE));
  return cycles * RATE / static_cast<double>(length);
}

// Folds the last `fade` samples over the first ones so the sound loops without a seam.
samples close_loop(const samples& raw, std::size_t length) {
  samples out(raw.begin(), raw.begin() + static_cast<long>(length));
  // The surplus of `raw` over `length` sets the fade, so `raw` must be at least `length` long and
  // the surplus no longer than `length`. A surplus of 0 leaves the sound as it is.
  const std::size_t fade = raw.size() - length;
  for (std::size_t i = 0; i < fade; ++i) {
    const double w = static_cast<double>(i) / static_cast<double>(fade);
    // At i = 0 the output is raw[length], the sample that followed raw[length - 1] at the end of
    // the loop, so the jump back is continuous; the weight then moves over to the real beginning.
    // Tones tuned with fit() have the same value at both places and pass through unchanged.
    out[i] = out[i] * w + raw[length + i] * (1.0 - w);
  }
  return out;
}

// `count` samples of noise with its own low and high cut-offs.
samples band_noise(noise_source& rnd, std::size_t count, double low, double high) {
  // Two low-passes in a row cut the top more steeply than one; the low end gets a single
  // high-pass.
  low_pass lp1(high), lp2(high);
  high_pass hp(low);
  samples out(count);
  for (double& s : out) s = hp.step(lp2.step(lp1.step(rnd.white())));
  return out;
}

// Adds up independent layers, each present only if its setting is above 0, then closes the loop.
// An extra eighth of the length is made for the fade. All layers draw from the same generator, so
// their order is part of the sound.
samples make_engine(const recipe& r, noise_source& rnd) {
  const std::size_t length = count_of(r.num("seconds", 2.0));
  const std::size_t fade = length / 8;
  const std::size_t total = length + fade;
  samples out(total, 0.0);

  // Firing pulses: each a short ringing burst of the exhaust's body tone and noise.
  const double fire = r.num("fire", 0);
  if (fire > 0) {
    // A whole number of firings fits the loop, so the rhythm does not stumble where it repeats.
    const double f = fit(fire, length);
    const double decay = r.num("decay", 0.01), body = r.num("body", 150), jitter = r.num("jitter", 0.2);
    const double period = RATE / f;
    low_pass soften(body * 4);
    for (double start = 0; start < static_cast<double>(total); start += period) {
      const double strength = 1.0 - jitter * rnd.uniform();
      const double phase = rnd.uniform() * TWO_PI;
      const std::size_t first = static_cast<std::size_t>(start);
      // Each burst runs for one and a half periods and so overlaps the next. At 100 Hz the period
      // is 220.5 samples and the burst 330.
      for (std::size_t i = first; i < total && i < first + static_cast<std::size_t>(period * 1.5); ++i) {
        const double t = static_cast<double>(i - first) / RATE;
        const double env = std::exp(-t / decay);
        out[i] += strength * env * (0.7 * std::sin(TWO_PI * body * t + phase) + 0.5 * rnd.white());
      }
    }
    // Runs over the whole buffer, so it must come before the other layers are added, or it would
    // dull them too.
    for (double& s : out) s = soften.step(s);
  }
  // A propeller's buzz: the blade passing frequency with its harmonics.
  const double blade = r.num("blade", 0);
  if (blade > 0) {
    const double f = fit(blade, length), level = r.num("blade_level", 0.5);
    for (std::size_t i = 0; i < total; ++i) {
      const double t = static_cast<double>(i) / RATE;
      double v = 0;
      // Multiples of a fitted frequency also fit whole periods into the loop, so the harmonics
      // close without a seam as well.
      for (int h = 1; h <= 6; ++h) v += std::sin(TWO_PI * f * h * t) / (h * 1.3);
      out[i] += level * 0.5 * v;
    }
  }
  // A rotor's slap: a dull thump at every blade pass.
  const double slap = r.num("slap", 0);
  if (slap > 0) {
    const double f = fit(slap, length), level = r.num("slap_level", 0.8);
    low_pass dull(220);
    for (std::size_t i = 0; i < total; ++i) {
      const double t = static_cast<double>(i) / RATE;
      // Position within the current blade pass, 0 up to 1. The envelope starts at 1 on each pass
      // and has all but vanished by its end.
      const double cycle = std::fmod(t * f, 1.0);
      const double env = std::exp(-cycle * 14.0);
      out[i] += level * dull.step(env * (std::sin(TWO_PI * 75 * t) + 0.6 * rnd.white()));
    }
  }
  // A turbine's whine, slightly beating.
  const double whine = r.num("whine", 0);
  if (whine > 0) {
    // The second tone is 0.4 percent higher and fitted separately: 2000 Hz over 2 seconds gives
    // 2000 and 2008 Hz, eight beats a second. At a low pitch both can round to the same frequency,
    // for example 50 Hz over 2 seconds, and the beating is gone.
    const double f = fit(whine, length), f2 = fit(whine * 1.004, length), level = r.num("whine_level", 0.2);
    for (std::size_t i = 0; i < total; ++i) {
      const double t = static_cast<double>(i) / RATE;
      out[i] += level * (0.6 * std::sin(TWO_PI * f * t) + 0.4 * std::sin(TWO_PI * f2 * t));
    }
  }
  // A jet's roar: broadband noise below its cut-off, with a low rumble under it.
  const double roar = r.num("roar", 0);
  if (roar > 0) {
    const samples n = band_noise(rnd, total, 40, r.num("roar_cut", 1000));
    for (std::size_t i = 0; i < total; ++i) out[i] += roar * 3.0 * n[i];
  }
  const double rumble = r.num("rumble", 0);
  if (rumble > 0) {
    // The narrower the band, the less of the white noise is left, so this layer has twice the
    // roar's gain.
    const samples n = band_noise(rnd, total, 20, 120);
    for (std::size_t i = 0; i < total; ++i) out[i] += rumble * 6.0 * n[i];
  }
  const double noise = r.num("noise", 0);
  if (noise > 0) {
    const samples n = band_noise(rnd, total, 200, 4000);
    for (std::size_t i = 0; i < total; ++i) out[i] += noise * 2.0 * n[i];
  }
  return close_loop(out, length);
}

// Wind and rain: one band of noise, optionally swelling with gusts or sprinkled with drops, made a
// sixth longer than needed for the loop's fade.
samples make_noise(const recipe& r, noise_source& rnd) {
  const std::size_t length = count_of(r.num("seconds", 3.0));
  const std::size_t fade = length / 6;
  const std::size_t total = length + fade;
  samples out = band_noise(rnd, total, r.num("low", 100), r.num("high", 1000));
  const double gust = r.num("gust", 0);
  if (gust > 0) {
    // A slow gust is raised to at least one full swell per loop: 0.2 Hz over 3 seconds is 0.6
    // periods, rounded to 1, so 0.33 Hz. The loudness then moves between 0.3 and 1.
    const double f = fit(gust, length);
    for (std::size_t i = 0; i < total; ++i)
      out[i] *= 0.65 + 0.35 * std::sin(TWO_PI * f * static_cast<double>(i) / RATE);
  }
  const double drops = r.num("drops", 0);
  if (drops > 0) {
    // Drops: short bright ticks at random, over a hiss.
    for (double& s : out) s *= 0.4;
    // Probability that a drop starts at a given sample, so `drops` is the average number per
    // second.
    const double chance = drops / RATE;
    high_pass bright(2500);
    // The ticks get a buffer of their own so that the high-pass brightens them alone and leaves
    // the hiss untouched.
    samples ticks(total, 0.0);
    for (std::size_t i = 0; i < total; ++i) {
      if (rnd.uniform() >= chance) continue;
      const double strength = 0.3 + 0.7 * rnd.uniform();
      // A tick lasts at most 120 samples, about 5 ms, and is cut off at the end of the buffer.
      // Ticks that overlap add up.
      for (std::size_t k = 0; k < 120 && i + k < total; ++k)
        ticks[i + k] += strength * std::exp(-static_cast<double>(k) / 18.0) * rnd.white();
    }
    for (std::size_t i = 0; i < total; ++i) out[i] += bright.step(ticks[i]);
  }
  return close_loop(out, length);
}

// Played once rather than looped, so there is no extra length and no close_loop.
samples make_thunder(const recipe& r, noise_source& rnd) {
  const std::size_t total = count_of(r.num("seconds", 4.0));
  samples out(total, 0.0);
  // The crack: a sharp burst of bright noise.
  high_pass crack_filter(600);
  // The crack is confined to the first sixth of a second, by when its envelope is down to under 2
  // percent.
  for (std::size_t i = 0; i < total && i < RATE / 6; ++i) {
    const double t = static_cast<double>(i) / RATE;
    out[i] += 0.9 * std::exp(-t * 25.0) * crack_filter.step(rnd.white());
  }
  // The rumble: rolls of deep noise that swell and die away.
  const samples deep = band_noise(rnd, total, 25, 180);
  const samples mid = band_noise(rnd, total, 60, 500);
  std::vector<double> roll_at, roll_size;
  for (int k = 0; k < 9; ++k) {
    // Rolls begin between 0.05 s and 0.05 s plus 60 percent of the length, which leaves time for
    // them to die away: up to 2.45 s in a 4 second sound.
    roll_at.push_back(0.05 + rnd.uniform() * 0.6 * static_cast<double>(total) / RATE);
    roll_size.push_back(0.4 + 0.6 * rnd.uniform());
  }
  for (std::size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / RATE;
    double env = 0;
    for (std::size_t k = 0; k < roll_at.size(); ++k) {
      const double d = t - roll_at[k];
      // A roll counts only after its start and swells from exactly 0 there, so it enters without a
      // click.
      if (d > 0) env += roll_size[k] * (1 - std::exp(-d * 12)) * std::exp(-d * 1.1);
    }
    out[i] += env * (9.0 * deep[i] + 3.0 * mid[i]);
  }
  return out;
}

samples make_gear(const recipe& r, noise_source& rnd) {
  const std::size_t total = count_of(r.num("seconds", 2.0));
  samples out(total, 0.0);
  const double whine = r.num("whine", 400);
  const samples hiss = band_noise(rnd, total, 300, 3000);
  // The last 0.35 seconds are kept for the clunk. If the sound is shorter than that, `run` is
  // negative and the pump is never heard.
  const double run = static_cast<double>(total) / RATE - 0.35;
  double phase = 0;
  for (std::size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / RATE;
    if (t < run) {
      // The hydraulic pump spins up, works, and slows as the legs reach their stops.
      const double env = std::min(1.0, t / 0.15) * std::min(1.0, (run - t) / 0.2);
      const double f = whine * (0.8 + 0.2 * std::min(1.0, t / 0.4));
      // The phase is summed sample by sample because the pitch changes; computing it as frequency
      // times time would bend the pitch during the spin-up. The squeak and the boom do the same.
      phase += TWO_PI * f / RATE;
      out[i] += env * (0.35 * std::sin(phase) + 0.2 * std::sin(2 * phase) + 1.2 * hiss[i]);
    }
    // The clunk of the legs locking.
    const double d = t - run;
    if (d > 0) out[i] += std::exp(-d * 22) * (std::sin(TWO_PI * 90 * d) + 0.5 * rnd.white());
  }
  return out;
}

samples make_squeak(const recipe& r, noise_source& rnd) {
  const std::size_t total = count_of(r.num("seconds", 0.3));
  samples out(total, 0.0);
  const double from = r.num("from", 2200), to = r.num("to", 1500);
  const double length = static_cast<double>(total) / RATE;
  double phase = 0;
  for (std::size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / RATE;
    // Glides in a straight line from `from` to `to` with a wobble of 60 Hz either way, 31 times a
    // second. Halfway from 2200 to 1500 the centre is 1850 Hz.
    const double f = from + (to - from) * t / length + 60 * std::sin(TWO_PI * 31 * t);
    phase += TWO_PI * f / RATE;
    const double env = std::min(1.0, t / 0.01) * std::exp(-t * 7.0);
    out[i] = env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.35 * rnd.white());
  }
  return out;
}

samples make_boom(const recipe& r, noise_source& rnd) {
  const std::size_t total = count_of(r.num("seconds", 1.0));
  samples out(total, 0.0);
  const samples thud = band_noise(rnd, total, 20, 300);
  const samples rattle = band_noise(rnd, total, 400, 3000);
  double phase = 0;
  for (std::size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / RATE;
    // The pitch drops from 105 Hz at the start towards 35 Hz.
    phase += TWO_PI * (70 * std::exp(-t * 3) + 35) / RATE;
    out[i] = std::exp(-t * 5) * (std::sin(phase) + 6 * thud[i]) + std::exp(-t * 9) * 2.0 * rattle[i];
  }
  return out;
}

// `notes` is a comma-separated list of frequencies in Hz. With no notes the result is one second
// of silence.
samples make_chime(const recipe& r) {
  std::vector<double> notes;
  std::stringstream list(r.text("notes"));
  for (std::string item; std::getline(list, item, ',');) notes.push_back(std::atof(item.c_str()));
  const double step = r.num("note_seconds", 0.4);
  const double tail = 1.0;
  // One step per note plus a second for the last one to ring: three notes of 0.4 s give 2.2 s.
  const std::size_t total = count_of(step * static_cast<double>(notes.size()) + tail);
  samples out(total, 0.0);
  for (std::size_t n = 0; n < notes.size(); ++n) {
    // count_of() never returns less than 1, so the 1 is taken off to start the first note at
    // sample 0. Every note rings on to the end of the buffer, over the later ones.
    const std::size_t first = count_of(step * static_cast<double>(n)) - 1;
    for (std::size_t i = first; i < total; ++i) {
      const double t = static_cast<double>(i - first) / RATE;
      // A struck bell: a few partials that die away at their own speed.
      const double v = std::sin(TWO_PI * notes[n] * t) * std::exp(-t * 3.0) +
                       0.4 * std::sin(TWO_PI * notes[n] * 2.0 * t) * std::exp(-t * 5.0) +
                       0.15 * std::sin(TWO_PI * notes[n] * 3.0 * t) * std::exp(-t * 8.0);
      out[i] += std::min(1.0, t / 0.003) * v;
    }
  }
  return out;
}

samples make_tone(const recipe& r) {
  const std::size_t total = count_of(r.num("seconds", 0.1));
  const double f = r.num("freq", 1000);
  samples out(total);
  // 5 ms, about 110 samples, of fade at either end; starting or stopping the sine abruptly would
  // click.
  const double ramp = 0.005 * RATE;
  for (std::size_t i = 0; i < total; ++i) {
    const double edge = std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(total - i) / ramp});
    out[i] = edge * std::sin(TWO_PI * f * static_cast<double>(i) / RATE);
  }
  return out;
}

// Loops without a crossfade: the pitch is fitted to the length and all partials are multiples of
// it, so the sample after the last would equal the first.
samples make_horn(const recipe& r) {
  const std::size_t length = count_of(r.num("seconds", 1.0));
  const double f = fit(r.num("freq", 430), length);
  samples out(length);
  // A reed horn: a buzzy tone rich in odd harmonics, its body resonance near 1.3 kHz.
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / RATE;
    double v = 0;
    for (int h = 1; h <= 9; ++h) {
      const double fh = f * h;
      // 1 at 1300 Hz and one half at 400 and 2200 Hz. With the default 430 Hz the third harmonic,
      // 1290 Hz, is favoured and the fundamental gets about half.
      const double resonance = 1.0 / (1.0 + std::pow((fh - 1300.0) / 900.0, 2));
      v += (h % 2 ? 1.0 : 0.45) * resonance * std::sin(TWO_PI * fh * t) / std::sqrt(h);
    }
    out[i] = v;
  }
  return out;
}

// Gives false when the synthesiser delivers no samples, and main then ends the run. Otherwise the
// speech is resampled by linear interpolation from the synthesiser's own rate.
bool make_voice(const recipe& r, samples* out) {
  plat_voice_wish wish;
  wish.language = "en-us";
  wish.female = r.text("voice") == "female";
  wish.age = 40;
  std::vector<int16_t> spoken;
  const int rate = plat_speech_render(wish, r.text("text").c_str(), spoken);
  if (rate <= 0 || spoken.empty()) return false;
  // To our rate, then through a cockpit speaker's band.
  const std::size_t total = static_cast<std::size_t>(static_cast<double>(spoken.size()) * RATE / rate);
  high_pass low_cut(300);
  low_pass high_cut(3400);
  out->assign(total, 0.0);
  for (std::size_t i = 0; i < total; ++i) {
    const double at = static_cast<double>(i) * rate / RATE;
    // Both neighbours are held to the last sample, so the final steps cannot read past the end.
    const std::size_t k = std::min(static_cast<std::size_t>(at), spoken.size() - 1);
    const std::size_t k2 = std::min(k + 1, spoken.size() - 1);
    const double frac = at - static_cast<double>(k);
    const double v = (spoken[k] * (1 - frac) + spoken[k2] * frac) / 32768.0;
    (*out)[i] = high_cut.step(low_cut.step(v));
  }
  // A short silence before the words, as a warning system leaves.
  out->insert(out->begin(), RATE / 20, 0.0);
  return true;
}

// Scales the sound so its largest swing equals `level`. The makers may therefore add layers
// without keeping within -1..1.
void normalise(samples& s, double level) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  // Silence stays silence; dividing by a peak of 0 would fill the buffer with invalid numbers.
  if (peak <= 0) return;
  for (double& v : s) v *= level / peak;
}

// Low byte first, as RIFF demands. Negative samples come out in two's complement: -2 becomes FE
// FF.
void put16(std::string& out, int v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xff);
}

// A 16-bit mono PCM RIFF/WAVE file.
std::string wave_file(const samples& s) {
  std::string file;
  const uint32_t data_bytes = static_cast<uint32_t>(s.size() * 2);
  file += "RIFF";
  // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the format chunk, 8 of
  // the data chunk's head, then the samples.
  put32(file, 36 + data_bytes);
  file += "WAVEfmt ";
  put32(file, 16);
  // Format 1 is plain PCM, followed by one channel, the sample rate, bytes per second, bytes per
  // sample frame and bits per sample. The order and widths are fixed by the format.
  put16(file, 1);
  put16(file, 1);
  put32(file, RATE);
  put32(file, RATE * 2);
  put16(file, 2);
  put16(file, 16);
  file += "data";
  put32(file, data_bytes);
  // Clamping matters when a recipe's level is above 1: the peaks are flattened instead of wrapping
  // round to the opposite sign.
  for (double v : s) put16(file, static_cast<int>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)));
  return file;
}

// One recipe per line: file, kind, then key=value items parted by spaces. Blank lines and those
// starting with # are skipped. False means only that the file could not be opened; recipes are
// appended to what the vector holds.
bool read_recipes(const fs::path& path, std::vector<recipe>* recipes) {
  std::ifstream in(path);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    recipe r;
    std::size_t at = 0;
    // Takes the next word from `at` and moves past it. Spaces inside double quotes do not end a
    // word, and the quotes stay in it. An empty result means the end of the line.
    auto word = [&]() {
      while (at < line.size() && line[at] == ' ') ++at;
      const std::size_t start = at;
      bool quoted = false;
      while (at < line.size() && (quoted || line[at] != ' ')) {
        if (line[at] == '"') quoted = !quoted;
        ++at;
      }
      return line.substr(start, at - start);
    };
    r.file = word();
    r.kind = word();
    for (std::string item = word(); !item.empty(); item = word()) {
      const std::size_t eq = item.find('=');
      if (eq == std::string::npos) continue;
      std::string value = item.substr(eq + 1);
      // Takes off the quotes that word() left: text="gear up" is stored as gear up. A key given
      // twice keeps its last value.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      r.settings[item.substr(0, eq)] = value;
    }
    if (!r.file.empty() && !r.kind.empty()) recipes->push_back(r);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <program folder>\n");
    return 2;
  }
  // The recipes are found through the path of this source file as given to the compiler, so the
  // source folder must still be reachable when the tool runs.
  const fs::path recipes_path = fs::path(__FILE__).parent_path() / "sounds" / "recipes.txt";
  std::vector<recipe> recipes;
  if (!read_recipes(recipes_path, &recipes) || recipes.empty()) {
    std::fprintf(stderr, "make_sounds: no recipes read from %s\n", recipes_path.string().c_str());
    return 1;
  }
  const fs::path folder = fs::path(argv[1]) / "sounds";
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const recipe& r : recipes) {
    // Each sound has its own generator seeded with its file name, so adding or moving recipes
    // leaves the other sounds unchanged, while renaming a file changes its noise.
    noise_source rnd(r.file);
    samples s;
    if (r.kind == "engine")
      s = make_engine(r, rnd);
    else if (r.kind == "noise")
      s = make_noise(r, rnd);
    else if (r.kind == "thunder")
      s = make_thunder(r, rnd);
    else if (r.kind == "gear")
      s = make_gear(r, rnd);
    else if (r.kind == "squeak")
      s = make_squeak(r, rnd);
    else if (r.kind == "boom")
      s = make_boom(r, rnd);
    else if (r.kind == "chime")
      s = make_chime(r);
    else if (r.kind == "tone")
      s = make_tone(r);
    else if (r.kind == "horn")
      s = make_horn(r);
    else if (r.kind == "voice") {
      if (!make_voice(r, &s)) {
        std::fprintf(stderr, "make_sounds: the speech synthesiser could not say \"%s\" for %s\n",
                     r.text("text").c_str(), r.file.c_str());
        return 1;
      }
    } else {
      std::fprintf(stderr, "make_sounds: unknown kind \"%s\" for %s\n", r.kind.c_str(), r.file.c_str());
      return 1;
    }
    // Must come before wave_file, which cuts off whatever exceeds -1..1.
    normalise(s, r.num("level", 0.8));
    if (!tool_save("make_sounds", (folder / r.file).string(), wave_file(s))) return 1;
  }
  return 0;
}
