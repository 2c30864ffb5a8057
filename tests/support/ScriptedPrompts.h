#pragma once

#include <QList>
#include <QString>

#include "common/UiPrompts.h"

// Prompts for tests: installed for the life of the object, it records every
// text shown and answers from a queue (Ok, or the first offered button
// otherwise, when the queue is empty). No modal box ever opens.
class ScriptedPrompts final : public UiPrompts {
public:
    struct Shown {
        QString text;
        PromptIcon icon;
        PromptButtons buttons;
        QString caption;  // empty: the product name
    };

    ScriptedPrompts() : installation_(this) {}
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    PromptAnswer Show(const QString& text, PromptIcon icon, PromptButtons buttons) override {
        return ShowCaptioned(QString(), text, icon, buttons);
    }
    PromptAnswer ShowCaptioned(const QString& caption, const QString& text, PromptIcon icon,
                               PromptButtons buttons) override {
        shown.append({text, icon, buttons, caption});
        if (!answers.isEmpty()) return answers.takeFirst();
        return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel
                   ? PromptAnswer::Yes
                   : PromptAnswer::Ok;
    }

    QStringList Texts() const {
        QStringList texts;
        for (const Shown& s : shown)
            texts.append(s.text);
        return texts;
    }

    QList<Shown> shown;
    QList<PromptAnswer> answers;

private:
    GlobalInstallation<UiPrompts> installation_;
};
