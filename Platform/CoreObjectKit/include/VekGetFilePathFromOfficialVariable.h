#pragma once
// Finding a file through an official path variable: an environment variable
// whose value is a ";"-separated list of directories (such as "VekGraphicPath").
// Path texts may use "\" or "/" as separator; the answers are built with "/".
#include "VekHResult.h"
#include "VekString.h"

// S_OK with the path of the first directory of the list, in list order, that
// holds a regular file named `fileName`; E_FAIL with an empty path when the
// variable is not set, the file name is empty or no directory holds the file.
// Empty entries of the list are skipped.
HRESULT VekGetFilePathFromOfficialVariable(const char* variable, const char* fileName, VekString& path);
