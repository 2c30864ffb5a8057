#pragma once

#include "common/UiPrompts.h"

// Prompts as message boxes over the active window, captioned with the
// product name.
class MessageBoxPrompts final : public UiPrompts {
public:
    PromptAnswer Show(const QString& text, PromptIcon icon, PromptButtons buttons) override;
};
