#pragma once
#include <string>

#include "common/Global.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SideRecord.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Command.h"

namespace Quillon {

// Changes a story variable by an operand and hands the change to whatever the game records it in.
// Any failure (no variable, an operator the kind lacks, a division by zero, a failing record) is
// logged and the block goes on.
class SetVariable : public Command {
public:
    AnyVariableAndDataPair anyVar;
    SetOperator setOperator = SetOperator::Assign;
    // The game's catalogue of this command, kept for the record (below); documents name it so.
    engine::Handle<engine::Component> _storyDB;

    // Where a change lands beyond the flowchart, bound by the game: it records the changed variable
    // and continues the command, at once or when what it shows is done. What it throws is logged
    // and the block goes on. Unbound, the change stays in the flowchart and the block goes on.
    static inline common::Hook<void(SetVariable& command, const Variable& changed)> Recorded;

    // Older single-variable form, kept for stored data; folded into anyVar when loaded.
    struct Legacy {
        engine::Handle<Variable> variable;
        BooleanData booleanData;
        IntegerData integerData;
        FloatData floatData;
        StringData stringData;
    };
    engine::SideRecord<Legacy> legacy;

    void OnEnter() override;
    std::string GetSummary() const override;
    bool HasReference(const Variable& v) const override { return anyVar.variable.Get() == &v; }
    Color GetButtonColor() const override { return {253 / 255.f, 253 / 255.f, 150 / 255.f, 1}; }

    // The importer's setter: the variable, the operator and an integer operand.
    void LoadData(SetOperator op, Variable* target, int quantity);
    using Command::LoadData;
    // data: {SetOperator, Variable*, int}.
    void LoadData(const std::vector<std::any>& data) override;

    void FoldLegacyFields();

protected:
    void OnWake() override { FoldLegacyFields(); }

private:
    void Apply();
};

} // namespace Quillon
