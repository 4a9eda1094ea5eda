// The joystick service: game controllers and joysticks with hot-plug, read as raw axes, buttons and
// hat. Headless runs use a scripted stick instead of the hardware, so the simulator's stick code is
// tested without a device.
#pragma once
#include <cstdint>

inline constexpr int PLAT_JOY_BUTTONS = 32;
// Hat values in hundredths of a degree; centred (and no hat) is this value.
inline constexpr uint32_t PLAT_JOY_HAT_CENTRED = 65535;

// One read of a stick. Axes run 0..65535 with 32767/32768 at the centre.
struct plat_joy_state {
  uint32_t x, y, z, r;  // roll, pitch, throttle, rudder axes
  uint32_t buttons;     // bit k set: button k + 1 is down
  uint32_t pov;         // hat: 0 forward, 9000 right, 18000 back, 27000 left, diagonals between
};

// Starts the service; safe to call twice. False when the system offers no joystick support.
bool plat_joy_open();
// Number of sticks attached now (a stick plugged in later counts from the next call).
int plat_joy_count();
// Reads stick `id` (0 the first) into `state`; false, with `state` centred and no button down, when
// that stick is not attached (never plugged in or pulled out).
bool plat_joy_read(int id, plat_joy_state* state);
// Name of stick `id`, "" when none.
const char* plat_joy_name(int id);
// Releases every stick; safe to call twice.
void plat_joy_close();

// Headless scripting: attaches (or pulls out) scripted stick `id` (0 or 1).
void plat_joy_script_attach(int id, bool attached);
// Sets what scripted stick `id` reads from now on.
void plat_joy_script_set(int id, const plat_joy_state& state);
// Makes the service report no joystick support at all (scripted only).
void plat_joy_script_unsupported(bool unsupported);
// A centred state: axes 32767 (throttle 65535: closed), no button, hat centred.
plat_joy_state plat_joy_centred();
