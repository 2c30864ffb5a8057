/*
 * Builds the window in code and passes text between its three fields and VerisumCalc. A key press
 * in the input meets eventFilter first, which inserts accepted digits itself, while pasted or
 * dropped text is cleaned afterwards by OnInputChange through textChanged. OnGenerate reads that
 * filtered text and either shows a refusal or fills the fields. Handlers that rewrite the input
 * block its signals meanwhile, so that their own changes do not start the filter again.
 */
#include "verisum/CVerisumDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "companion/CompanionAboutDlg.h"
#include "verisum/VerisumCalc.h"
#include "verisum/VerisumTexts.h"

namespace {

bool IsClipboardShortcut(const QKeyEvent* key) {
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
           key->matches(QKeySequence::Cut) || key->matches(QKeySequence::SelectAll);
}

}  // namespace

CVerisumDlg::CVerisumDlg(UiPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      input_(new QLineEdit(this)),
      lrc_(new QLineEdit(this)),
      crc_(new QLineEdit(this)),
      generate_(new QPushButton(VerisumTexts::kGenerate.toString(), this)),
      clear_(new QPushButton(VerisumTexts::kClear.toString(), this)) {
    setObjectName(QStringLiteral("verisumDialog"));
    setWindowTitle(VerisumTexts::kCaption.toString());
    // A caption with the window menu and a close box; no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icons/companion.svg")));
    CompanionAboutDlg::AddTo(*this, VerisumTexts::kAboutEntry.toString(),
                             VerisumTexts::kProgramName.toString());
    // Must come before the font metrics are read, because the widths below are derived from this
    // font.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Widths in dialog units (a quarter of the average character width).
    const int dluX = fontMetrics().averageCharWidth();
    // Multiplies before dividing, so that the integer division loses less than one pixel: with an
    // average width of 6, 57 units give 342 / 4 = 85.
    const auto dialogUnits = [dluX](int units) { return units * dluX / 4; };

    input_->setObjectName(QStringLiteral("input"));
    // The line edit cuts longer text itself, so what OnGenerate reads from here stays within the
    // calculator's limit.
    input_->setMaxLength(int(VerisumCalc::kMaxInputLength));
    input_->installEventFilter(this);
    lrc_->setObjectName(QStringLiteral("lrc"));
    crc_->setObjectName(QStringLiteral("crc"));
    for (QLineEdit* result : {lrc_, crc_}) {
        result->setReadOnly(true);
        result->setFixedWidth(dialogUnits(57));
    }
    generate_->setObjectName(QStringLiteral("generate"));
    clear_->setObjectName(QStringLiteral("clear"));
    for (QPushButton* button : {generate_, clear_})
        button->setMinimumWidth(dialogUnits(50));
    // Enter in the input passes through eventFilter as a control character and then triggers this
    // button.
    generate_->setDefault(true);

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    auto* prompt = new QLabel(VerisumTexts::kPrompt.toString(), group);
    prompt->setWordWrap(true);
    prompt->setFixedWidth(dialogUnits(225));
    grid->addWidget(prompt, 0, 0, 1, 5);
    // The fields were created as children of the dialog; adding them to this grid makes the group
    // box their parent.
    grid->addWidget(input_, 1, 0, 1, 5);
    grid->addWidget(new QLabel(VerisumTexts::kLrcLabel.toString(), group), 2, 0);
    grid->addWidget(lrc_, 2, 1);
    grid->addWidget(new QLabel(VerisumTexts::kHexSuffix.toString(), group), 2, 2);
    grid->addWidget(generate_, 2, 4);
    grid->addWidget(new QLabel(VerisumTexts::kCrcLabel.toString(), group), 3, 0);
    grid->addWidget(crc_, 3, 1);
    grid->addWidget(new QLabel(VerisumTexts::kHexSuffix.toString(), group), 3, 2);
    grid->addWidget(clear_, 3, 4);
    // The empty column 3 takes the spare width and keeps the buttons at the right edge.
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(input_, generate_);
    setTabOrder(generate_, clear_);
    setTabOrder(clear_, lrc_);
    setTabOrder(lrc_, crc_);

    connect(input_, &QLineEdit::textChanged, this, &CVerisumDlg::OnInputChange);
    connect(generate_, &QPushButton::clicked, this, &CVerisumDlg::OnGenerate);
    connect(clear_, &QPushButton::clicked, this, &CVerisumDlg::OnClear);
}

// Typed characters: hexadecimal digits enter upper-cased, every other
// printable character is dropped, and so is the control character of a
// shortcut other than the clipboard's. Keys that type nothing (arrows, Home,
// End) and the editing keys (Backspace, Delete, Enter, Esc, Tab) keep their
// usual work.
bool CVerisumDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != input_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const QString text = key->text();
    // This test has to precede the modifier test: Ctrl+C carries a control character as its text
    // and would otherwise be swallowed there. Returning false hands the key to the line edit.
    if (text.isEmpty() || IsClipboardShortcut(key)) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return true;
    const QChar typed = text[0];
    if (text.size() == 1 && (typed.unicode() < 0x20 || typed.unicode() == 0x7F)) return false;
    if (const std::optional<QChar> digit = VerisumCalc::TypedCharacter(typed);
        digit && text.size() == 1)
        input_->insert(QString(*digit));
    // An accepted digit is already inserted, so the event ends here too; passed on, a typed "a"
    // would appear again after the inserted "A".
    return true;
}

// Any change of the input keeps only its hexadecimal digits; the cursor stays
// after the same digits.
void CVerisumDlg::OnInputChange() {
    const QString text = input_->text();
    const QString kept = VerisumCalc::FilterInput(text);
    // Typed digits end here, since they are already in their final form.
    if (kept == text) return;
    // Counts the digits kept before the cursor, and must do so before setText moves it to the end.
    // With "01-03" and the cursor at 4, the left part "01-0" filters to "010", so the cursor goes
    // to 3 in "0103".
    const int cursor =
        int(VerisumCalc::FilterInput(QStringView(text).left(input_->cursorPosition())).size());
    const QSignalBlocker blocker(input_);
    input_->setText(kept);
    input_->setCursorPosition(cursor);
}

// A refusal leaves both result fields as they were. Either way the input ends up selected.
void CVerisumDlg::OnGenerate() {
    const VerisumCalc::GenerateOutcome outcome = VerisumCalc::Generate(input_->text());
    if (!outcome.refusal.isEmpty()) {
        prompts_.Show(outcome.refusal.toString(), PromptIcon::None, PromptButtons::Ok);
    } else {
        const QSignalBlocker blocker(input_);
        input_->setText(outcome.input);
        lrc_->setText(outcome.lrcText);
        crc_->setText(outcome.crcText);
    }
    SelectInput();
}

void CVerisumDlg::OnClear() {
    const QSignalBlocker blocker(input_);
    input_->clear();
    lrc_->clear();
    crc_->clear();
}

// With everything selected, the next typed digit replaces the whole text.
void CVerisumDlg::SelectInput() {
    input_->selectAll();
    input_->setFocus();
}
