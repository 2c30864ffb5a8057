#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "程序中查找": the text to find, case and whole-word options, and the scope
// (the current program, offered only when there is one, or all programs).
class CFindInFile : public QDialog {
    Q_OBJECT
public:
    CFindInFile(bool hasCurrentProgram, QWidget* parent = nullptr);

    // 0 the current program, 1 all programs.
    int Scope() const { return scope_; }
    // The text as confirmed, trimmed.
    QString Text() const { return text_; }
    bool MatchCase() const;
    bool WholeWord() const;

    QComboBox* ScopeBox() const { return scopeBox_; }
    QLineEdit* TextEdit() const { return textEdit_; }
    QCheckBox* MatchCaseBox() const { return matchCase_; }
    QCheckBox* WholeWordBox() const { return wholeWord_; }

    // Refuses an empty text with a message and stays open.
    void accept() override;

private:
    QComboBox* scopeBox_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QLineEdit* textEdit_;
    int scope_ = 1;
    QString text_;
};
