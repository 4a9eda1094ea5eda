// The settings windows as the simulator's start-up leaves them for a test: declared, and each
// window's closing applying what it set.
#pragma once

#include "HL_MNW.h"
#include "initgen.h"
#include "test_support.h"
#include "windows.h"

struct simulator_windows {
  void open() {
    declare_settings_windows();
    saved_after_zap = hooks.after_zap;
    hooks.after_zap = process_zap;
  }
  // Closes every window, each applying what it set, then puts the closing hook back as it was.
  void close_all() {
    for (int index = 1; index < SIM_WINDOWS; index++) MACIBM_killwind(index);
    drain_messages();
    hooks.after_zap = saved_after_zap;
  }

  void (*saved_after_zap)(int) = nullptr;
};
