#pragma once

#include <QString>

#include "common/GlobalObject.h"

// How code that is not a window asks the user something or tells them
// something. The application installs an implementation that shows a message
// box with the product name as caption; tests install one that records the
// texts and answers from a script, so that no modal box ever blocks them.
enum class PromptIcon { None, Information, Exclamation, Question, Stop };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class UiPrompts {
public:
    virtual ~UiPrompts() = default;
    virtual PromptAnswer Show(const QString& text, PromptIcon icon, PromptButtons buttons) = 0;
    // The same box with `caption` in place of the product name (an empty
    // caption keeps the product name).
    virtual PromptAnswer ShowCaptioned(const QString& caption, const QString& text, PromptIcon icon,
                                       PromptButtons buttons) = 0;

    void Inform(const QString& text) { Show(text, PromptIcon::Information, PromptButtons::Ok); }
    void Warn(const QString& text) { Show(text, PromptIcon::Exclamation, PromptButtons::Ok); }
    bool AskYesNo(const QString& text) {
        return Show(text, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
    }
};

// The installed prompts (a global object like the others).
inline UiPrompts& ThePrompts() {
    return GlobalObject<UiPrompts>::Get();
}
