#pragma once

#include <string>
#include <vector>

#include "platform/Status.h"

// The full path of the first of these programs found on PATH; empty when
// none is installed.
std::string FindProgram(const std::vector<std::string>& names);

// Starts a program and returns at once: the caller never waits for it.
Status StartProgramDetached(const std::string& program, const std::vector<std::string>& args);

// A file name in the system's folder for temporary files.
std::string TempFilePath(const std::string& name);
