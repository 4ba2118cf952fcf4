#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/Service.h"
#include "player/cloud/DBProcessor.h"
#include "services/database/Database.h"
#include "support/ScriptedDatabase.h"

// A database that hands every call to another one and keeps what was written (path and raw JSON),
// so tests see each save (updates apart). It can also refuse to go online, as a server that stays away does.
class RecordingDatabase final : public services::Database {
public:
    struct Write {
        std::string path;
        std::string json;
    };

    explicit RecordingDatabase(std::shared_ptr<services::Database> inner) : inner_(std::move(inner)) {}

    engine::Task<services::Snapshot> Read(std::string_view path) override { return inner_->Read(path); }
    engine::Task<void> WriteJson(std::string_view path, std::string_view json) override {
        std::function<void(const std::string&, const std::string&)> observer;
        {
            std::lock_guard lock(mutex_);
            writes_.push_back({std::string(path), std::string(json)});
            observer = onWrite;
        }
        if (observer) observer(std::string(path), std::string(json));
        return inner_->WriteJson(path, json);
    }
    engine::Task<void> Remove(std::string_view path) override { return inner_->Remove(path); }
    engine::Task<void> Update(std::string_view path, const services::Json& children) override {
        {
            std::lock_guard lock(mutex_);
            updates_.push_back({std::string(path), children.dump()});
        }
        return inner_->Update(path, children);
    }
    engine::Task<bool> UpdateIf(std::string_view path, services::UpdateDecision decide) override {
        return inner_->UpdateIf(path, std::move(decide));
    }
    services::ListenerId Listen(std::string_view path, services::ValueCallback callback,
                                engine::Executor* executor = nullptr) override {
        return inner_->Listen(path, std::move(callback), executor);
    }
    void Unlisten(services::ListenerId id) override { inner_->Unlisten(id); }
    void GoOffline() override {
        ++offlineCalls;
        inner_->GoOffline();
    }
    void GoOnline() override {
        ++onlineCalls;
        if (!refuseOnline) inner_->GoOnline();
    }
    bool IsOnline() const override { return inner_->IsOnline(); }
    void SetPersistenceEnabled(bool enabled) override { inner_->SetPersistenceEnabled(enabled); }

    std::vector<Write> Writes() const {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    // Raw JSON of the writes made exactly at path, in order.
    std::vector<std::string> WritesAt(const std::string& path) const {
        std::vector<std::string> found;
        for (const auto& w : Writes())
            if (w.path == path) found.push_back(w.json);
        return found;
    }
    // Raw JSON of the children of the updates made exactly at path, in order.
    std::vector<std::string> UpdatesAt(const std::string& path) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> found;
        for (const auto& u : updates_)
            if (u.path == path) found.push_back(u.json);
        return found;
    }
    void ClearWrites() {
        std::lock_guard lock(mutex_);
        writes_.clear();
        updates_.clear();
    }

    std::function<void(const std::string& path, const std::string& json)> onWrite;
    bool refuseOnline = false;
    int onlineCalls = 0;
    int offlineCalls = 0;

private:
    std::shared_ptr<services::Database> inner_;
    mutable std::mutex mutex_;
    std::vector<Write> writes_;
    std::vector<Write> updates_;
};

// Puts a database in the service slot (a scripted one unless given) behind a recorder and, unless
// the id is empty, makes `userId` the cloud service's user. Needs a current host. The slots and the
// service's state are put back by ResetGlobals.
struct TestCloud {
    explicit TestCloud(const std::string& userId = "u1", std::shared_ptr<services::Database> inner = nullptr) {
        if (!inner) {
            scripted = std::make_shared<services::ScriptedDatabase>();
            inner = scripted;
        }
        db = std::make_shared<RecordingDatabase>(inner);
        Service<services::Database>::Set(db);
        if (!userId.empty()) DBProcessor::SetUserID(userId);
    }

    std::shared_ptr<services::ScriptedDatabase> scripted; // null when another database was given
    std::shared_ptr<RecordingDatabase> db;
};
