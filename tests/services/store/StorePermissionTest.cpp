#include "services/store/Store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace {

// What opening the store in `folder` says, as a user who may read it but not write it: root (as CI
// runs) bypasses file modes, so the attempt runs in a child that gives its root away first.
std::string OpenAsOtherUser(const std::filesystem::path& folder) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string said = "opened";
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) said = "cannot drop root";
        else try {
                services::Store store(folder);
            } catch (const services::StoreError& e) {
                said = e.what();
            }
        (void)!::write(pipe[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string said;
    std::array<char, 512> buffer;
    for (ssize_t n; (n = ::read(pipe[0], buffer.data(), buffer.size())) > 0;) said.append(buffer.data(), n);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

TEST(StorePermissionTest, AStoreThisUserMayNotWriteIsReportedAsAPermissionProblem) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    { services::Store store(data); } // made by its owner, with its file
    ::chmod(folder.Path().c_str(), 0755);
    ::chmod(data.c_str(), 0755);
    ::chmod((data / services::Store::FileName).c_str(), 0644);

    const std::string said = OpenAsOtherUser(data);
    EXPECT_EQ(said, "Cannot write " + data.string() + ": Permission denied") << said;
    EXPECT_EQ(said.find("disk I/O error"), std::string::npos) << said;
}

} // namespace
