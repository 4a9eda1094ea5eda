// The global records that every program of the suite shares.
#pragma once
#include "HL_TYPES_mnw.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_pln.h"
