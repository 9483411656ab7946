#pragma once

#include <string>
#include <vector>

#include "platform/Status.h"

// The full path of the first of these programs found on PATH; empty when
// none is installed.
std::string FindProgram(const std::vector<std::string>& names);

// For a program this one starts, called in the started process between fork
// and exec: the system ends it (SIGKILL: Fuse showing a notice does not
// heed SIGTERM) when its starter, `starterPid`, ends, however it ends (a
// crash or SIGKILL included). A starter already gone by then ends it at once.
void EndWithStarter(int starterPid);

// This process's id, for EndWithStarter.
int OwnProcessId();

// Removes a file if it is there; a file that is not there is no failure.
void RemoveFileQuietly(const std::string& fileName);

// A file name in the system's folder for temporary files.
std::string TempFilePath(const std::string& name);
