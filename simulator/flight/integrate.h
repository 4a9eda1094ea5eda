// Integration of motion, closing every sub-step: rates and velocities from the accelerations,
// then attitude, position and everything derived from them (air data, path angles, alpha, beta).
#pragma once

// Body rates, Euler rates and world velocities from the accelerations left by the force build-up.
void integ_v();
// Attitude, position, air data, latitude and longitude, path angles, alpha and beta.
void integ_x();
// 1 when the track differs from the heading by more than 90 degrees.
int crs_wrapped();
// Forgets the pitch kept from the last pass (a new aircraft or a new flight).
void reset_integration_memory();
