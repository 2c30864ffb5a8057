#pragma once

#include <QPlainTextEdit>

// An in-place edit box of the ladder editor: the single-line operand box
// (operands and network titles) or the multi-line comment box. Tab, Enter and
// arrows at the edge of the text go to the view; Esc hides the box. The box
// reports losing the focus so that its owner commits the text.
class CLdEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    CLdEdit(bool singleLine, QWidget* parent);

    bool IsSingleLine() const { return singleLine_; }
    void SetForwardTabAndEnter(bool forward) { forwardTabAndEnter_ = forward; }
    void SetTextColour(const QColor& colour);
    void SetBackgroundColour(const QColor& colour);
    void SetBordered(bool bordered);
    void SetCentred(bool centred);
    // The text and the selection start..end.
    void SetContent(const QString& text, int start, int end);
    QString GetSelectedText() const;
    int SelectionEnd() const;

signals:
    // A key the view moves with (Qt key code); Esc comes as Key_Escape.
    void keyForwarded(int key, bool ctrl);
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool singleLine_;
    bool forwardTabAndEnter_ = false;
};
