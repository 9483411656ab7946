#pragma once

#include <string>

// Whether two names lead to one file: the same spelling, another spelling of
// it, a hard link or a link to it (same device and inode). A name with no
// file behind it yet stands for the file a write to it would create: its
// links are followed, a link that points nowhere yet to the name it points
// to, and that name's folder is taken as the system resolves it.
bool SameFile(const std::string& a, const std::string& b);
