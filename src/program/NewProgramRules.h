#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "cnc/CamDialogValues.h"

// What the new-program dialogs create: the three kinds of programs, CNC
// programs and cams.
enum class NewElementKind { MainProgram, FunctionBlock, InterruptProgram, Cnc, Cam };

// How many numbers a kind offers: 0-19, 0-59, the six interrupt sources, 0-7.
int NewElementNumberCount(NewElementKind kind);

// The numbers the dialog offers, ascending: every number of the kind's range
// that no element in `taken` uses, and in edit mode the element's own.
QList<int> FreeElementNumbers(NewElementKind kind, const QList<int>& taken,
                              std::optional<int> own = std::nullopt);

// The text of a number in the combo: "FB3" for function blocks, the
// interrupt source's text for interrupt programs, else the number.
QString ElementNumberText(NewElementKind kind, int number);
// The number of a combo text ("FB3" → 3, "7" → 7); none for any other text.
std::optional<int> ParseElementNumberText(NewElementKind kind, const QString& text);

// The field that a refusal selects and focuses.
enum class NewElementField { None, Name, Timer, Confirmation, Verification };

struct NewElementRefusal {
    QString text;
    NewElementField field = NewElementField::None;
};

// What OK checks.
struct NewElementInput {
    NewElementKind kind = NewElementKind::MainProgram;
    bool newMode = true;
    QString name;
    bool numberOffered = true;  // the number (or source) combo has a selected entry
    bool sourceTaken = false;   // interrupt programs in new mode: another program has the source
    QString timerPeriod = QStringLiteral("5");
    // Cams: the six axis values as typed (the rest of it is not read).
    CamDialogValues cam;
    QString password;
    QString confirmation;
};

inline constexpr int kMinTimerPeriod = 5;
inline constexpr int kMaxTimerPeriod = 30000;
inline constexpr int kMaxPasswordLength = 12;
inline constexpr int kMaxNameLength = 64;
inline constexpr int kMaxCommentLength = 1024;
inline constexpr int kMaxInterruptCommentLength = 256;

// The OK checks in their order: the name, a number to take (or a free
// interrupt source), the interrupt timer period, the cam steps and ranges
// (truncated to whole numbers first), then password and confirmation (both
// trimmed). None when the dialog may close with OK.
std::optional<NewElementRefusal> CheckNewElement(const NewElementInput& input);

// The timer period of a text: an unsigned whole number in 5-30000.
std::optional<int> ParseTimerPeriod(const QString& text);
