/*
 * Keeps int, float and text values by key in memory and saves them as one JSON file. The
 * constructor loads the file once. After that the setters and Remove change only the map and raise
 * dirty_, and nothing reaches the disk until Flush rewrites the whole file through a temporary
 * one. A file that cannot be loaded is renamed aside so that the store can start empty; if that
 * rename fails, blocked_ makes each Flush with changes fail, so the old file is not replaced. The
 * public methods take mutex_ themselves, while Fail expects its caller to hold it.
 */
#include "services/device/DeviceStore.h"

#include "common/OwnerOnly.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "common/JsonValue.h"

#include "common/Text.h"
#include "engine/Log.h"
#include "services/store/Store.h"

namespace services {
namespace {

using engine::Log;
using nlohmann::json;

// The three sections of the file, one per kind of value.
constexpr const char* IntegersMember = "integers";
constexpr const char* FloatsMember = "floats";
constexpr const char* TextsMember = "texts";

std::string ErrnoText() { return std::strerror(errno); }

// Writes all of `bytes` to `path` and forces them to the disk before returning.
void WriteDurably(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string() + ": " + ErrnoText());
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take only part of the bytes: if 4096 of 10000 go out, the next round starts
        // at offset 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is taken before close, which may change errno.
            const std::string reason = ErrnoText();
            ::close(fd);
            throw std::runtime_error("cannot write " + path.string() + ": " + reason);
        }
        written += static_cast<std::size_t>(n);
    }
    // This must succeed before the caller renames the file, or a power loss could leave the real
    // name on contents that never reached the disk.
    if (::fsync(fd) != 0) {
        const std::string reason = ErrnoText();
        ::close(fd);
        throw std::runtime_error("cannot write " + path.string() + " to the disk: " + reason);
    }
    if (::close(fd) != 0) throw std::runtime_error("cannot close " + path.string() + ": " + ErrnoText());
}

// After a rename the folder's entry must reach the disk too; a folder that cannot be synced
// (some file systems refuse) still holds the new file, so this is best effort.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// file_ is built from folder_ because the parameter has already been moved from, so folder_ must
// stay declared before file_ in the class.
DeviceStore::DeviceStore(std::filesystem::path folder) : folder_(std::move(folder)), file_(folder_ / FileName) {
    Read();
}

void DeviceStore::Read() {
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    // No file is the normal first run, not a problem. This is tested before ec, since a missing
    // file may be reported through ec as well.
    if (status.type() == std::filesystem::file_type::not_found) return;
    std::string reason;
    try {
        if (ec) throw std::runtime_error(ec.message());
        if (!std::filesystem::is_regular_file(status)) throw std::runtime_error("it is not a file");
        common::MakeOwnerOnly(file_);
        std::ifstream in(file_, std::ios::binary);
        if (!in) throw std::runtime_error("it cannot be opened");
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (in.bad()) throw std::runtime_error("it cannot be read");
        const json document = json::parse(bytes); // refuses text that is not UTF-8
        if (!document.is_object()) throw std::runtime_error("it is not a JSON object");
        // Values gather in a local map and reach values_ only once all three sections pass, so a
        // fault in the last one does not leave the store half loaded.
        std::map<std::string, Value> values;
        const auto section = [&](const char* name, auto&& take) {
            if (!document.contains(name)) return;
            const json& members = document[name];
            if (!members.is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
            for (const auto& [key, value] : members.items()) {
                // The map holds one value per key whatever its type, so the same key under two
                // sections has no single answer and the whole file is refused.
                if (values.contains(key))
                    throw std::runtime_error("the key \"" + key + "\" is in more than one section");
                values.emplace(key, take(key, value));
            }
        };
        section(IntegersMember, [](const std::string& key, const json& v) -> Value {
            bool inRange = false;
            // Unsigned numbers are compared as unsigned first: 18446744073709551615 read as a long
            // long would turn into -1 and pass the range check below.
            if (v.is_number_unsigned()) inRange = v.get<unsigned long long>() <= std::numeric_limits<int>::max();
            else if (v.is_number_integer())
                inRange = v.get<long long>() >= std::numeric_limits<int>::min() &&
                          v.get<long long>() <= std::numeric_limits<int>::max();
            if (!inRange) throw std::runtime_error("the integer \"" + key + "\" is not a whole number within range");
            return v.get<int>();
        });
        // The section decides the type, not the spelling: a plain 3 here loads as the float 3. The
        // range is checked after narrowing, as 1e39 is finite as a double but not as a float.
        section(FloatsMember, [](const std::string& key, const json& v) -> Value {
            if (!v.is_number()) throw std::runtime_error("the float \"" + key + "\" is not a number");
            const double d = v.get<double>();
            if (!std::isfinite(static_cast<float>(d)))
                throw std::runtime_error("the float \"" + key + "\" is out of range");
            return static_cast<float>(d);
        });
        section(TextsMember, [](const std::string& key, const json& v) -> Value {
            if (!v.is_string()) throw std::runtime_error("the text \"" + key + "\" is not a text");
            return v.get<std::string>();
        });
        values_ = std::move(values);
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    }
    SetAside(reason);
}

void DeviceStore::SetAside(const std::string& reason) {
    std::error_code ec;
    // Takes the first free number, so earlier files set aside are kept: with 1 and 2 present, this
    // one gets 3. symlink_status does not follow links, so a dangling link also counts as taken.
    // One failed rename ends the search.
    for (int n = 1; n < 1000; ++n) {
        auto aside = file_;
        aside += SetAsideSuffix + std::to_string(n);
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        std::filesystem::rename(file_, aside, ec);
        if (!ec) {
            problem_ = "The device store " + file_.string() + " cannot be read (" + reason + "); it was set aside as " +
                       aside.string() + " and the store starts empty";
            Log::Error(problem_);
            return;
        }
        break;
    }
    // ec outlives the loop to give the rename's reason here; it is empty when all 999 names were
    // taken.
    blocked_ = "the unreadable " + file_.string() + " could not be set aside" + (ec ? " (" + ec.message() + ")" : "") +
               ", and writing would replace it";
    problem_ = "The device store " + file_.string() + " cannot be read (" + reason + "); " + blocked_ +
               ", so nothing is kept on the device in this run";
    Log::Error(problem_);
}

std::string DeviceStore::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

// A key held under another type reads as nothing, without conversion, so Contains can be true
// while this returns nullopt. Float and Text work the same way.
std::optional<int> DeviceStore::Integer(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<int>(found->second)) return std::nullopt;
    return std::get<int>(found->second);
}

std::optional<float> DeviceStore::Float(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<float>(found->second)) return std::nullopt;
    return std::get<float>(found->second);
}

std::optional<std::string> DeviceStore::Text(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) return std::nullopt;
    return std::get<std::string>(found->second);
}

bool DeviceStore::Contains(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

std::vector<std::string> DeviceStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

bool DeviceStore::SetInteger(const std::string& key, int value) { return Set(key, value); }

bool DeviceStore::SetFloat(const std::string& key, float value) {
    // JSON has no form for infinity or NaN; such a value would be saved as something the float
    // section refuses, and the next load would set the whole file aside.
    if (!std::isfinite(value)) {
        Log::Warning("Device store: the float for \"" + key + "\" is not a finite number; it is not kept");
        return false;
    }
    return Set(key, value);
}

bool DeviceStore::SetText(const std::string& key, const std::string& value) {
    // Flush dumps all values as one document and the dump throws on invalid UTF-8, so one bad text
    // would stop everything from being saved. Set checks keys for the same reason.
    if (!common::IsUtf8(value)) {
        Log::Warning("Device store: the text for a key is not UTF-8; it is not kept");
        return false;
    }
    return Set(key, value);
}

bool DeviceStore::Set(const std::string& key, Value value) {
    if (!common::IsUtf8(key)) {
        Log::Warning("Device store: a key that is not UTF-8 is not kept");
        return false;
    }
    std::lock_guard lock(mutex_);
    auto [at, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // An equal value leaves dirty_ alone, which spares a rewrite. The type counts too: the
        // float 1 over the integer 1 is a change and replaces it.
        if (at->second == value) return true;
        at->second = std::move(value);
    }
    dirty_ = true;
    return true;
}

bool DeviceStore::Remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (values_.erase(key) == 0) return false;
    dirty_ = true;
    return true;
}

// Returns false in every case so that Flush can record the reason and leave in one statement.
// dirty_ stays raised, so a later Flush tries again.
bool DeviceStore::Fail(const std::string& reason) {
    lastError_ = "The device store " + file_.string() + " was not written: " + reason;
    Log::Error(lastError_);
    return false;
}

bool DeviceStore::Flush() {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    if (!blocked_.empty()) return Fail(blocked_);

    common::Json document = common::Json::object();
    document[IntegersMember] = common::Json::object();
    document[FloatsMember] = common::Json::object();
    document[TextsMember] = common::Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) document[IntegersMember][key] = *i;
        else if (const float* f = std::get_if<float>(&value)) document[FloatsMember][key] = *f;
        else document[TextsMember][key] = std::get<std::string>(value);
    }
    const std::string bytes = document.dump(2) + "\n";

    std::error_code ec = CreateOwnerOnlyFolder(folder_);
    if (ec) return Fail("the folder " + folder_.string() + " cannot be made: " + ec.message());
    // The temporary file sits in the same folder because rename replaces a file in one step only
    // within one file system.
    auto temp = file_;
    temp += ".tmp";
    try {
        WriteDurably(temp, bytes);
    } catch (const std::exception& e) {
        std::filesystem::remove(temp, ec); // best effort: the real file was not touched
        return Fail(e.what());
    }
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        const std::string reason = ErrnoText();
        std::filesystem::remove(temp, ec);
        return Fail("cannot replace it: " + reason);
    }
    SyncFolder(folder_);
    // Cleared only once the new file is in place; the lock is held throughout, so no change can
    // slip in between the dump and this line.
    dirty_ = false;
    lastError_.clear();
    return true;
}

std::string DeviceStore::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

bool DeviceStore::HasUnflushedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

} // namespace services
