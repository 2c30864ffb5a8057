#include "ladder/ui/CLdAssist.h"

#include <QCompleter>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringListModel>
#include <QVBoxLayout>

#include "ladder/InstructionWords.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdEditor.h"
#include "model/CInsLib.h"

CLdAssist::CLdAssist(const LdEditor& editor, const LdInsertRequest& request, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      request_(request),
      instruction_(request.text),
      mode_(request.mode) {
    setWindowTitle(LadderTexts::kAssistInput.toString());
    for (const InsGroup& group : editor.InsLib().Groups()) {
        for (const InsRecord& record : group.records) {
            if (!mnemonics_.contains(record.mnemonic)) mnemonics_.append(record.mnemonic);
        }
    }
    input_ = new QLineEdit(this);
    completer_ = new QCompleter(new QStringListModel(mnemonics_, this), this);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    input_->installEventFilter(this);
    auto* modes = new QGroupBox(LadderTexts::kAssistMode.toString(), this);
    auto* modeRow = new QHBoxLayout(modes);
    const QStringView texts[3] = {LadderTexts::kAssistSeriesLeft, LadderTexts::kAssistParallelBelow,
                                  LadderTexts::kAssistReplace};
    for (int i = 0; i < 3; ++i) {
        radios_[i] = new QRadioButton(texts[i].toString(), modes);
        radios_[i]->setFocusPolicy(Qt::NoFocus);
        modeRow->addWidget(radios_[i]);
        connect(radios_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) mode_ = i;
        });
    }
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(LadderTexts::kOk.toString(), QDialogButtonBox::AcceptRole);
    buttons->addButton(LadderTexts::kCancel.toString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(LadderTexts::kAssistInput.toString(), this));
    layout->addWidget(input_);
    layout->addWidget(modes);
    layout->addWidget(new QLabel(LadderTexts::kAssistTabNote.toString(), this));
    layout->addWidget(buttons);
    connect(input_, &QLineEdit::textChanged, this, &CLdAssist::OnInputChange);
    radios_[std::clamp(mode_, 0, 2)]->setChecked(true);
    UpdateModes();
    timer_ = startTimer(10);
}

void CLdAssist::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_) return;
    killTimer(timer_);
    timer_ = 0;
    if (shown_) return;
    shown_ = true;
    const QString text = instruction_;
    input_->setText(text);
    input_->setCursorPosition(int(text.size()));
    input_->setFocus();
}

void CLdAssist::OnInputChange(const QString& typed) {
    const QString text = QString(typed).remove(QRegularExpression(QStringLiteral("^\\s+")));
    instruction_ = text;
    QString first;
    QStringList words;
    SplitInstructionWords(text, first, words);
    if (!first.isEmpty()) {
        // An exact name first, else the first name of the library order that
        // begins with the typed word.
        QString chosen;
        for (const QString& name : mnemonics_) {
            if (name.compare(first, Qt::CaseInsensitive) == 0) {
                chosen = name;
                break;
            }
        }
        if (chosen.isEmpty()) {
            for (const QString& name : mnemonics_) {
                if (name.startsWith(first, Qt::CaseInsensitive)) {
                    chosen = name;
                    break;
                }
            }
        }
        if (!chosen.isEmpty()) {
            const qsizetype at = text.indexOf(first);
            instruction_ = text.left(at) + chosen + text.mid(at + first.size());
            completer_->setCompletionPrefix(first);
            if (isVisible() && completer_->widget() == nullptr) completer_->setWidget(input_);
            if (isVisible()) completer_->complete();
        }
    }
    UpdateModes();
}

void CLdAssist::UpdateModes() {
    const LdPlacement placement = editor_.CheckPlacement(request_, instruction_);
    ok_->setEnabled(placement.accepted);
    for (int i = 0; i < 3; ++i)
        radios_[i]->setEnabled(placement.accepted && placement.Allowed(i));
    if (placement.accepted && !placement.Allowed(mode_)) {
        mode_ = placement.proposed;
        radios_[mode_]->setChecked(true);
    }
}

void CLdAssist::CycleMode() {
    for (int step = 1; step < 3; ++step) {
        const int next = (mode_ + step) % 3;
        if (!radios_[next]->isEnabled()) continue;
        radios_[next]->setChecked(true);
        mode_ = next;
        return;
    }
}

bool CLdAssist::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        CycleMode();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
