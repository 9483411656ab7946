#pragma once

#include <string>
#include <vector>

#include "platform/Status.h"

// The full path of the first of these programs found on PATH; empty when
// none is installed.
std::string FindProgram(const std::vector<std::string>& names);

// A file name in the system's folder for temporary files.
std::string TempFilePath(const std::string& name);
