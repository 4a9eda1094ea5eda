// Aviotra's entry, start-up and main loop.
#include "flight_path.h"
#include "frame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "atc.h"
#include "aut.h"
#include "controls.h"
#include "controller.h"
#include "country_data.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "foil.h"
#include "fpl.h"
#include "data_output.h"
#include "grf.h"
#include "initgen.h"
#include "joystick.h"
#include "panel_calls.h"
#include "derived_panel.h"
#include "load_plane.h"
#include "start_states.h"
#include "msc.h"
#include "panel.h"
#include "plat_msg.h"
#include "plat_sys.h"
#include "plat_video.h"
#include "settings_windows.h"
#include "pacing.h"
#include "pnl.h"
#include "prefs.h"
#include "pth.h"
#include "rdo.h"
#include "scene.h"
#include "scene_palette.h"
#include "records.h"
#include "region.h"
#include "scn.h"
#include "shell.h"
#include "shp.h"
#include "sky.h"
#include "sound.h"
#include "usr.h"
#include "wth.h"

// Opens the program, runs the start-up sequence and then repeats main_loop_pass. Each pass either
// dispatches one queued message or does a frame's work; a pause or an open window stops the flight
// but not the pacing. Every tenth flown frame compares real with simulated time and adjusts
// msc.dt, from which frames_per_tenth_for works out how often the slower work runs. loop_state
// carries counters and clock readings between passes, so start_up sets its timing before the first
// pass.
loopstatestruct loop_state;
uint32_t (*frame_clock_ms)() = plat_ticks_ms;

namespace {

// A closed settings window applies its settings; then the sound loops go on.
void apply_window_then_sound(int index) {
  process_zap(index);
  play_engine_and_windrain();
}

void release_stick_and_sound() {
  close_stick();
  dispose_sound();
}

template <typename T>
void zero(T& record) {
  std::memset(&record, 0, sizeof record);
}

}  // namespace

int WinMain(int hinst, int hprevinst, const char* cmdline, int show) {
  active_inst = hinst;
  active_windstyle = show;
  if (hprevinst) return 0;
  if (!open_program()) return 0;
  simulate();
}

bool open_program() {
  zero_sim_records();
  zero(mnw);
  hooks.exit_after_box = exit_prefs_and_logbook;
  hooks.exit_close_streams = close_output_files;
  hooks.change_colors_for_time = sim_change_colors_for_time;
  install_sound_hooks();
  hooks.after_zap = apply_window_then_sound;
  hooks.exit_before_restore = release_stick_and_sound;
  // Closing the main window or the desktop's quit request is the Exit command.
  plat_set_exit_command(206);
  return MACIBM_init("Aviotra", 800, 580, 6) != 0;
}

void simulate() {
  start_up();
  for (;;) main_loop_pass();
}

void start_up() {
  MACIBM_initgworld(0, 800, 568);
  initgen();
  init_country_data();
  initprefs();
  load_region();
  load_plane();
  set_fltvars(10);
  if (usr.view_code == 0) usr.view_code = 601;  // looking forward until a view is chosen
  // Set before the repaint request because the paint handler shows the splash in window 0 for as
  // long as this flag is 0; it also turns show_init into a no-op.
  msc.startup_done = 1;
  MACIBM_invalwind(0);  // the panel paints once start-up is done
  play_engine_and_windrain();
  if (MACIBM_initjoy())
    MACIBM_alert("Center the trim on your joystick.", "Get your feet off the rudder pedals if you have them.", "",
                 "Push the 'OK' button below, and don't touch your joystick or pedals for a few seconds.", 0);
  cal_stick();
  pace_start();
  // A step saved after a slow flight starts at the frame length: the loop's check grows it again
  // when the frames are really that slow.
  if (msc.dt > pace_period_s()) msc.dt = pace_period_s();
  msc.frames_per_tenth = frames_per_tenth_for(msc.dt);
  loop_state.start = frame_clock_ms();
  loop_state.frames_timed = 0;
}

void show_init() {
  if (msc.startup_done) return;
  loop_state.progress_steps++;
  MACIBM_startwind(0, 0);
  // Each step fills the next strip 5 lower, from 64 at step 1 to 274 at step 43; further steps
  // fill that last strip again.
  MACIBM_fillrect(12, 59 + 5 * intmin2(loop_state.progress_steps, 43), 541, 3, 5, 0);
  plat_present();
}

// A step of 0.02 s gives 5 and 0.07 s gives 1, while 0.001 s would give 100 and is held at 99. The
// negated test also sends a NaN step to 1, so the result can be used as a divisor.
int frames_per_tenth_for(float dt) {
  if (!(dt > 0)) return 1;
  return intlim(round(0.1f / dt), 1, 99);
}

int main_loop_pass() {
  plat_msg msg;
  if (plat_peek_message(&msg, true)) {
    plat_dispatch_message(&msg);
    return 0;
  }

  if (mnw.up[23]) grfdrag();
  if (mnw.up[15]) drawnull();
  if (mnw.up[PATH_WINDOW]) play_movie();
  if (msc.mousedown)
    msc.hold_time = static_cast<float>(frame_clock_ms() - loop_state.mouse_down_time) / 1000.0f;
  else
    loop_state.mouse_down_time = frame_clock_ms();
  repeat_held_click();

  if (!winsup() && !usr.panel_hidden) updatepanel();
  if (!winsup() && usr.panel_hidden) pnl.redraw_all = 0;
  if (!winsup()) start_looking();
  if (msc.paused || winsup()) {
    pace_frame();
    return 1;
  }

  msc.frame_ctr++;
  // Counting 0..29999 keeps every tenth frame exactly ten frames after the last one.
  if (msc.frame_ctr >= 30000) msc.frame_ctr = 0;
  loop_state.frames_timed++;

  control();
  deg2integ();
  if (usr.graf_on) grfload();

  if (msc.frame_ctr % 10 == 0) time_step_check(pace_check_clock());
  if (msc.mousedown) enginecondrag(msc.mx, msc.my);
  if (msc.frames_per_tenth < 1) msc.frames_per_tenth = 1;
  if (msc.frame_ctr % msc.frames_per_tenth == 0) tenth_second_work();
  pace_frame();
  return 1;
}

// The subtraction is unsigned, so the interval stays right when the millisecond clock wraps past
// zero. When skip_timing is set the interval is thrown away, which keeps time spent painting or in
// a message box out of the ratio.
void time_step_check(uint32_t now_ms) {
  const uint32_t elapsed = now_ms - loop_state.start;
  if (msc.skip_timing) {
    msc.skip_timing = 0;
    loop_state.start = now_ms;
    loop_state.frames_timed = 0;
    return;
  }
  // Frames faster than the clock can tell: measure over more of them.
  if (elapsed == 0) return;
  const int frames = intmax2(loop_state.frames_timed, 1);
  loop_state.start = now_ms;
  loop_state.frames_timed = 0;
  adapt_time_step(static_cast<float>(elapsed) / 1000.0f, frames);
}

void adapt_time_step(float realsecs, int frames) {
  if (!(msc.dt >= DT_MIN)) msc.dt = DT_MIN;
  // Above 1 the simulation lags. With dt 0.02, ten frames that took 0.4 s give a ratio of 2 and dt
  // grows to about 0.028; in 0.1 s they give 0.5 and dt shrinks to about 0.0174.
  msc.time_ratio = fltlim(realsecs / (static_cast<float>(frames) * msc.dt), 0.2f, 5.0f);
  // Shrink gently while ahead of real time, grow faster while lagging.
  const double exponent = msc.time_ratio < 1 ? 0.2 : 0.5;
  msc.dt = static_cast<float>(msc.dt * std::pow(static_cast<double>(msc.time_ratio), exponent));
  msc.too_slow = msc.dt > DT_MAX ? 1 : 0;
  if (msc.too_slow) msc.dt = DT_MAX;
  if (msc.dt < DT_MIN) msc.dt = DT_MIN;

  if (wth.cloud_type != 0 && !scn.belowbases) return;
  if (!msc.too_slow) {
    loop_state.slowcounter = 0;
    return;
  }
  loop_state.slowcounter++;
  if (loop_state.slowcounter <= 10) return;
  // Reached from the eleventh slow check in a row. The two limits leave a gap so the value does
  // not swing: just above 3.2 (times con.nmtomtrs) one cut lands near 3.04, which the second test
  // leaves alone.
  if (wth.visibility > 3.2f * con.nmtomtrs) wth.visibility *= 0.95f;
  if (wth.visibility < 3.0f * con.nmtomtrs) wth.visibility /= 0.95f;
  if (!loop_state.warned && msc.warn_slow) {
    loop_state.warned = 1;
    MACIBM_alert("Warning: The simulator is running too slow for smooth animation and accurate flight dynamics.",
                 "The simulator will maintain smooth animation by changing the visibility somewhat, allowing a "
                 "higher frame rate for smoother animation.",
                 "Remember, it is possible to set the visibility too high for almost ANY CPU... this insures that "
                 "you can ask for all the visibility that YOUR CPU can handle!",
                 "To avoid this warning again, reduce the visibility, or go to the 'Warnings' item in the "
                 "'Settings' menu.",
                 0);
    // The next measurement would span the box.
    msc.skip_timing = 1;
  }
}

// Runs once every frames_per_tenth frames, so ten calls make about a second of simulated time; the
// plan, the controller and the frame count itself are refreshed at that slower rate.
void tenth_second_work() {
  msc.tenth_ctr++;
  if (msc.tenth_ctr >= 10) {
    msc.tenth_ctr = 0;
    msc.frames_per_tenth = frames_per_tenth_for(msc.dt);
    if (fpl.filed && fpl.opened) handle_plan(0);
    if (atc.vectoring) controller_respond(atc.request);
  }
  if (pln.entype) {
    const int row = throttle_lever_row();
    if (row >= 0) enginecondrag(pan_os[3] + 673, row + 7);
    maintain_engine_sound();
  }
  maintain_windrain_sound();
}

int throttle_lever_row() {
  const int row = round(563.0f - 48.0f * usr.thro_con);
  // A thro_con of 0 maps to row 563 and 1 to row 515. The first call only records the row, so the
  // joystick takes over the lever once it has moved.
  if (!loop_state.my_prev_set) {
    loop_state.my_prev = row;
    loop_state.my_prev_set = 1;
    return -1;
  }
  const int dead_band = pln.is_heli ? 0 : 1;
  // Outside helicopters a one-row change is ignored: from 540, 541 is dropped and 542 taken. A
  // change onto either stop passes regardless, otherwise a lever at 516 would not follow a last
  // small move to 515.
  const bool at_stop = row == 515 || row == 563;
  if (std::abs(row - loop_state.my_prev) > dead_band || (row != loop_state.my_prev && at_stop)) {
    loop_state.my_prev = row;
    return row;
  }
  return -1;
}
