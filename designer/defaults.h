// New-aircraft defaults: the designer's airplane or helicopter making mode and a new design.
#pragma once

// Puts the designer into airplane (0) or helicopter (1) making and gives `pln` the state of a new
// design named name_arg at path_arg (the record's own C_file and C_path may be passed): rebuilds
// the Standard and Expert menus for the type, enables the one mode switch that applies, closes the
// design windows and marks the design unchanged and unnamed.
void set_up_for_type(int is_heli, const char* name_arg, const char* path_arg);

// The record part of it: clears `pln` and sets a new design's values, a fresh random tail number
// among them. No menus, windows or design-state flags.
void reset_plane_record(int is_heli, const char* name_arg, const char* path_arg);

// The default files a new design names.
inline constexpr const char* DEFAULT_PROP_AIRFOIL = "Clark-Y (good propeller).afl";
inline constexpr const char* DEFAULT_WING_AIRFOIL = "NACA 2412 (popular).afl";
inline constexpr const char* DEFAULT_STAB_AIRFOIL = "NACA 0009 (symmetrical).afl";
inline constexpr const char* DEFAULT_FLAP_FILE = "plain flap.flp";
inline constexpr const char* UNTITLED_PLANE = "Untitled.acf";

// The shell's design-state flags, `msc.planemod` (changes not saved) and `msc.planenamed` (a file
// name was chosen in a dialog).
int design_named();
void set_design_state(int changed, int named);
void set_design_named(int named);

