#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Host.h"
#include "support/TestGlobals.h"

// A fresh host per test, with a manual worker so the test decides when background work runs.
class EngineTest : public testing::Test {
protected:
    EngineTest() : workers(std::make_shared<engine::ManualExecutor>()) {
        ResetGlobals();
        host.SetWorkers(workers);
    }
    // Closed before the reset, so what the last hooks change is put back too.
    ~EngineTest() override {
        host.Close();
        ResetGlobals();
    }
    // The host closes while the test's own members are alive, since its components' last hooks
    // may still use them; a fixture's own TearDown calls this one first.
    void TearDown() override { host.Close(); }

    void StepFrames(int frames, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) host.Step(dt);
    }

    engine::Host host;
    std::shared_ptr<engine::ManualExecutor> workers;
};

// A component that writes every hook it receives to a shared journal as "name:hook".
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    void OnWake() override { Note("wake"); }
    void OnEnabled() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedTick() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisabled() override { Note("disable"); }
    void OnDestroyed() override { Note("destroy"); }
    void OnFocus(bool f) override { Note(f ? "focus" : "blur"); }
    void OnPause(bool p) override { Note(p ? "pause" : "resume"); }

private:
    void Note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};
