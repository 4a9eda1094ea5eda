// The joystick service on SDL's joystick and game-controller API, or on the scripted sticks when
// the layer runs headless.
#include "plat_joy.h"

#include <SDL.h>

#include "plat_sys.h"

namespace {

// Serves stick reads from one of two sources: scripted records when the layer is headless, SDL
// devices otherwise. A stick's id is its slot in the fixed arrays, and both sources share that id
// range. With SDL, counting and reading first bring the slots in step with the plugged-in devices,
// then use what the slots hold, so opening has to come first. Game controllers and plain joysticks
// are turned into the same state, in the same axis range and hat units.
constexpr int STICKS = 2;

struct scripted_stick {
  bool attached = false;
  plat_joy_state state = plat_joy_centred();
};
// The script calls write these records whether or not the layer is headless; count, read and name
// look at them only in a headless run.
scripted_stick scripted[STICKS];
bool scripted_unsupported = false;

bool sdl_open = false;
// For a game controller both arrays are filled, and the joystick pointer is borrowed from the
// controller. A plain joystick fills only `sticks`, so a slot is free exactly when its `sticks`
// entry is null.
SDL_GameController* controllers[STICKS] = {};
SDL_Joystick* sticks[STICKS] = {};

// Shifts SDL's signed range to start at zero: -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
uint32_t raw_axis(int value) { return static_cast<uint32_t>(value + 32768); }

uint32_t hat_hundredths(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    // Centred, and also combinations that are no direction, such as up and down held together on a
    // pad.
    default: return PLAT_JOY_HAT_CENTRED;
  }
}

void release(int id) {
  // Closing a controller also closes the joystick borrowed from it, so only one of the two closes
  // may run.
  if (controllers[id]) SDL_GameControllerClose(controllers[id]);
  else if (sticks[id]) SDL_JoystickClose(sticks[id]);
  controllers[id] = nullptr;
  sticks[id] = nullptr;
}

// Keeps the opened sticks in step with what is plugged in: drops pulled-out ones, opens new ones.
void follow_hot_plug() {
  // Refreshes SDL's view of the devices first, so that the attached test below sees a stick that
  // was just pulled out.
  SDL_JoystickUpdate();
  // Pulled-out sticks free their slots before new ones are opened. The other stick keeps its id:
  // when stick 0 goes, stick 1 stays 1 and the next new device takes slot 0.
  for (int id = 0; id < STICKS; id++)
    if (sticks[id] && !SDL_JoystickGetAttached(sticks[id])) release(id);
  const int count = SDL_NumJoysticks();
  for (int device = 0; device < count; device++) {
    // Device indices shift as devices come and go, so an open stick is recognised by its instance
    // id, which stays the same while it is connected.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(device);
    bool known = false;
    for (SDL_Joystick* s : sticks)
      if (s && SDL_JoystickInstanceID(s) == instance) known = true;
    if (known) continue;
    for (int id = 0; id < STICKS; id++) {
      if (sticks[id]) continue;
      if (SDL_IsGameController(device)) {
        controllers[id] = SDL_GameControllerOpen(device);
        if (controllers[id]) sticks[id] = SDL_GameControllerGetJoystick(controllers[id]);
      } else {
        sticks[id] = SDL_JoystickOpen(device);
      }
      // One slot is tried for each device. If opening fails the slot stays null, and the next call
      // tries again.
      break;
    }
  }
}

void read_controller(SDL_GameController* pad, plat_joy_state* s) {
  s->x = raw_axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
  s->y = raw_axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
  s->r = raw_axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX));
  // The right trigger is the throttle: released (0) reads closed.
  const int trigger = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  // The trigger runs from 0 to 32767, so released gives 65535 and fully pulled gives 65535 - 65534
  // = 1.
  s->z = static_cast<uint32_t>(65535 - trigger * 2);
  // The position in this list is the bit number: A sets bit 0, B bit 1. Reordering it renumbers
  // the buttons for the program.
  static const SDL_GameControllerButton order[] = {
      SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
      SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
      SDL_CONTROLLER_BUTTON_GUIDE};
  s->buttons = 0;
  for (int k = 0; k < static_cast<int>(sizeof order / sizeof order[0]); k++)
    if (SDL_GameControllerGetButton(pad, order[k])) s->buttons |= 1u << k;
  const bool up = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  const bool down = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  const bool left = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  const bool right = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  // The pad's direction buttons are joined into a hat mask, so up and right together read 4500
  // like a real hat.
  Uint8 hat = SDL_HAT_CENTERED;
  if (up) hat |= SDL_HAT_UP;
  if (down) hat |= SDL_HAT_DOWN;
  if (left) hat |= SDL_HAT_LEFT;
  if (right) hat |= SDL_HAT_RIGHT;
  s->pov = hat_hundredths(hat);
}

void read_joystick(SDL_Joystick* stick, plat_joy_state* s) {
  const int axes = SDL_JoystickNumAxes(stick);
  // A missing axis stays centred; a missing throttle reads closed.
  s->x = axes > 0 ? raw_axis(SDL_JoystickGetAxis(stick, 0)) : 32767;
  s->y = axes > 1 ? raw_axis(SDL_JoystickGetAxis(stick, 1)) : 32767;
  s->z = axes > 2 ? raw_axis(SDL_JoystickGetAxis(stick, 2)) : 65535;
  s->r = axes > 3 ? raw_axis(SDL_JoystickGetAxis(stick, 3)) : 32767;
  s->buttons = 0;
  const int buttons = SDL_JoystickNumButtons(stick);
  // The limit keeps the shift inside the 32-bit mask; buttons beyond it are ignored.
  for (int k = 0; k < buttons && k < PLAT_JOY_BUTTONS; k++)
    if (SDL_JoystickGetButton(stick, k)) s->buttons |= 1u << k;
  s->pov = SDL_JoystickNumHats(stick) > 0 ? hat_hundredths(SDL_JoystickGetHat(stick, 0)) : PLAT_JOY_HAT_CENTRED;
}

}  // namespace

plat_joy_state plat_joy_centred() { return {32767, 32767, 65535, 32767, 0, PLAT_JOY_HAT_CENTRED}; }

bool plat_joy_open() {
  if (plat_headless()) return !scripted_unsupported;
  if (sdl_open) return true;
  // The early return above keeps this to one start for each close, as SDL counts subsystem starts.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
  sdl_open = true;
  follow_hot_plug();
  return true;
}

int plat_joy_count() {
  if (plat_headless()) {
    int count = 0;
    for (const scripted_stick& s : scripted) count += s.attached ? 1 : 0;
    return scripted_unsupported ? 0 : count;
  }
  if (!sdl_open) return 0;
  follow_hot_plug();
  int count = 0;
  for (SDL_Joystick* s : sticks) count += s ? 1 : 0;
  return count;
}

bool plat_joy_read(int id, plat_joy_state* state) {
  *state = plat_joy_centred();
  // `state` is already centred here, so each failing return below leaves usable values behind.
  if (id < 0 || id >= STICKS) return false;
  if (plat_headless()) {
    if (scripted_unsupported || !scripted[id].attached) return false;
    *state = scripted[id].state;
    return true;
  }
  if (!sdl_open) return false;
  follow_hot_plug();
  if (!sticks[id]) return false;
  if (controllers[id]) read_controller(controllers[id], state);
  else read_joystick(sticks[id], state);
  return true;
}

const char* plat_joy_name(int id) {
  if (id < 0 || id >= STICKS) return "";
  if (plat_headless()) return scripted[id].attached ? "scripted stick" : "";
  // Does not look for hot-plug changes itself: it names what the last open, count or read left in
  // the slot.
  if (!sticks[id]) return "";
  const char* name = SDL_JoystickName(sticks[id]);
  return name ? name : "";
}

void plat_joy_close() {
  if (!sdl_open) return;
  // The sticks are closed while SDL's subsystem is still running, and their slots are cleared for
  // a later open.
  for (int id = 0; id < STICKS; id++) release(id);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  sdl_open = false;
}

void plat_joy_script_attach(int id, bool attached) {
  if (id < 0 || id >= STICKS) return;
  scripted[id].attached = attached;
  // Pulling out forgets the scripted position, so a stick attached again starts centred until a
  // new state is set.
  if (!attached) scripted[id].state = plat_joy_centred();
}

void plat_joy_script_set(int id, const plat_joy_state& state) {
  if (id >= 0 && id < STICKS) scripted[id].state = state;
}

void plat_joy_script_unsupported(bool unsupported) { scripted_unsupported = unsupported; }
