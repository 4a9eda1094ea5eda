// File conventions, value readers, record lines, dialogs, and the shared file formats.
#pragma once
#include "HL_FILE_io.h"
#include "HL_FILE_apt.h"
#include "HL_FILE_acf.h"
#include "HL_FILE_afl.h"
