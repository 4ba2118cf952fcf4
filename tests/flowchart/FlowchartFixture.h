#pragma once
#include <functional>
#include <string>
#include <vector>

#include "flowchart/Block.h"
#include "flowchart/Command.h"
#include "flowchart/Flowchart.h"
#include "flowchart/FlowchartComponents.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TestGlobals.h"

// A command that notes its name in a journal when entered; it continues at once unless told to
// wait, in which case the test continues it (or lets it be stopped).
class TraceCommand : public Quillon::Command {
public:
    TraceCommand() = default;
    TraceCommand(std::vector<std::string>& journal, std::string name, bool waits = false)
        : journal_(&journal), name_(std::move(name)), waits_(waits) {}

    void OnEnter() override {
        if (journal_) journal_->push_back(name_);
        if (!waits_) Continue();
    }
    void OnStopExecuting() override {
        if (journal_) journal_->push_back(name_ + ":stopped");
    }
    const std::string& TraceName() const { return name_; }

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
    bool waits_ = false;
};

// A fresh host, one scene with a flowchart object, globals reset around each test, the log captured.
class FlowchartFixture : public EngineTest {
protected:
    FlowchartFixture() {
        ResetGlobals();
        Quillon::RegisterFlowchartComponents();
        host.CreateScene("Episode1");
        flowchartObject = &host.CreateObject("Flowchart");
        flowchart = &flowchartObject->Add<Quillon::Flowchart>();
    }
    ~FlowchartFixture() override { ResetGlobals(); }

    // A block whose commands are traces named by the texts; a name ending in "?" waits.
    Quillon::Block& TraceBlock(const std::string& name, const std::vector<std::string>& commands) {
        Quillon::Block& block = flowchart->AddBlock(name);
        for (const auto& c : commands) {
            const bool waits = !c.empty() && c.back() == '?';
            block.AddCommand<TraceCommand>(journal, waits ? c.substr(0, c.size() - 1) : c, waits);
        }
        return block;
    }

    LogCapture log;
    engine::Object* flowchartObject = nullptr;
    Quillon::Flowchart* flowchart = nullptr;
    std::vector<std::string> journal;
};
