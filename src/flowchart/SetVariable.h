#pragma once
#include <string>

#include "engine/Handle.h"
#include "engine/SideRecord.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Command.h"

class StoryDB;

namespace Quillon {

// Changes a story variable by an operand, writes the new value into the story's save and, when the
// variable has an alias, announces the change on the notification panel. Any failure (no variable,
// an operator the kind lacks, a division by zero, no catalogue) is logged and the block goes on.
class SetVariable : public Command {
public:
    AnyVariableAndDataPair anyVar;
    SetOperator setOperator = SetOperator::Assign;
    engine::Handle<::StoryDB> _storyDB; // found on first use: the object tagged "STORY_DB"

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
    const ::StoryDB& Catalogue();
};

} // namespace Quillon
