#pragma once

#include "common/ProductIdentity.h"
#include "common/UiPrompts.h"

// Prompts as message boxes over the active window, captioned with the
// product name (the companion programs give their own name).
class MessageBoxPrompts final : public UiPrompts {
public:
    MessageBoxPrompts() = default;
    explicit MessageBoxPrompts(const QString& caption) : caption_(caption) {}

    PromptAnswer Show(const QString& text, PromptIcon icon, PromptButtons buttons) override;
    PromptAnswer ShowCaptioned(const QString& caption, const QString& text, PromptIcon icon,
                               PromptButtons buttons) override;

private:
    QString caption_ = ProductIdentity::kProductName;
};
