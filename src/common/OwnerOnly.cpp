/*
 * Narrows a path's permissions to its owner's, so mode 0644 becomes 0600 while 0700 is left alone.
 */
#include "common/OwnerOnly.h"

#include <sys/stat.h>

namespace common {

void MakeOwnerOnly(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) ::chmod(path.c_str(), info.st_mode & 0700);
}

} // namespace common
