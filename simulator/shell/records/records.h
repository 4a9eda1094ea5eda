// The simulator's global records.
#pragma once

// Clears every record the simulator keeps (its own, the aircraft, its airfoils and the region's
// geography) to zero, as at start-up.
void zero_sim_records();
