#pragma once

#include <QLineEdit>

// An input line that offers the completion popup for its first word (the
// ladder editor's instruction entry). The popup follows what is typed;
// Up and Down put its selected candidate in place of the first word; Enter
// or a double-click in the popup puts the chosen word there and closes it.
// Enter with the caret past the first word (the operands typed) is then
// also the line's own, so that a whole instruction is committed by one Enter.
class CAstEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CAstEdit(QWidget* parent = nullptr);

    // The first word of the text: leading blanks dropped, up to the first
    // blank, TAB or "(".
    QString GetFirstWord() const;
    // Shows the popup for the first word at the left edge, 10 pixels below
    // the bottom edge, with this line as its owner.
    void ShowAssist();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnChosen(QWidget* owner);

private:
    // Where the caret goes when a word takes the first word's place: always
    // right after it, or there only when it stood in the first word (a caret
    // in the operands stays where it was in them).
    enum class CaretAfterWord { Always, OnlyInWord };

    // Where the first word ends in the text (after any leading blanks).
    int FirstWordEnd() const;
    // Hides the popup and puts `word` in place of the first word.
    void TakeChosenWord(const QString& word, CaretAfterWord caret);
    // The word, then what followed the first word (leading blanks dropped);
    // the caret placed as `caret` says. An empty word changes nothing.
    void ReplaceFirstWord(const QString& word, CaretAfterWord caret);
};
