// The local airport: runways with their marks and light slots, the sequenced flashers, halls and
// the control tower of the shell's start airport.
#pragma once

// Builds the local airport of msc.start_apt.
void setnewlocale();
// Runway r: midpoint at local east x, north y, elevation z (m); length l, width w (m).
void setuprunway(float x, float y, float z, float l, float w, int hdng, int r, int litecode);
// 1 within 25 m of any local runway's strip from its left edge lights to its taxiway's outer edge.
int in_runway123(float x, float y);
