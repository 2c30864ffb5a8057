#pragma once

#include <QDialog>

#include "shell/FindReplaceRequest.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modeless find-or-replace dialog shared by the program editors. The
// editor that opens it owns it, listens to requested() and learns from
// closedByUser() that the user closed it. The dialog keeps no search state of
// its own: every button press is one request with the dialog's texts and
// options.
class CFindReplaceDlg : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Find, Replace };

    CFindReplaceDlg(Kind kind, const QString& findText, const QString& replaceText,
                    QWidget* parent);

    Kind kind() const { return kind_; }
    bool isClosedByUser() const { return closedByUser_; }

    // Fills the find text again (a later find command with a selection).
    void setFindText(const QString& text);

    QString findText() const;
    QString replaceText() const;

signals:
    void requested(const FindReplaceRequest& request);
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void emitRequest(FindReplaceRequest::Action action);
    void updateButtons();

    Kind kind_;
    bool closedByUser_ = false;
    QLineEdit* findEdit_ = nullptr;
    QLineEdit* replaceEdit_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QPushButton* findNext_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* replaceAll_ = nullptr;
};
