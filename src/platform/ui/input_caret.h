#pragma once
// The caret and selection of an input field, drawn over its text: a graphic on a child of the text
// component's object that the field makes on first use. Reads the field and the text's layout when
// drawn; takes no pointer input.

#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace engine::ui {

class InputField;

class InputCaret : public Graphic {
public:
    Ref<InputField> field;

    InputCaret() { raycastTarget = false; }
    const char* typeName() const override { return "InputCaret"; }

    void populate(UiMeshSink& sink, const UiDrawContext& context) override;
};

} // namespace engine::ui
