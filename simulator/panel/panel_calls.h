// What the input side calls of the cockpit panel: its click map, its lever drag, the radio steps
// and the indicator redraws.
#pragma once
#include "atc_options.h"
#include "atc_phrases.h"
#include "scene_palette.h"
#include "sound.h"
#include "speech.h"

// The element under (mx, my) of the main window acts: buttons toggle, knobs step, switches flip.
// (-1, -1) with the panel's full-redraw flag set draws every control without changing it.
void panclick(int mx, int my);
// A lever whose column holds mx takes the row my.
void enginecondrag(int mx, int my);
// Lever handle `id` (170..177, per-engine ids + 1000 per engine) to row y; returns its setting 0..1.
float handle(int id, int y);
void plottrim();
void plotbrakes();
// Radio steps: add inc to *in, jump to the other end of the band past either end, then redraw
// radio display `index`.
void NAVinc(int* in, int index, int inc);  // MHz 108..117
void COMinc(int* in, int index, int inc);  // MHz 118..134
void HUNinc(int* in, int index, int inc);  // hundredths 0..95
void ADFinc(int* in, int index, int inc);  // digit 0..9
void XPNinc(int* in, int index, int inc);  // digit 0..7
