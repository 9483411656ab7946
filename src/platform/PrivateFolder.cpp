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
bool Private(const std::string& path, std::string& reason) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        reason = "«" + path + "»: " + SystemErrorText(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        reason = "«" + path + "» — ссылка, а не папка";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        reason = "«" + path + "» — не папка";
        return false;
    }
    if (st.st_uid != ::getuid()) {
        reason = "папка «" + path + "» принадлежит другому пользователю";
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        reason = "в папку «" + path + "» могут войти другие пользователи";
        return false;
    }
    return true;
}

// The folder, made private when it is not there yet.
bool MakePrivate(const std::string& path, std::string& reason) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = "не удалось создать папку «" + path + "»: " + SystemErrorText(errno);
        return false;
    }
    return Private(path, reason);
}

}  // namespace

std::string PrivateUserFolder(const std::string& name, std::string& reason) {
    std::string ignored;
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
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return false;
    return peer.uid == ::getuid();
}
