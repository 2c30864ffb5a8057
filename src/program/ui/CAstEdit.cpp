#include "program/ui/CAstEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include "program/CompletionItems.h"
#include "program/ui/CAssist.h"
#include "program/ui/CAstTree.h"

CAstEdit::CAstEdit(QWidget* parent) : QLineEdit(parent) {}

QString CAstEdit::GetFirstWord() const {
    return CompletionItems::FirstWord(text());
}

int CAstEdit::FirstWordEnd() const {
    const QString line = text();
    qsizetype start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    return int(start + GetFirstWord().size());
}

void CAstEdit::ShowAssist() {
    if (!isVisible()) return;
    CAssist& popup = CAssist::Instance(this);
    connect(&popup, &CAssist::Chosen, this, &CAstEdit::OnChosen, Qt::UniqueConnection);
    popup.ShowAt(GetFirstWord(), mapToGlobal(QPoint(0, height() + 10)), this);
}

void CAstEdit::TakeChosenWord(const QString& word, CaretAfterWord caret) {
    CAssist* popup = CAssist::Existing();
    if (!popup) return;
    ReplaceFirstWord(word, caret);
    // Closed after the change, which would otherwise show it again.
    popup->HidePopup();
    setFocus();
}

void CAstEdit::ReplaceFirstWord(const QString& word, CaretAfterWord caret) {
    if (word.isEmpty()) return;
    const int oldEnd = FirstWordEnd();
    const int oldCaret = cursorPosition();
    QString rest = text();
    rest.remove(QRegularExpression(QStringLiteral("^[ \\t]+")));
    rest.remove(0, CompletionItems::FirstWord(rest).size());
    setText(word + rest);
    const int newEnd = int(word.size());
    // A caret behind the first word stays at its place in what follows.
    const bool keep = caret == CaretAfterWord::OnlyInWord && oldCaret > oldEnd;
    setCursorPosition(keep ? newEnd + oldCaret - oldEnd : newEnd);
}

void CAstEdit::OnChosen(QWidget* owner) {
    CAssist* popup = CAssist::Existing();
    if (owner == this && popup) TakeChosenWord(popup->ChosenWord(), CaretAfterWord::Always);
}

void CAstEdit::keyPressEvent(QKeyEvent* event) {
    CAssist* popup = CAssist::Existing();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With the popup open Enter takes its choice. While the caret is
            // still in the first word that is all; once the operands are
            // being typed the instruction is complete, and Enter is then the
            // line's (and the dialog's) own as well, as with the popup closed.
            if (popup && popup->isVisible() && popup->Owner() == this) {
                const bool inFirstWord = cursorPosition() <= FirstWordEnd();
                TakeChosenWord(popup->Tree()->GetSelectedWord(), CaretAfterWord::OnlyInWord);
                if (inFirstWord) return;
            }
            QLineEdit::keyPressEvent(event);
            return;
        case Qt::Key_Escape:
            QLineEdit::keyPressEvent(event);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The popup's list has already moved: its word replaces the first word.
            if (popup) ReplaceFirstWord(popup->ChosenWord(), CaretAfterWord::Always);
            return;
        default:
            break;
    }
    QLineEdit::keyPressEvent(event);
    if (!event->text().isEmpty()) ShowAssist();
}
