/*
 * Steps the jog as a small state machine: the tick that sees a press reads and keeps the speed and
 * ramp, and later ticks repeat the command with those kept values, so editing the texts during a
 * jog has no effect. Release or loss of online mode returns to idle, and a button still held
 * afterwards starts with a new read.
 */
#include "network/ServoJog.h"

#include "network/NetworkTexts.h"

std::optional<quint32> ServoJog::ParseJogValue(QStringView text) {
    text = text.trimmed();
    quint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + quint64(c.unicode() - u'0');
        // Checked at every digit, so a text of any length cannot overflow the sum.
        if (value > kMaxValue) return std::nullopt;
    }
    return quint32(value);
}

ServoJog::Outcome ServoJog::Tick(bool online, bool forward, bool reverse, QStringView speedText,
                                 QStringView rampText) {
    Outcome outcome;
    if (!online) {
        state_ = State::Idle;
        return outcome;
    }
    const bool pushed = forward || reverse;
    switch (state_) {
        case State::Idle: {
            if (!pushed) return outcome;
            // Set before parsing so that a refused text leaves this state behind. The next tick
            // only returns to Idle, so a held button with a bad text brings the message on every
            // second tick.
            state_ = State::Reading;
            const std::optional<quint32> speed = ParseJogValue(speedText);
            if (!speed) {
                outcome.message = NetworkTexts::kJogSpeedRange.toString();
                return outcome;
            }
            const std::optional<quint32> ramp = ParseJogValue(rampText);
            if (!ramp) {
                outcome.message = NetworkTexts::kJogRampRange.toString();
                return outcome;
            }
            speed_ = *speed;
            ramp_ = *ramp;
            state_ = State::Jogging;
            return outcome;
        }
        case State::Jogging:
            if (!pushed) {
                state_ = State::Idle;
                return outcome;
            }
            // Forward wins when both buttons are pushed.
            outcome.command = Command{quint8(forward ? 0 : 1), speed_, ramp_};
            return outcome;
        case State::Reading:
            state_ = State::Idle;
            return outcome;
    }
    return outcome;
}
