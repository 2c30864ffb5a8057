#include "common/ui/PromptsAfterFocusChange.h"

#include "common/ui/SettledFocus.h"

PromptsAfterFocusChange::PromptsAfterFocusChange(QObject* context)
    : context_(context),
      previous_(GlobalObject<UiPrompts>::IsInstalled() ? &ThePrompts() : nullptr),
      installation_(this) {}

PromptAnswer PromptsAfterFocusChange::Show(const QString& text, PromptIcon icon,
                                           PromptButtons buttons) {
    return ShowCaptioned(QString(), text, icon, buttons);
}

PromptAnswer PromptsAfterFocusChange::ShowCaptioned(const QString& caption, const QString& text,
                                                    PromptIcon icon, PromptButtons buttons) {
    if (buttons != PromptButtons::Ok)
        return previous_ != nullptr ? previous_->ShowCaptioned(caption, text, icon, buttons)
                                    : PromptAnswer::Cancel;
    if (context_)
        RunWhenFocusSettled(context_, [caption, text, icon] {
            ThePrompts().ShowCaptioned(caption, text, icon, PromptButtons::Ok);
        });
    return PromptAnswer::Ok;
}
