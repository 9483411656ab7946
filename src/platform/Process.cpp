#include "platform/Process.h"

#include <paths.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A regular file (through links) that this user may run.
bool Executable(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The folders to look in: PATH, or the system's default search path when PATH
// is not set at all. Empty entries are skipped, not taken for the current
// folder.
std::vector<std::string> SearchFolders() {
    const char* env = std::getenv("PATH");
    const std::string path = env ? env : _PATH_DEFPATH;
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) folders.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

// `name` in `folder`, absolute and without "." and ".." steps or doubled
// slashes; a relative folder is taken from the current one.
std::string FoundIn(const fs::path& folder, const std::string& name) {
    fs::path candidate = folder / name;
    if (candidate.is_relative()) {
        std::error_code error;
        const fs::path current = fs::current_path(error);
        if (error) return {};
        candidate = current / candidate;
    }
    candidate = candidate.lexically_normal();
    return Executable(candidate) ? candidate.string() : std::string();
}

}  // namespace

std::string FindProgram(const std::vector<std::string>& names) {
    const std::vector<std::string> folders = SearchFolders();
    for (const std::string& name : names) {
        if (name.empty()) continue;
        // A full path is the program itself, when it can be run.
        if (name.front() == '/') {
            if (std::string found = FoundIn("/", name); !found.empty()) return found;
            continue;
        }
        for (const std::string& folder : folders)
            if (std::string found = FoundIn(folder, name); !found.empty()) return found;
    }
    return {};
}

void EndWithStarter(int starterPid) {
    // Only async-signal-safe calls: this runs between fork and exec.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != pid_t(starterPid)) ::_exit(127);
}

int OwnProcessId() { return int(::getpid()); }

void RemoveFileQuietly(const std::string& fileName) {
    std::error_code error;
    fs::remove(fs::path(fileName), error);
}

std::string TempFilePath(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    // TMPDIR when it names a folder that is there, else /tmp (a temporary file
    // is never put in the current folder); as the system names it: absolute,
    // cleaned, links resolved.
    std::string folder = "/tmp";
    for (const char* candidate : {static_cast<const char*>(std::getenv("TMPDIR")), "/tmp"}) {
        if (!candidate || !*candidate) continue;
        const fs::path clean = fs::path(candidate).lexically_normal();
        struct stat st {};
        if (::stat(clean.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        std::error_code error;
        const fs::path real = fs::canonical(clean, error);
        folder = error ? clean.string() : real.string();
        break;
    }
    return folder == "/" ? folder + name : folder + "/" + name;
}
