// The force-feedback service on SDL's haptic API. Each kind of effect keeps one slot on the device
// that a new call updates; a device that cannot play a kind plays nothing for it. Headless runs,
// and runs without a force-feedback stick, only record the calls.
#include "plat_haptic.h"

#include <SDL.h>

#include <algorithm>

#include "plat_sys.h"

namespace {

// Logs the force calls and plays them when a stick is ready. A plat_ff_ call first records itself,
// then fills its slot in effect, which play uploads and runs or stop halts. The order that yields
// forces is port, InitStick, EnableForces, then effects; before that, effect calls just leave
// their record and description. CloseStick ends playing until both are called again.
std::vector<plat_ff_call> recorded;
// Counted from 1, while SDL's device index counts from 0.
int chosen_port = 1;
bool haptic_subsystem = false;
SDL_Haptic* device = nullptr;
// Holds only while a device is open; closing the stick clears it.
bool enabled = false;

enum effect_slot { SPRING, VIBRATION_X, VIBRATION_Y, BUFFETING, JOLT, SLOTS };
// -1 means not yet uploaded. The ids belong to the open device.
int effect_id[SLOTS] = {-1, -1, -1, -1, -1};
// Starts zeroed and outlives each call, which the spring relies on to keep its other axis.
SDL_HapticEffect effect[SLOTS];

// On reaching 10000 entries the oldest 5000 go first, so indexes into the list shift then.
void record(const char* name, int a1 = 0, int a2 = 0, int a3 = 0) {
  // A long flight makes many calls: keep the recent ones only.
  if (recorded.size() >= 10000) recorded.erase(recorded.begin(), recorded.begin() + 5000);
  recorded.push_back({name, a1, a2, a3});
}

int limit(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
// Scales percent to SDL's signed 16-bit range: 100 gives 32700, just below the limit of 32767, and
// 250 is clamped to the same.
Sint16 level(int percent) { return static_cast<Sint16>(limit(percent, -100, 100) * 327); }

bool playing() { return device && enabled; }

void play(effect_slot slot, Uint32 iterations) {
  if (!playing()) return;
  // The query returns a bit mask of the effect types the device supports.
  if (!(SDL_HapticQuery(device) & effect[slot].type)) return;
  // The first call uploads the effect and later ones change it in place. A failed upload leaves
  // the id negative, so the next call tries again.
  if (effect_id[slot] < 0) effect_id[slot] = SDL_HapticNewEffect(device, &effect[slot]);
  else SDL_HapticUpdateEffect(device, effect_id[slot], &effect[slot]);
  if (effect_id[slot] >= 0) SDL_HapticRunEffect(device, effect_id[slot], iterations);
}

// Halts the effect but leaves it uploaded, so play can reuse its id.
void stop(effect_slot slot) {
  if (playing() && effect_id[slot] >= 0) SDL_HapticStopEffect(device, effect_id[slot]);
}

// Both axes share the one spring: a call sets its own axis and keeps the other's.
void spring(int axis, int centre, int stiffness_low, int stiffness_high) {
  SDL_HapticEffect& e = effect[SPRING];
  e.type = SDL_HAPTIC_SPRING;
  e.condition.length = SDL_HAPTIC_INFINITY;
  e.condition.center[axis] = level(centre);
  e.condition.left_coeff[axis] = level(stiffness_low);
  e.condition.right_coeff[axis] = level(stiffness_high);
  // Full saturation leaves the strength to the coefficients. An axis not set so far has zero
  // coefficients and no pull.
  e.condition.left_sat[axis] = e.condition.right_sat[axis] = 0xFFFF;
  play(SPRING, 1);
}

void vibration(effect_slot slot, int axis, int magnitude, int frequency) {
  SDL_HapticEffect& e = effect[slot];
  e = {};
  e.type = SDL_HAPTIC_SINE;
  e.periodic.direction.type = SDL_HAPTIC_CARTESIAN;
  e.periodic.direction.dir[axis] = 1;
  e.periodic.length = SDL_HAPTIC_INFINITY;
  // Cycles per second become a period in milliseconds: 25 gives 40, and 50 or more gives 20. The
  // floor of 1 avoids dividing by zero; frequency 0 is stopped below anyway.
  e.periodic.period = static_cast<Uint16>(1000 / std::max(1, limit(frequency, 0, 50)));
  e.periodic.magnitude = level(magnitude);
  if (limit(frequency, 0, 50) == 0 || magnitude <= 0) stop(slot);
  else play(slot, 1);
}

}  // namespace

// Takes effect at the next InitStick that opens a device; one already open stays in use.
void plat_ff_set_joystick_port(int port) {
  record("SetJoystickPort", port);
  chosen_port = port;
}

void plat_ff_init_stick(int mode) {
  record("InitStick", mode);
  // The record above is made even when headless. An open device is kept, so repeated calls are
  // harmless.
  if (plat_headless() || device) return;
  if (!haptic_subsystem) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    haptic_subsystem = true;
  }
  const int index = chosen_port - 1;
  // A port without a device leaves none open, and later effect calls then play nothing.
  if (index < 0 || index >= SDL_NumHaptics()) return;
  device = SDL_HapticOpen(index);
  // Ids from a device opened earlier mean nothing on this one.
  for (int& id : effect_id) id = -1;
}

void plat_ff_enable_forces() {
  record("EnableForces");
  // Must follow InitStick: with no device open, forces stay off.
  enabled = device != nullptr;
  if (enabled && (SDL_HapticQuery(device) & SDL_HAPTIC_GAIN)) SDL_HapticSetGain(device, 100);
}

void plat_ff_close_stick() {
  record("CloseStick");
  // The device is closed before its subsystem is shut down.
  if (device) SDL_HapticClose(device);
  device = nullptr;
  enabled = false;
  if (haptic_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  haptic_subsystem = false;
}

void plat_ff_x_spring(int centre, int stiffness_left, int stiffness_right) {
  record("XSpring", centre, stiffness_left, stiffness_right);
  spring(0, centre, stiffness_left, stiffness_right);
}

void plat_ff_y_spring(int centre, int stiffness_back, int stiffness_forward) {
  record("YSpring", centre, stiffness_back, stiffness_forward);
  spring(1, centre, stiffness_back, stiffness_forward);
}

void plat_ff_x_vibration(int magnitude_left, int magnitude_right, int frequency) {
  record("XVibration", magnitude_left, magnitude_right, frequency);
  // One sine swings both ways, so the stronger side sets its strength: 20 and 60 play as 60.
  vibration(VIBRATION_X, 0, std::max(magnitude_left, magnitude_right), frequency);
}

void plat_ff_y_vibration(int magnitude_back, int magnitude_forward, int frequency) {
  record("YVibration", magnitude_back, magnitude_forward, frequency);
  vibration(VIBRATION_Y, 1, std::max(magnitude_back, magnitude_forward), frequency);
}

void plat_ff_x_vibration_clear() {
  record("XVibrationClear");
  stop(VIBRATION_X);
}

void plat_ff_y_vibration_clear() {
  record("YVibrationClear");
  stop(VIBRATION_Y);
}

void plat_ff_buffeting(int magnitude) {
  record("Buffeting", magnitude);
  SDL_HapticEffect& e = effect[BUFFETING];
  e = {};
  // A fast sawtooth on a diagonal shakes both axes roughly.
  e.type = SDL_HAPTIC_SAWTOOTHUP;
  e.periodic.direction.type = SDL_HAPTIC_CARTESIAN;
  e.periodic.direction.dir[0] = 1;
  e.periodic.direction.dir[1] = 1;
  e.periodic.length = SDL_HAPTIC_INFINITY;
  e.periodic.period = 60;
  e.periodic.magnitude = level(magnitude);
  if (magnitude <= 0) stop(BUFFETING);
  else play(BUFFETING, 1);
}

void plat_ff_buffeting_clear() {
  record("BuffetingClear");
  stop(BUFFETING);
}

// Unlike the other effects this one ends by itself, after at most 2500 ms.
void plat_ff_jolt(int magnitude, int direction, int duration_ms) {
  record("Jolt", magnitude, direction, duration_ms);
  SDL_HapticEffect& e = effect[JOLT];
  e = {};
  e.type = SDL_HAPTIC_CONSTANT;
  e.constant.direction.type = SDL_HAPTIC_POLAR;
  // SDL takes polar directions in hundredths of a degree: 90 becomes 9000. Values past 359 are
  // held there, not wrapped.
  e.constant.direction.dir[0] = limit(direction, 0, 359) * 100;
  e.constant.length = static_cast<Uint32>(limit(duration_ms, 0, 2500));
  e.constant.level = level(magnitude);
  play(JOLT, 1);
}

// Stops every slot, but the stick stays enabled and the next effect call plays at once.
void plat_ff_clear_forces() {
  record("ClearForces");
  for (int slot = 0; slot < SLOTS; slot++) stop(static_cast<effect_slot>(slot));
}

// Refers to the live list, which later calls extend or trim; copy it to keep a snapshot.
const std::vector<plat_ff_call>& plat_ff_recorded() { return recorded; }
void plat_ff_clear_recorded() { recorded.clear(); }
