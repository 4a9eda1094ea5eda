// The rotating beacon of an airport at its tower point.
#pragma once

// The beacon of airport n (nothing for -1): white and green flashes once per 60 blink steps,
// offset by ten steps per airport index.
void plot_airport_beacon(int n);
