#include "common/UiPrompts.h"

#include <QDebug>

namespace {

class QuietPrompts final : public UiPrompts {
public:
    PromptAnswer Show(const QString& text, PromptIcon, PromptButtons buttons) override {
        qWarning().noquote() << "prompt without a window:" << text;
        switch (buttons) {
            case PromptButtons::Ok:
                return PromptAnswer::Ok;
            case PromptButtons::OkCancel:
            case PromptButtons::YesNoCancel:
                return PromptAnswer::Cancel;
            case PromptButtons::YesNo:
                break;
        }
        return PromptAnswer::No;
    }
};

UiPrompts* installed = nullptr;

}  // namespace

UiPrompts& ThePrompts() {
    static QuietPrompts quiet;
    return installed ? *installed : quiet;
}

UiPrompts* InstallPrompts(UiPrompts* prompts) {
    UiPrompts* previous = installed;
    installed = prompts;
    return previous;
}
