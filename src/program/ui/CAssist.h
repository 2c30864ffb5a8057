#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <functional>

#include "program/CompletionItems.h"
#include "program/VarRecord.h"

class CAstTree;
class CInsLib;
class CKeywordLib;

// The completion popup shared by the editors: the model's keywords with the
// operand tags of their instructions and the local variables of the program
// being edited, in alphabetical order. It never takes the focus; the editor
// that shows it (its owner) keeps it and learns of a choice from Chosen().
class CAssist : public QFrame {
    Q_OBJECT
public:
    // Tells the shell's event filter which popup and list to serve.
    using Host = std::function<void(QWidget* popup, QWidget* keyTarget)>;
    static void SetHost(Host host);

    // The one popup, made on first use as a tool window of `owner`'s window.
    static CAssist& Instance(QWidget* owner);
    // The popup when it exists.
    static CAssist* Existing();

    // Rebuilds the keyword items from the model's libraries (after a new
    // project, an open, an upload or a change of model).
    static void FillFromLibraries(const CKeywordLib& keywords, const CInsLib& insLib);
    static bool IsFilled();
    // Replaces the variable items by a program's local variables.
    void AddProgramVariables(const QList<VarRecord>& vars);

    // Shows the popup at a screen position with the first item beginning
    // with `word` selected; an empty or unmatched word hides it. The owner
    // keeps the focus. True when the popup is shown.
    bool ShowAt(const QString& word, const QPoint& globalPos, QWidget* owner);
    // The first word of the item that ShowAt would select for `word`; empty
    // when no item begins with it. Shows nothing.
    QString MatchWord(const QString& word);
    void HidePopup();
    QWidget* Owner() const { return owner_; }
    // The first word of the item last taken with Up, Down, Enter or a double-click.
    QString ChosenWord() const { return chosen_; }
    CAstTree* Tree() const { return tree_; }
    // The instruction help shown beside the selected item (HTML).
    QString HelpText() const { return helpText_; }
    void SetHelpSource(std::function<QString(const QString&)> source) {
        helpSource_ = std::move(source);
    }

signals:
    // The user chose an item (double-click); the owner takes ChosenWord().
    void Chosen(QWidget* owner);

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit CAssist(QWidget* parent);
    void Rebuild();
    void ShowHelp();

    CAstTree* tree_;
    QPointer<QWidget> owner_;
    QString chosen_;
    QList<CompletionItems::Item> variables_;
    QList<CompletionItems::Item> items_;
    qint64 filledGeneration_ = -1;
    QString helpText_;
    std::function<QString(const QString&)> helpSource_;
};
