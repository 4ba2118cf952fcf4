#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace services {

// The few values a game keeps on the device rather than in the player's cloud record: the menu
// music switch, the chosen language, the story last played, integers a story carries between
// episodes. Integers, floats and texts by key, held in memory and kept in one file of the data
// folder.
//
// A key holds one value of one kind; setting another kind under it replaces it, and asking for a
// kind it does not hold gives nothing. Keys and texts are data: they only ever become members of
// the one JSON file, never a file name.
//
// Flush writes the whole file beside the old one and renames it into place, so the file on disk is
// always either the previous one or the new one, never half of either. A file that cannot be read
// at start (not JSON, a member of the wrong kind) is reported, renamed aside so nothing is lost, and
// the store starts empty.
class DeviceStore {
public:
    static constexpr const char* FileName = "device-store.json";
    // A file set aside is renamed to FileName + this + a number ("device-store.json.unreadable-1").
    static constexpr const char* SetAsideSuffix = ".unreadable-";

    // Reads `folder`/device-store.json; a missing folder or file is an empty store (the folder is
    // made on the first flush). Never throws for a bad file: see Problem().
    explicit DeviceStore(std::filesystem::path folder);
    DeviceStore(const DeviceStore&) = delete; // owns the file
    DeviceStore& operator=(const DeviceStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    // Why the file could not be used when the store was opened (and where it was set aside); empty
    // when it was read or did not exist.
    std::string Problem() const;

    std::optional<int> Integer(const std::string& key) const;
    std::optional<float> Float(const std::string& key) const;
    std::optional<std::string> Text(const std::string& key) const;
    bool Contains(const std::string& key) const;
    std::vector<std::string> Keys() const;

    // False, changing nothing, for a key or text that is not UTF-8 or a float that is not finite
    // (neither could be written to the file); the reason is logged.
    bool SetInteger(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetText(const std::string& key, const std::string& value);
    // False when the key held nothing.
    bool Remove(const std::string& key);

    // Writes every value to the file when something changed since the last flush. False when the
    // file could not be written: the reason is logged and kept in LastError(), the values stay in
    // memory and the next flush tries again; the file keeps what it held.
    bool Flush();
    std::string LastError() const;
    bool HasUnflushedChanges() const;

private:
    using Value = std::variant<int, float, std::string>;

    void Read();
    void SetAside(const std::string& reason);
    bool Set(const std::string& key, Value value);
    bool Fail(const std::string& reason);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    std::string problem_;
    std::string lastError_;
    // The unreadable file could not be moved aside: writing would destroy it, so flushes refuse.
    std::string blocked_;
    bool dirty_ = false;
};

} // namespace services
