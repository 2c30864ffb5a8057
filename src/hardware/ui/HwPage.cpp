/*
 * Supplies what the property pages share: access to the configuration, headers, a defaults button,
 * messages and integer edits. An edit is committed on Enter or on loss of focus: the text is read,
 * the page's commit function takes or refuses the value, and a refusal reloads the page from the
 * configuration. Messages raised while the focus is leaving are held back until it has settled.
 */
#include "hardware/ui/HwPage.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/SettledFocus.h"
#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace {

// Commits an edit when Enter is pressed or it loses the focus; `commit`
// learns which. Its own context menu takes the focus only for a moment.
class CommitOnLeave : public QObject {
public:
    // As a child of the edit, the filter is destroyed with it and needs no other owner.
    CommitOnLeave(QLineEdit* edit, std::function<void(bool leaving)> commit)
        : QObject(edit), edit_(edit), commit_(std::move(commit)) {
        edit->installEventFilter(this);
        QObject::connect(edit, &QLineEdit::returnPressed, this, [this] { commit_(false); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && !OwnPopupOpen()) commit_(true);
        return QObject::eventFilter(watched, event);
    }

private:
    bool OwnPopupOpen() const {
        // The edit's own menu is recognised as the active popup whose parent is the edit.
        const QWidget* popup = QApplication::activePopupWidget();
        return popup != nullptr && popup->parentWidget() == edit_;
    }

    QLineEdit* edit_;
    std::function<void(bool leaving)> commit_;
};

}  // namespace

void ShowHwMessage(const HwEditContext& context, QWidget* parent, const QString& text) {
    if (context.showMessage)
        context.showMessage(text);
    else
        QMessageBox::warning(parent, QStringLiteral("Korvane"), text);
}

HwPage::HwPage(const HwEditContext& context, QWidget* parent)
    : QWidget(parent), context_(context), layout_(new QVBoxLayout(this)) {
    setFont(QFont(QStringLiteral("宋体"), 10));
}

CHWConfg& HwPage::Config() const {
    return context_.config();
}

const DevTypeInfo& HwPage::Model() const {
    return context_.model();
}

void HwPage::MarkModified() const {
    if (context_.markModified) context_.markModified();
}

IoSettings* HwPage::ModuleIo() const {
    CHWConfg& config = Config();
    // Null means that moduleIndex names no right-hand module. The pointer leads into the list, so
    // it must not be kept across an add or delete.
    if (moduleIndex < 0 || moduleIndex >= config.rightModules.size()) return nullptr;
    return &config.rightModules[moduleIndex].io;
}

void HwPage::AddHeader(QStringView text) {
    auto* header = new QLabel(text.toString(), this);
    header->setWordWrap(true);
    layout_->addWidget(header);
}

QLabel* HwPage::ColumnTitle(QStringView text, QWidget* parent) {
    auto* label = new QLabel(text.toString(), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    return label;
}

void HwPage::AddDefaultsButton(std::function<void()> reload) {
    auto* button = new QPushButton(HardwareTexts::kDefaults.toString(), this);
    layout_->addWidget(button, 0, Qt::AlignLeft);
    connect(button, &QPushButton::clicked, this, [this, reload] {
        // The callback changes the configuration first; Load() then shows the result.
        reload();
        MarkModified();
        Load();
    });
}

QLineEdit* HwPage::IntEdit(std::function<bool(qint64)> commit) {
    auto* edit = new QLineEdit(this);
    edit->setMaximumWidth(90);
    new CommitOnLeave(edit, [this, edit, commit](bool leaving) {
        // Typing sets the modified flag and setText() clears it, so leaving an untouched edit does
        // nothing.
        if (loading || !edit->isModified()) return;
        // Cleared before the commit: a message box opened after Enter takes the focus, and the
        // commit this triggers must find nothing to do.
        edit->setModified(false);
        // The value is taken at once, before whatever takes the focus acts;
        // a message about it waits until the focus has moved.
        reportLater_ = leaving;
        qint64 value = 0;
        if (!ReadInt(edit, value) || !commit(value)) Load();
        reportLater_ = false;
    });
    return edit;
}

void HwPage::Report(const QString& text) {
    if (!reportLater_) {
        ShowHwMessage(context_, this, text);
        return;
    }
    RunWhenFocusSettled(this, [this, text] { ShowHwMessage(context_, this, text); });
}

void HwPage::RangeMessage(HwPageRules::IntRange range) {
    Report(HardwareTexts::kRangeMessage.toString().arg(range.low).arg(range.high));
}

bool HwPage::ReadInt(QLineEdit* edit, qint64& value) {
    bool ok = false;
    // Surrounding blanks are accepted, so " 12 " gives 12; empty text, "1.5" or a number too large
    // for 64 bits fails.
    value = edit->text().trimmed().toLongLong(&ok);
    if (!ok) Report(HardwareTexts::kIntegerMessage.toString());
    return ok;
}
