// The flight controls read each frame before the simulation step.
#pragma once

// The thrust lines' sines and cosines from each engine's vertical and side cant (degrees), refreshed
// every frame since thrust vectoring moves the vertical cant in flight.
void refresh_engine_cant();
