#include "cnc/GCodeParser.h"

#include <charconv>
#include <cmath>
#include <string>

#include "cnc/CncMotion.h"
#include "cnc/GCodeDefinitions.h"

void TrimBlanks(QString& text) {
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin != 0 || end != text.size()) text = text.mid(begin, end - begin);
}

namespace {
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool IsUpperLetter(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool AllDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!IsDigit(c)) return false;
    return true;
}
}  // namespace

bool CheckGCodeSymbol(QString& symbol, char /*letter*/, quint32 spec) {
    if (symbol.isEmpty() || IsDigit(symbol[0])) return false;
    bool onlyUnderscores = true;
    for (QChar c : symbol) {
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || IsUpperLetter(c);
        if (!letter && !IsDigit(c) && c != QLatin1Char('_')) return false;
        if (c != QLatin1Char('_')) onlyUnderscores = false;
    }
    if (onlyUnderscores) return false;
    const QChar first = symbol[0].toUpper();
    const QStringView rest = QStringView(symbol).mid(1);
    const bool boolean = GCodeWord::ValueType(spec) == GCodeWord::kTypeBoolean;
    if (first == QLatin1Char('M') || first == QLatin1Char('I') || first == QLatin1Char('Q'))
        return AllDigits(rest) && boolean;
    if (first == QLatin1Char('D')) {
        if (!AllDigits(rest) || rest.size() > 5 || boolean) return false;
        return rest.toInt() < 45054;
    }
    return true;
}

namespace {
// The checked forms of the two value readers: a value that does not fit is
// reported, never wrapped.
enum class ReadResult { Ok, Malformed, OutOfRange };

// Digits with at most one sign, which must come first; a lone sign is 0.
ReadResult ReadInteger(QStringView text, qint32& value) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i == 0) continue;
        return ReadResult::Malformed;
    }
    std::string digits = text.toLatin1().toStdString();
    if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
    if (digits.empty() || digits == "-") {
        value = 0;
        return ReadResult::Ok;
    }
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) return ReadResult::OutOfRange;
    if (ec != std::errc() || end != digits.data() + digits.size()) return ReadResult::Malformed;
    return ReadResult::Ok;
}

// Digits, at most one sign (first) and at most one '.'; a lone sign or '.'
// is 0. No exponent: every letter starts a new word.
ReadResult ReadReal(QStringView text, double& value) {
    int dots = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) continue;
        if (c == QLatin1Char('.') && ++dots <= 1) continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i == 0) continue;
        return ReadResult::Malformed;
    }
    std::string number = text.toLatin1().toStdString();
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    const bool negative = !number.empty() && number[0] == '-';
    if (negative) number.erase(0, 1);
    if (number.empty() || number == ".") {
        value = 0.0;
        return ReadResult::Ok;
    }
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) return ReadResult::OutOfRange;
    if (ec != std::errc() || end != number.data() + number.size()) return ReadResult::Malformed;
    if (negative) value = -value;
    return ReadResult::Ok;
}

bool IntegerInRange(quint32 type, qint32& value) {
    switch (type) {
        case 1:
            if (value != 0) value = 1;
            return true;
        case 2:
        case 3:
            return value >= -128 && value <= 127;
        case 4:
        case 5:
            return value >= 0 && value <= 255;
        case 6:
            return value >= -32768 && value <= 32767;
        case 7:
        case 8:
            return value >= 0 && value <= 65535;
        default:
            return true;
    }
}

QString RealText(float value) {
    QString text = QString::asprintf("%f", double(value));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

bool HasLetter(const GCodeDefinition& definition, char letter) {
    for (quint32 spec : definition.words)
        if (GCodeWord::Letter(spec) == letter) return true;
    return false;
}

quint32 SpecOf(const GCodeDefinition& definition, char letter) {
    for (quint32 spec : definition.words)
        if (GCodeWord::Letter(spec) == letter) return spec;
    return static_cast<quint32>(static_cast<unsigned char>(letter));
}

std::vector<const GCodeDefinition*> SelectDefinitions(const GCodeDefinitions& definitions,
                                                      quint16 g, quint8 modalFlags) {
    std::vector<const GCodeDefinition*> selected;
    const CncPlaneAxes axes = PlaneAxes(modalFlags);
    const char centreU = axes.centreU == CncLine::kI ? 'I' : 'J';
    const char centreV = axes.centreV == CncLine::kJ ? 'J' : 'K';
    for (const GCodeDefinition& definition : definitions.All()) {
        if (definition.number != g) continue;
        if ((g == 2 || g == 3) &&
            !(HasLetter(definition, centreU) && HasLetter(definition, centreV)) &&
            !HasLetter(definition, 'R'))
            continue;
        selected.push_back(&definition);
    }
    return selected;
}

class LineParser {
public:
    LineParser(CncLine& line, QString& normalised, std::vector<quint32>& errors,
               const GCodeDefinitions& definitions)
        : line_(line), normalised_(normalised), errors_(errors), definitions_(definitions) {}

    // False when parsing must stop at once.
    bool Run(const QString& text, bool lineHasG);
    const std::vector<const GCodeDefinition*>& Candidates() const { return candidates_; }

private:
    struct Pending {
        char letter;
        QString value;
    };

    void Error(char letter, quint32 kind) { errors_.push_back(GCodeError::Make(letter, kind)); }
    void Stop(quint32 code) { errors_.push_back(code); }
    void Mark(char letter) { line_.wordMask |= CncLine::Bit(letter); }
    // False when parsing must stop.
    bool ProcessWord(char letter, const QString& value, quint32 spec);
    bool StoreValue(char letter, const QString& value, quint32 spec);
    bool SelectForG(quint16 g);

    CncLine& line_;
    QString& normalised_;
    std::vector<quint32>& errors_;
    const GCodeDefinitions& definitions_;
    std::vector<const GCodeDefinition*> candidates_;
    std::vector<Pending> queue_;
};

bool LineParser::SelectForG(quint16 g) {
    candidates_ = SelectDefinitions(definitions_, g, line_.modalFlags);
    if (!candidates_.empty()) return true;
    Stop(GCodeError::kNoDefinition);
    return false;
}

bool LineParser::Run(const QString& text, bool lineHasG) {
    qsizetype pos = 0;
    while (pos < text.size()) {
        const char letter = static_cast<char>(text[pos].unicode());
        qsizetype next = pos + 1;
        bool inSymbol = false;
        while (next < text.size()) {
            const QChar c = text[next];
            if (c == QLatin1Char('$'))
                inSymbol = !inSymbol;
            else if (!inSymbol && IsUpperLetter(c))
                break;
            ++next;
        }
        QString value = text.mid(pos + 1, next - pos - 1);
        TrimBlanks(value);
        pos = next;

        if (lineHasG) {
            if (line_.Has('N') && !line_.Has('G') && letter != 'G') {
                Stop(GCodeError::kWordBeforeG);
                return false;
            }
        } else if (!line_.Has('N') && !SelectForG(line_.g)) {
            return false;
        }

        if (letter == 'N' || letter == 'G') {
            if (!ProcessWord(letter, value,
                             letter == 'N' ? GCodeWord::kBuiltInN : GCodeWord::kBuiltInG))
                return false;
            continue;
        }
        std::vector<const GCodeDefinition*> having;
        for (const GCodeDefinition* candidate : candidates_)
            if (HasLetter(*candidate, letter)) having.push_back(candidate);
        if (having.empty()) {
            Error(letter, GCodeError::kUnknownLetter);
            continue;
        }
        candidates_ = std::move(having);
        queue_.push_back({letter, value});
        if (candidates_.size() > 1 && pos < text.size()) continue;
        candidates_.resize(1);
        const std::vector<Pending> pending = std::move(queue_);
        queue_.clear();
        for (const Pending& word : pending)
            if (!ProcessWord(word.letter, word.value, SpecOf(*candidates_.front(), word.letter)))
                return false;
    }
    return true;
}

bool LineParser::ProcessWord(char letter, const QString& value, quint32 spec) {
    const size_t errorsBefore = errors_.size();
    normalised_ += QLatin1Char(' ');
    normalised_ += QLatin1Char(letter);
    const bool stored = StoreValue(letter, value, spec);
    if (letter != 'G') return true;
    if (errors_.size() != errorsBefore) return false;
    return !stored || SelectForG(line_.g);
}

// Stores one word's value; true when the letter was stored and marked.
bool LineParser::StoreValue(char letter, const QString& value, quint32 spec) {
    if (line_.Has(letter) && !GCodeWord::MayRepeat(spec)) {
        Error(letter, GCodeError::kRepeated);
        return false;
    }
    if (value.isEmpty()) {
        Error(letter, GCodeError::kNoValue);
        return false;
    }
    if (value.startsWith(QLatin1Char('$'))) {
        if (!GCodeWord::AllowsSymbol(spec)) {
            Error(letter, GCodeError::kSymbolNotAllowed);
            return false;
        }
        if (value.size() < 2 || !value.endsWith(QLatin1Char('$'))) {
            Error(letter, GCodeError::kBadSymbol);
            return false;
        }
        QString symbol = value.mid(1, value.size() - 2);
        if (!CheckGCodeSymbol(symbol, letter, spec)) {
            Error(letter, GCodeError::kBadSymbol);
            return false;
        }
        line_.SetAddressValue(letter, 0.0f);
        Mark(letter);
        normalised_ += QLatin1Char('$') + symbol.toUpper() + QLatin1Char('$');
        return true;
    }
    const quint32 type = GCodeWord::ValueType(spec);
    if (type == GCodeWord::kTypeReal) {
        double number = 0.0;
        const ReadResult read = ReadReal(value, number);
        if (read == ReadResult::Malformed) {
            Error(letter, GCodeError::kMalformed);
            return false;
        }
        if (read == ReadResult::OutOfRange || std::fabs(number) > 3.4e35) {
            Error(letter, GCodeError::kRealTooLarge);
            return false;
        }
        const auto stored = static_cast<float>(number);
        line_.SetAddressValue(letter, stored);
        Mark(letter);
        normalised_ += RealText(stored);
        return true;
    }
    if (type > GCodeWord::kTypeReal) return false;
    qint32 number = 0;
    const ReadResult read = ReadInteger(value, number);
    if (read == ReadResult::Malformed) {
        Error(letter, GCodeError::kMalformed);
        return false;
    }
    if (read == ReadResult::OutOfRange || !IntegerInRange(type, number)) {
        Error(letter, GCodeError::kOutOfRange);
        return false;
    }
    line_.SetAddressValue(letter, static_cast<float>(number));
    Mark(letter);
    normalised_ += QString::number(number);
    return true;
}

QString StripComments(const QString& source) {
    QString text;
    text.reserve(source.size());
    bool inComment = false;
    for (QChar c : source) {
        if (inComment) {
            if (c == QLatin1Char(')')) inComment = false;
            continue;
        }
        if (c == QLatin1Char('(')) {
            inComment = true;
            continue;
        }
        text += c;
    }
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    if (percent >= 0) text.truncate(percent);
    TrimBlanks(text);
    return text;
}

void ApplyModalCode(CncLine& line, CncExtents& extents) {
    switch (line.g) {
        case 90:
            line.modalFlags &= static_cast<quint8>(~CncLine::kIncremental);
            break;
        case 91:
            line.modalFlags |= CncLine::kIncremental;
            break;
        case 17:
            line.modalFlags = (line.modalFlags & ~CncLine::kPlaneMask) | CncLine::kPlaneXY;
            break;
        case 18:
            line.modalFlags = (line.modalFlags & ~CncLine::kPlaneMask) | CncLine::kPlaneZX;
            break;
        case 19:
            line.modalFlags = (line.modalFlags & ~CncLine::kPlaneMask) | CncLine::kPlaneYZ;
            break;
        default:
            ApplyMotion(line, extents);
            break;
    }
}
}  // namespace

bool ParseGCodeLine(CncLine& line, QString& normalisedText, std::vector<quint32>& errors,
                    CncExtents& extents, const GCodeDefinitions& definitions) {
    const size_t errorsBefore = errors.size();
    normalisedText.clear();
    line.wordMask = 0;
    QString text = StripComments(line.sourceText);
    if (text.isEmpty()) return true;

    int nCount = 0;
    int gCount = 0;
    bool inSymbol = false;
    for (QChar& c : text) {
        if (c == QLatin1Char('$')) {
            inSymbol = !inSymbol;
            continue;
        }
        if (inSymbol) continue;
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
        if (c == QLatin1Char('N')) ++nCount;
        if (c == QLatin1Char('G')) ++gCount;
    }
    if (text[0] != QLatin1Char('N')) {
        errors.push_back(GCodeError::kNotStartingWithN);
        return false;
    }
    if (nCount >= 2) {
        errors.push_back(GCodeError::kSecondN);
        return false;
    }
    if (gCount >= 2) {
        errors.push_back(GCodeError::kSecondG);
        return false;
    }

    LineParser parser(line, normalisedText, errors, definitions);
    if (!parser.Run(text, gCount == 1)) return false;
    if (!parser.Candidates().empty()) {
        for (quint32 spec : parser.Candidates().front()->words) {
            const char letter = GCodeWord::Letter(spec);
            if (GCodeWord::IsRequired(spec) && !line.Has(letter))
                errors.push_back(GCodeError::Make(letter, GCodeError::kMissingRequired));
        }
    }
    TrimBlanks(normalisedText);
    if (errors.size() != errorsBefore) return false;
    ApplyModalCode(line, extents);
    return true;
}
