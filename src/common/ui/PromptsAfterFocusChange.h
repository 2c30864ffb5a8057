#pragma once

#include <QPointer>

#include "common/UiPrompts.h"

// Installed around code that runs from inside a focus change (an editor
// committing what it holds as it loses the focus): for as long as it lives,
// a prompt that only tells something is shown once the focus change is over
// (RunWhenFocusSettled), by the prompts installed then; a question still
// asks at once.
class PromptsAfterFocusChange final : public UiPrompts {
public:
    // Nothing is shown when `context` is gone by then.
    explicit PromptsAfterFocusChange(QObject* context);
    PromptsAfterFocusChange(const PromptsAfterFocusChange&) = delete;
    PromptsAfterFocusChange& operator=(const PromptsAfterFocusChange&) = delete;

    PromptAnswer Show(const QString& text, PromptIcon icon, PromptButtons buttons) override;
    PromptAnswer ShowCaptioned(const QString& caption, const QString& text, PromptIcon icon,
                               PromptButtons buttons) override;

private:
    QPointer<QObject> context_;
    UiPrompts* previous_;
    GlobalInstallation<UiPrompts> installation_;
};
