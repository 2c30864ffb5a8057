/*
 * Tells editing keys from navigation keys in a text box that lies inside another widget. The owner
 * dresses the box with the setters, fills it through SetContent and then shows it, since the
 * constructor leaves it hidden. keyPressEvent judges a key by where the cursor stands before the
 * press, and either emits keyForwarded or lets the base class edit. The box closes nothing itself:
 * Escape and a lost focus are just reported, and the receiver of the signals acts on them.
 */
#include "ladder/ui/CLdEdit.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

// Without wrapping, scroll bars and document margin, a single-line box can be hardly higher than
// its text. The multi-line box keeps the base class's wrapping and its vertical bar.
CLdEdit::CLdEdit(bool singleLine, QWidget* parent)
    : QPlainTextEdit(parent), singleLine_(singleLine) {
    setTabChangesFocus(false);
    setFrameShape(QFrame::Box);
    if (singleLine_) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(0);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    hide();
}

void CLdEdit::SetTextColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

void CLdEdit::SetBackgroundColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

void CLdEdit::SetBordered(bool bordered) {
    setFrameShape(bordered ? QFrame::Box : QFrame::NoFrame);
}

// Alignment is set on the document's default option, not on one paragraph, so text loaded later
// follows it too.
void CLdEdit::SetCentred(bool centred) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

// Start becomes the anchor and end the cursor. Both are clamped to the text, so 0 and 99 on a text
// of three characters select 0 to 3, and an empty text gives position 0.
void CLdEdit::SetContent(const QString& text, int start, int end) {
    setPlainText(text);
    QTextCursor cursor = textCursor();
    const int size = int(text.size());
    cursor.setPosition(std::clamp(start, 0, size));
    cursor.setPosition(std::clamp(end, 0, size), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Qt separates paragraphs in this string with U+2029 instead of a newline.
QString CLdEdit::GetSelectedText() const {
    return textCursor().selectedText();
}

int CLdEdit::SelectionEnd() const {
    return textCursor().selectionEnd();
}

void CLdEdit::keyPressEvent(QKeyEvent* event) {
    const QTextCursor before = textCursor();
    const bool empty = toPlainText().isEmpty();
    const int start = before.selectionStart();
    const int end = before.selectionEnd();
    const int length = int(toPlainText().size());
    // Both flags count text blocks, that is paragraphs, not the rows a long paragraph wraps to.
    const bool firstLine = before.blockNumber() == 0;
    const bool lastLine = before.blockNumber() == document()->blockCount() - 1;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Backtab is reported as plain Tab. The key is used up even when it is not forwarded,
            // so it puts no tab character in the text.
            if (forwardTabAndEnter_) emit keyForwarded(Qt::Key_Tab, ctrl);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (singleLine_) {
                if (forwardTabAndEnter_) emit keyForwarded(Qt::Key_Return, ctrl);
                return;
            }
            break;
        case Qt::Key_Escape:
            emit keyForwarded(Qt::Key_Escape, ctrl);
            return;
        case Qt::Key_Left:
            if (empty || (start == 0 && end == 0)) {
                emit keyForwarded(Qt::Key_Left, ctrl);
                return;
            }
            break;
        case Qt::Key_Right:
            // With three characters, Right is forwarded from a bare cursor at 3; a selection from
            // 0 to 3 stays with the base class, which collapses it first.
            if (empty || (start == end && end == length)) {
                emit keyForwarded(Qt::Key_Right, ctrl);
                return;
            }
            break;
        case Qt::Key_Up:
            if (firstLine) {
                emit keyForwarded(Qt::Key_Up, ctrl);
                return;
            }
            break;
        case Qt::Key_Down:
            if (lastLine) {
                emit keyForwarded(Qt::Key_Down, ctrl);
                return;
            }
            break;
        default:
            break;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CLdEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // A popup of the box itself (its context menu) keeps it open.
    if (event->reason() == Qt::PopupFocusReason) return;
    emit focusLost();
}
