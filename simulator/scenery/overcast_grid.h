// The overcast deck's relief: the weather sectors fill it and move it with the region; the
// cloud-deck drawing shows it.
#pragma once
#include "weather_sectors.h"
