// Airfoil and flap files spoilt in their head or their constants line, each with the sentence that
// says why it is not read: the airfoil editor opening the file and the simulator loading an
// aircraft that names it give the same one.
#pragma once

struct cut_foil_file {
  const char* name;  // the file's name in the airfoils or flaps folder
  bool flap;
  const char* text;
  const char* cause;
};

inline constexpr cut_foil_file CUT_FOIL_FILES[] = {
    {"Cut in its constants.afl", false, "I\n363 version\n1234 device type code\nconstants: 0.12 3 -18 15 0 0.1 1.5 1.6\n",
     "It is cut short: the file ends with line 4, after 8 of its 25 constants."},
    {"Word among its constants.afl", false,
     "I\n363 version\n1234 device type code\nconstants: 0.12 3 -18 15 0 x0.1 1.5 1.6\nindex cl cd\n",
     "Line 4 holds \"x0.1\" where the 6th of its 25 constants belongs: that is not a number."},
    {"Cut in its constants.flp", true, "I\n363 version\n2345 device type code\nconstants: 1 2 3 4 5 6 7 8\n",
     "It is cut short: the file ends with line 4, after 8 of its 9 constants."},
};

// Files that are there but do not start as a part, with the reason given for each.
inline constexpr cut_foil_file HEADLESS_FOIL_FILES[] = {
    {"Not a part.afl", false, "X\n363 version\n1234 device type code\n",
     "it is not an airfoil or flap file (its first line is not \"I\")"},
    {"Empty.afl", false, "", "the file is empty"},
    {"No version.flp", true, "I\nthree sixty-three\n", "its second line holds no version number"},
};
