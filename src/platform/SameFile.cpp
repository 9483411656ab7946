#include "platform/SameFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace {

// The longest chain of links followed, as the system's own limit.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

std::string LastOf(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The full name a write to `name` would create, where nothing is there yet.
// Empty when it cannot be said (a folder on the way is missing, a loop).
std::string NameToCreate(std::string name) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string target(std::size_t(PATH_MAX), '\0');
        const ssize_t got = ::readlink(name.c_str(), target.data(), target.size());
        if (got <= 0 || std::size_t(got) >= target.size()) return {};
        target.resize(std::size_t(got));
        name = target.front() == '/' ? target : FolderOf(name) + "/" + target;
    }
    const std::string last = LastOf(name);
    if (last.empty() || last == "." || last == "..") return {};
    // A folder not there yet (a build makes its output folders) counts by
    // the part that is there, resolved, and the rest as spelt.
    std::error_code e;
    const std::filesystem::path folder = std::filesystem::absolute(FolderOf(name), e);
    if (e) return {};
    const std::string full = std::filesystem::weakly_canonical(folder, e).lexically_normal().string();
    if (e || full.empty()) return {};
    return (full.ends_with('/') ? full : full + "/") + last;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa {}, sb {};
    const bool aThere = ::stat(a.c_str(), &sa) == 0, bThere = ::stat(b.c_str(), &sb) == 0;
    if (aThere && bThere) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (aThere != bThere) return false;
    const std::string fullA = NameToCreate(a), fullB = NameToCreate(b);
    return !fullA.empty() && fullA == fullB;
}
