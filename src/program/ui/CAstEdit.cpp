#include "program/ui/CAstEdit.h"

#include <QKeyEvent>

#include "program/CompletionItems.h"
#include "program/ui/CAssist.h"

CAstEdit::CAstEdit(QWidget* parent) : QLineEdit(parent) {}

QString CAstEdit::GetFirstWord() const {
    return CompletionItems::FirstWord(text());
}

void CAstEdit::ShowAssist() {
    CAssist& popup = CAssist::Instance(this);
    connect(&popup, &CAssist::Chosen, this, &CAstEdit::OnChosen, Qt::UniqueConnection);
    popup.ShowAt(GetFirstWord(), mapToGlobal(QPoint(0, height() + 10)), this);
}

void CAstEdit::TakeChosenWord() {
    CAssist* popup = CAssist::Existing();
    if (!popup) return;
    const QString word = popup->ChosenWord();
    popup->HidePopup();
    setFocus();
    insert(word);
}

void CAstEdit::OnChosen(QWidget* owner) {
    if (owner == this) TakeChosenWord();
}

void CAstEdit::keyPressEvent(QKeyEvent* event) {
    CAssist* popup = CAssist::Existing();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            QLineEdit::keyPressEvent(event);
            if (popup && popup->isVisible()) TakeChosenWord();
            return;
        case Qt::Key_Escape:
            QLineEdit::keyPressEvent(event);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // The popup's list has already moved: its word replaces the first word.
            const QString chosen = popup ? popup->ChosenWord() : QString();
            const QString old = text();
            qsizetype from = 0;
            while (from < old.size() && (old[from] == u' ' || old[from] == u'\t'))
                ++from;
            qsizetype to = from;
            while (to < old.size() && old[to] != u' ' && old[to] != u'\t' && old[to] != u'(')
                ++to;
            setText(chosen + old.mid(to));
            setCursorPosition(int(chosen.size()));
            return;
        }
        default:
            break;
    }
    QLineEdit::keyPressEvent(event);
    if (!event->text().isEmpty()) ShowAssist();
}
