#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The jog of the servo debug page, stepped by the page's 10 ms timer: the
// first tick that sees a jog button held reads the speed and ramp, every
// later tick while it is held asks for the jog command, and nothing is sent
// on release.
class ServoJog {
public:
    static constexpr quint32 kMaxValue = 1000000;
    enum class State { Idle, Reading, Jogging };

    struct Command {
        quint8 direction = 0;  // 0 forward, 1 reverse
        quint32 speed = 0;
        quint32 ramp = 0;
        bool operator==(const Command&) const = default;
    };
    struct Outcome {
        std::optional<Command> command;  // to queue this tick
        QString message;                 // to show this tick
    };

    // One tick: the online mode, which jog buttons are pushed and the texts
    // of the speed and ramp edits.
    Outcome Tick(bool online, bool forward, bool reverse, QStringView speedText,
                 QStringView rampText);

    State GetState() const { return state_; }

    // A jog value: trimmed decimal digits up to 1000000; an empty text reads
    // 0. Anything else (signs, letters, blanks inside, too large) is refused.
    static std::optional<quint32> ParseJogValue(QStringView text);

private:
    State state_ = State::Idle;
    quint32 speed_ = 0;
    quint32 ramp_ = 0;
};
