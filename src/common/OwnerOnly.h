#pragma once
#include <filesystem>

namespace common {

// Takes the group's and others' bits off a file or folder that exists (the owner's stay as they
// are): the data folder's files hold the record, the user id and the keys behind hashed codes, and
// an older build or a copy may have left them readable.
void MakeOwnerOnly(const std::filesystem::path& path);

} // namespace common
