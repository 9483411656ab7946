#pragma once

#include <cstdint>
#include <string>

#include "platform/Text.h"

// Files through which the programs of one user find each other (the running
// editor's socket), kept where no other user can put or reach anything.

// $XDG_RUNTIME_DIR/`name` when XDG_RUNTIME_DIR is a folder of this user that
// nobody else may enter, else `name`-UID in the temporary folder; the folder
// is made (mode 0700) when it is missing. Empty, with the reason, when the
// folder there is a link, is not a folder, belongs to another user or lets
// others in: nothing of it is then used.
std::string PrivateUserFolder(const std::string& name, Text& reason);

// Whether `path` is a socket (not a link to one) that belongs to this user.
bool IsOwnSocket(const std::string& path);

// Whether the process at the other end of the connected local socket
// `descriptor` runs as this user (the system's word for it, SO_PEERCRED).
bool PeerIsThisUser(std::intptr_t descriptor);
