/*
 * Chooses a private folder for one user's files and checks who owns a socket or runs its peer. A
 * candidate is created if absent and then examined either way, so a folder that already existed
 * must pass the same tests as a new one.
 */
#include "platform/PrivateFolder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/Process.h"
#include "platform/SystemError.h"

namespace {

// A real folder (not a link) of this user that only this user may enter.
bool Private(const std::string& path, Text& reason) {
    struct stat st {};
    // lstat describes a link itself; stat would describe its target, and the link test below could
    // never fire.
    if (::lstat(path.c_str(), &st) != 0) {
        reason = Joined("«%1»: %2", path, SystemErrorReason(errno));
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        reason = Text(VT_TEXT("PrivateFolder", "«%1» — ссылка, а не папка"), path);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        reason = Text(VT_TEXT("PrivateFolder", "«%1» — не папка"), path);
        return false;
    }
    if (st.st_uid != ::getuid()) {
        reason = Text(VT_TEXT("PrivateFolder", "папка «%1» принадлежит другому пользователю"), path);
        return false;
    }
    // The mask covers the group and other bits: 0700 leaves 0 and passes, 0750 leaves 050 and is
    // refused.
    if ((st.st_mode & 077) != 0) {
        reason = Text(VT_TEXT("PrivateFolder", "в папку «%1» могут войти другие пользователи"), path);
        return false;
    }
    return true;
}

// The folder, made private when it is not there yet.
bool MakePrivate(const std::string& path, Text& reason) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = Text(VT_TEXT("PrivateFolder", "не удалось создать папку «%1»: %2"), path, SystemErrorReason(errno));
        return false;
    }
    return Private(path, reason);
}

}  // namespace

std::string PrivateUserFolder(const std::string& name, Text& reason) {
    Text ignored;
    // Failure here only moves the choice to the temporary folder, so its reason is dropped. Once
    // this folder passes, a failure inside it is final.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/' && Private(runtime, ignored)) {
        const std::string folder = std::string(runtime) + "/" + name;
        return MakePrivate(folder, reason) ? folder : std::string();
    }
    const std::string folder = TempFilePath(name + "-" + std::to_string(::getuid()));
    return MakePrivate(folder, reason) ? folder : std::string();
}

bool IsOwnSocket(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

bool PeerIsThisUser(std::intptr_t descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    // A shorter answer could leave the zeroed uid in place, which would read as root.
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return false;
    return peer.uid == ::getuid();
}
