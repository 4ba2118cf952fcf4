#include "services/device/LocalDevice.h"

#include "common/OwnerOnly.h"

#include <sodium.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/Log.h"
#include "services/store/Store.h"

namespace services {

namespace {

// Matches what UniqueId writes: 16 random bytes as 32 hex digits. Upper-case digits pass too. The
// unsigned char parameter matters, since isxdigit is undefined for negative values.
bool IsIdText(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// "de_DE.UTF-8" -> "DE"; the first locale variable that names a country wins.
std::string RegionFromEnvironment() {
    // A variable without a usable country is skipped, not final: LC_ALL="C" with
    // LANG="fr_CA.UTF-8" gives "CA".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        const std::string locale(value);
        const auto underscore = locale.find('_');
        // Two characters must follow the underscore. "en_US" has it at 2 and size 5, so 2 + 3
        // fits; "en_U" has size 4 and is skipped.
        if (underscore == std::string::npos || underscore + 3 > locale.size()) continue;
        std::string region = locale.substr(underscore + 1, 2);
        if (!std::all_of(region.begin(), region.end(), [](unsigned char c) { return std::isalpha(c); })) continue;
        std::transform(region.begin(), region.end(), region.begin(), [](unsigned char c) { return std::toupper(c); });
        return region;
    }
    return "US";
}

// Renames a damaged file to "<name>.damaged-N" beside it. Throws when that fails: a new id written
// over the file would lose the old one for good.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    // Numbers already taken are passed over because a rename would replace the earlier damaged
    // file. A failed rename ends the search at once and leads to the throw.
    for (int n = 1; n < 1000; ++n) {
        auto aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) break;
        return aside;
    }
    throw std::runtime_error("The device id file " + file.string() +
                             " is damaged and cannot be put aside; it is left as it is and no new id is made");
}

} // namespace

// The environment is read here once, so later changes to the locale variables have no effect. The
// model joins system name and machine, as in "Linux x86_64".
LocalDevice::LocalDevice(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder)), region_(RegionFromEnvironment()), version_(STORIES_APP_VERSION) {
    utsname names{};
    model_ = uname(&names) == 0 ? std::string(names.sysname) + " " + names.machine : "unknown";
}

std::string LocalDevice::UniqueId() {
    std::lock_guard lock(mutex_);
    if (!id_.empty()) return id_;
    const auto file = folder_ / IdFileName;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        common::MakeOwnerOnly(file);
        std::ifstream in(file);
        std::string stored;
        if (in >> stored && IsIdText(stored)) return id_ = stored;
        // The progress of the old id stays in the store under it; the file is all that can lead
        // back there, so it is kept aside, never overwritten.
        const auto aside = SetAside(file);
        problem_ = "The device id file " + file.string() + " was damaged; it is kept as " + aside.filename().string() +
                   " and this device now plays under a new id";
        engine::Log::Error(problem_);
    }
    // Made once: written beside and renamed into place, so a crash never leaves half an id.
    if (sodium_init() < 0) throw std::runtime_error("The crypto library cannot start");
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    if (const auto made = CreateOwnerOnlyFolder(folder_))
        throw std::runtime_error("Cannot make the data folder " + folder_.string() + ": " + made.message());
    const auto temp = folder_ / (std::string(IdFileName) + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << hex << '\n';
        if (!out.flush()) throw std::runtime_error("Cannot write the device id to " + file.string());
    }
    std::filesystem::permissions(temp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::rename(temp, file);
    return id_ = hex;
}

std::string LocalDevice::Region() const {
    std::lock_guard lock(mutex_);
    return region_;
}

std::string LocalDevice::Model() const {
    std::lock_guard lock(mutex_);
    return model_;
}

std::string LocalDevice::AppVersion() const {
    std::lock_guard lock(mutex_);
    return version_;
}

// Held in memory only; it returns what SetClipboard last stored, not the system's clipboard.
std::string LocalDevice::Clipboard() const {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void LocalDevice::SetClipboard(const std::string& text) {
    std::lock_guard lock(mutex_);
    clipboard_ = text;
}

void LocalDevice::Vibrate() {
    std::lock_guard lock(mutex_);
    ++vibrations_;
}

bool LocalDevice::IsAllowedUrl(const std::string& url) {
    if (url.empty() || url.size() > 4096) return false;
    // Refuses spaces, control characters and DEL anywhere in the text. Bytes from 0x80 up pass.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.rfind("//", 0) == 0;
    if (scheme == "mailto") return rest.find('@') != std::string::npos;
    return false;
}

// The opener is copied under the lock and called outside it, so it may call back into this object
// without deadlock. True means the address was allowed and recorded, even when no opener is set.
bool LocalDevice::OpenUrl(const std::string& url) {
    std::function<void(const std::string&)> opener;
    {
        std::lock_guard lock(mutex_);
        if (!IsAllowedUrl(url)) return false;
        opened_.push_back(url);
        opener = opener_;
    }
    if (opener) opener(url);
    return true;
}

// Follows the same copy-then-call pattern as OpenUrl. Each call runs the handler again; the flag
// just stays set.
void LocalDevice::Quit() {
    std::function<void()> quit;
    {
        std::lock_guard lock(mutex_);
        quitRequested_ = true;
        quit = quit_;
    }
    if (quit) quit();
}

void LocalDevice::SetRegion(std::string region) {
    std::lock_guard lock(mutex_);
    region_ = std::move(region);
}

void LocalDevice::SetModel(std::string model) {
    std::lock_guard lock(mutex_);
    model_ = std::move(model);
}

void LocalDevice::SetAppVersion(std::string version) {
    std::lock_guard lock(mutex_);
    version_ = std::move(version);
}

// Affects later calls; an OpenUrl that has already taken its copy still runs the old opener.
void LocalDevice::SetUrlOpener(std::function<void(const std::string&)> opener) {
    std::lock_guard lock(mutex_);
    opener_ = std::move(opener);
}

void LocalDevice::SetQuitHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    quit_ = std::move(handler);
}

std::vector<std::string> LocalDevice::OpenedUrls() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

int LocalDevice::Vibrations() const {
    std::lock_guard lock(mutex_);
    return vibrations_;
}

// Stays empty until UniqueId has run and found a damaged file.
std::string LocalDevice::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

bool LocalDevice::QuitRequested() const {
    std::lock_guard lock(mutex_);
    return quitRequested_;
}

} // namespace services
