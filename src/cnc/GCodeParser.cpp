/*
 * Checks one line of G code against the definition table and fills in its values, its word mask
 * and a normalised text. ParseGCodeLine strips comments, converts to upper case and checks the
 * count of N and G words; LineParser then splits the text into words, narrows the candidate
 * definitions with the letters it meets and stores the queued words once one definition is
 * settled. Errors are collected in a shared list, and some let parsing go on so that one pass can
 * report several. Modal codes and motion take effect last, after a line without errors, so a
 * failed line does not touch the extents.
 */
#include "cnc/GCodeParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "cnc/CncMotion.h"
#include "cnc/GCodeDefinitions.h"

namespace {
bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool IsUpperLetter(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

QStringView TrimmedBlanks(QStringView text) {
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

bool AllDigits(QStringView text) {
    if (text.isEmpty()) return false;
    return std::all_of(text.begin(), text.end(), IsDigit);
}
}  // namespace

void TrimBlanks(QString& text) {
    const QStringView trimmed = TrimmedBlanks(text);
    if (trimmed.size() != text.size()) text = trimmed.toString();
}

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
        if (!AllDigits(rest) || boolean) return false;
        // The value decides, however many leading zeros it is written with.
        QStringView digits = rest;
        while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
            digits = digits.mid(1);
        // The length test comes first, so toInt sees at most 99999. D0045053 is cut to 45053 and
        // passes; D45054 does not.
        return digits.size() <= 5 && digits.toInt() < 45054;
    }
    return true;
}

namespace {
// The checked forms of the two value readers: a value that does not fit is
// reported, never wrapped.
enum class ReadResult { Ok, Malformed, OutOfRange };

// A value's characters, already checked to be digits, signs and '.', as
// Latin-1 for the number readers.
class Latin1Buffer {
public:
    // Up to 64 characters fit in small_; longer text goes to large_, so a long run of digits is
    // read in full.
    explicit Latin1Buffer(QStringView text) {
        if (text.size() > static_cast<qsizetype>(sizeof(small_))) {
            large_.resize(static_cast<size_t>(text.size()));
            data_ = large_.data();
        }
        for (qsizetype i = 0; i < text.size(); ++i)
            data_[i] = static_cast<char>(text[i].unicode());
        end_ = data_ + text.size();
    }
    // data_ and end_ point into the object's own storage, so a copied object would point into the
    // one it came from.
    Latin1Buffer(const Latin1Buffer&) = delete;
    Latin1Buffer& operator=(const Latin1Buffer&) = delete;
    const char* begin() const { return data_; }
    const char* end() const { return end_; }

private:
    char small_[64];
    std::string large_;
    char* data_ = small_;
    const char* end_ = small_;
};

// Digits with at most one sign, which must come first; a lone sign is 0.
ReadResult ReadInteger(QStringView text, qint32& value) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i == 0) continue;
        return ReadResult::Malformed;
    }
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped here.
    if (!text.isEmpty() && text.front() == QLatin1Char('+')) text = text.mid(1);
    if (text.isEmpty() || text == QLatin1String("-")) {
        value = 0;
        return ReadResult::Ok;
    }
    const Latin1Buffer digits(text);
    const auto [stop, ec] = std::from_chars(digits.begin(), digits.end(), value);
    if (ec == std::errc::result_out_of_range) return ReadResult::OutOfRange;
    if (ec != std::errc() || stop != digits.end()) return ReadResult::Malformed;
    return ReadResult::Ok;
}

// Digits, at most one sign (first) and at most one '.'; a lone sign or '.'
// is 0. No exponent: every letter starts a new word. A value too small for a
// double (many zeros after the point) reads as 0; only a value too large for
// one is out of range.
ReadResult ReadReal(QStringView text, double& value) {
    int dots = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) continue;
        if (c == QLatin1Char('.') && ++dots <= 1) continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i == 0) continue;
        return ReadResult::Malformed;
    }
    if (!text.isEmpty() && text.front() == QLatin1Char('+')) text = text.mid(1);
    const bool negative = !text.isEmpty() && text.front() == QLatin1Char('-');
    if (negative) text = text.mid(1);
    if (text.isEmpty() || text == QLatin1String(".")) {
        value = 0.0;
        return ReadResult::Ok;
    }
    const Latin1Buffer number(text);
    const auto [stop, ec] =
        std::from_chars(number.begin(), number.end(), value, std::chars_format::fixed);
    // std::from_chars reports the same error for too large and too small. A digit other than 0
    // before the point tells them apart: a 1 followed by 400 zeros is too large, while 0. followed
    // by 400 zeros and a 1 becomes 0.
    if (ec == std::errc::result_out_of_range && stop == number.end()) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const QStringView whole = point < 0 ? text : text.first(point);
        const bool atLeastOne =
            std::any_of(whole.begin(), whole.end(), [](QChar c) { return c != QLatin1Char('0'); });
        if (atLeastOne) return ReadResult::OutOfRange;
        value = 0.0;
    } else if (ec != std::errc() || stop != number.end()) {
        return ReadResult::Malformed;
    }
    if (negative) value = -value;
    return ReadResult::Ok;
}

// Types outside the listed cases accept all that ReadInteger could read. Type 1 changes the value
// through the reference: 5 becomes 1, and that is what is stored and printed.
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

// The value as read (not as stored in single precision) printed with six
// decimals, then trailing zeros and a trailing '.' removed.
void AppendReal(QString& text, double value) {
    // StoreValue lets through at most 3.4e35, which prints as 36 digits; with sign, point and six
    // decimals that is 44 characters.
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    if (ec != std::errc()) return;
    const char* last = end;
    if (std::find(static_cast<const char*>(buffer), last, '.') != last) {
        // 12.500000 becomes 12.5 and 100.000000 becomes 100: the loop stops at the point, so zeros
        // before it stay.
        while (last[-1] == '0')
            --last;
        if (last[-1] == '.') --last;
    }
    text += QLatin1StringView(buffer, last - buffer);
}

void AppendInteger(QString& text, qint32 value) {
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (ec == std::errc()) text += QLatin1StringView(buffer, end - buffer);
}

bool HasLetter(const GCodeDefinition& definition, char letter) {
    return std::any_of(definition.words.begin(), definition.words.end(),
                       [letter](quint32 spec) { return GCodeWord::Letter(spec) == letter; });
}

quint32 SpecOf(const GCodeDefinition& definition, char letter) {
    for (quint32 spec : definition.words)
        if (GCodeWord::Letter(spec) == letter) return spec;
    // Letter bits alone: no repeat, no symbol, and value type 0, which is read as an integer.
    return static_cast<quint32>(static_cast<unsigned char>(letter));
}

// The definitions of G code g; for arcs only those that can take the
// centre words of the working plane or a radius.
void SelectDefinitions(const GCodeDefinitions& definitions, quint16 g, quint8 modalFlags,
                       std::vector<const GCodeDefinition*>& selected) {
    selected.clear();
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
}

class LineParser {
public:
    struct Pending {
        char letter;
        QStringView value;
    };
    // Lists kept from line to line, so that a line allocates nothing for them.
    struct Scratch {
        std::vector<const GCodeDefinition*> candidates;
        std::vector<Pending> queue;
    };

    LineParser(CncLine& line, QString& normalised, std::vector<quint32>& errors,
               const GCodeDefinitions& definitions, Scratch& scratch)
        : line_(line),
          normalised_(normalised),
          errors_(errors),
          definitions_(definitions),
          candidates_(scratch.candidates),
          queue_(scratch.queue) {
        // The lists still hold the previous line's pointers and views, which may no longer be
        // valid; clearing drops them but keeps the memory.
        candidates_.clear();
        queue_.clear();
    }

    // False when parsing must stop at once.
    bool Run(QStringView text, bool lineHasG);
    const std::vector<const GCodeDefinition*>& Candidates() const { return candidates_; }

private:
    void Error(char letter, quint32 kind) { errors_.push_back(GCodeError::Make(letter, kind)); }
    void Stop(quint32 code) { errors_.push_back(code); }
    void Mark(char letter) { line_.wordMask |= CncLine::Bit(letter); }
    // False when parsing must stop.
    bool ProcessWord(char letter, QStringView value, quint32 spec);
    bool StoreValue(char letter, QStringView value, quint32 spec);
    bool SelectForG(quint16 g);

    CncLine& line_;
    QString& normalised_;
    std::vector<quint32>& errors_;
    const GCodeDefinitions& definitions_;
    std::vector<const GCodeDefinition*>& candidates_;
    std::vector<Pending>& queue_;
};

// Replaces the candidates by those for g and the plane in force. Without a candidate no word could
// get a specification, so parsing ends.
bool LineParser::SelectForG(quint16 g) {
    SelectDefinitions(definitions_, g, line_.modalFlags, candidates_);
    if (!candidates_.empty()) return true;
    Stop(GCodeError::kNoDefinition);
    return false;
}

// Words wait in the queue until one definition is left, because their specifications may differ
// between candidates. With one definition of X and Y and another of X and Z, X is queued, Z leaves
// the second one, and both words are then read by its rules.
bool LineParser::Run(QStringView text, bool lineHasG) {
    qsizetype pos = 0;
    while (pos < text.size()) {
        // A word: its letter, then everything up to the next letter outside
        // a symbol.
        const char letter = static_cast<char>(text[pos].unicode());
        // The scan stops at an upper-case letter or at the end, and ParseGCodeLine has checked the
        // leading N, so each round starts on a letter.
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
        const QStringView value = TrimmedBlanks(text.mid(pos + 1, next - pos - 1));
        pos = next;

        // Lines with a G word must have it right after N, since it chooses the definitions: N10 X5
        // G1 stops at X. Lines without one use the G code in force, selected at the first word,
        // before N is marked.
        if (lineHasG) {
            if (line_.Has('N') && !line_.Has('G') && letter != 'G') {
                Stop(GCodeError::kWordBeforeG);
                return false;
            }
        } else if (!line_.Has('N') && !SelectForG(line_.g)) {
            return false;
        }

        if (letter == 'N' || letter == 'G') {
            // N and G need no entry in a definition. By its value type 4, G accepts 0 to 255; N
            // has type 10 and takes any signed 32-bit integer.
            const quint32 spec = letter == 'N' ? GCodeWord::kBuiltInN : GCodeWord::kBuiltInG;
            if (!ProcessWord(letter, value, spec)) return false;
            continue;
        }
        const auto hasLetter = [letter](const GCodeDefinition* d) { return HasLetter(*d, letter); };
        if (std::none_of(candidates_.begin(), candidates_.end(), hasLetter)) {
            // Dropped; words still queued wait for the next word or, at the
            // end of the line, are processed below.
            Error(letter, GCodeError::kUnknownLetter);
        } else {
            std::erase_if(candidates_, [&](const GCodeDefinition* d) { return !hasLetter(d); });
            queue_.push_back({letter, value});
        }
        // At the end of the line several candidates may be left; the first in table order then
        // wins. A queued word means that at least one candidate has its letter, so the list is not
        // empty below.
        if (queue_.empty() || (candidates_.size() > 1 && pos < text.size())) continue;
        // One definition decides: the queued words take their specifications
        // from it.
        candidates_.resize(1);
        for (size_t i = 0; i < queue_.size(); ++i) {
            const Pending word = queue_[i];
            if (!ProcessWord(word.letter, word.value, SpecOf(*candidates_.front(), word.letter)))
                return false;
        }
        queue_.clear();
    }
    return true;
}

bool LineParser::ProcessWord(char letter, QStringView value, quint32 spec) {
    const size_t errorsBefore = errors_.size();
    normalised_ += QLatin1Char(' ');
    normalised_ += QLatin1Char(letter);
    const bool stored = StoreValue(letter, value, spec);
    if (letter != 'G') return true;
    // Other words with errors let the line go on to collect more; a G word that fails ends it, as
    // its definitions would be unknown.
    if (errors_.size() != errorsBefore) return false;
    return !stored || SelectForG(line_.g);
}

// Stores one word's value; true when the letter was stored and marked.
bool LineParser::StoreValue(char letter, QStringView value, quint32 spec) {
    // A letter is marked after its value passes, so a word rejected earlier does not make the next
    // one with that letter a repeat.
    if (line_.Has(letter) && !GCodeWord::MayRepeat(spec)) {
        Error(letter, GCodeError::kRepeated);
        return false;
    }
    if (value.isEmpty()) {
        Error(letter, GCodeError::kNoValue);
        return false;
    }
    if (value.front() == QLatin1Char('$')) {
        if (!GCodeWord::AllowsSymbol(spec)) {
            Error(letter, GCodeError::kSymbolNotAllowed);
            return false;
        }
        // A lone $ is both first and last character, hence the length test; $$ gives an empty
        // name, which CheckGCodeSymbol refuses.
        if (value.size() < 2 || value.back() != QLatin1Char('$')) {
            Error(letter, GCodeError::kBadSymbol);
            return false;
        }
        QString symbol = value.mid(1, value.size() - 2).toString();
        if (!CheckGCodeSymbol(symbol, letter, spec)) {
            Error(letter, GCodeError::kBadSymbol);
            return false;
        }
        // A symbol has no number here: the line is given 0 and the name lives on in the normalised
        // text.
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
        // The limit lies below the largest float, so the conversion to single precision stays
        // finite.
        if (read == ReadResult::OutOfRange || std::fabs(number) > 3.4e35) {
            Error(letter, GCodeError::kRealTooLarge);
            return false;
        }
        line_.SetAddressValue(letter, static_cast<float>(number));
        Mark(letter);
        AppendReal(normalised_, number);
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
    AppendInteger(normalised_, number);
    return true;
}

// The text without comments, cut at the first '%' and trimmed.
QString StripComments(const QString& source) {
    if (!source.contains(QLatin1Char('(')) && !source.contains(QLatin1Char('%')))
        return TrimmedBlanks(source).toString();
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
    // Searched after the comments are gone, so N10 (50%) X5 keeps its X word. A comment without a
    // closing bracket swallows the rest of the line.
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    if (percent >= 0) text.truncate(percent);
    return TrimmedBlanks(text).toString();
}

void ApplyModalCode(CncLine& line, CncExtents& extents) {
    const auto withPlane = [&line](quint8 plane) {
        // Clearing the old plane first keeps the bits of two planes from mixing.
        return static_cast<quint8>((line.modalFlags & ~CncLine::kPlaneMask) | plane);
    };
    switch (line.g) {
        case 90:
            line.modalFlags &= static_cast<quint8>(~CncLine::kIncremental);
            break;
        case 91:
            line.modalFlags |= CncLine::kIncremental;
            break;
        case 17:
            line.modalFlags = withPlane(CncLine::kPlaneXY);
            break;
        case 18:
            line.modalFlags = withPlane(CncLine::kPlaneZX);
            break;
        case 19:
            line.modalFlags = withPlane(CncLine::kPlaneYZ);
            break;
        default:
            ApplyMotion(line, extents);
            break;
    }
}
}  // namespace

bool ParseGCodeLine(CncLine& line, QString& normalisedText, std::vector<quint32>& errors,
                    CncExtents& extents, const GCodeDefinitions& definitions) {
    // The list may already hold errors, so success is judged by growth, not by emptiness.
    const size_t errorsBefore = errors.size();
    normalisedText.clear();
    // Of the line's state just the mask starts afresh: G code, values and flags still hold what
    // was carried from earlier lines. On failure the line may be partly overwritten, and the
    // caller has to restore it.
    line.wordMask = 0;
    QString text = StripComments(line.sourceText);
    if (text.isEmpty()) return true;

    // Upper case outside symbols; count N and G there.
    int nCount = 0;
    int gCount = 0;
    bool inSymbol = false;
    for (QChar& c : text) {
        if (c == QLatin1Char('$')) {
            inSymbol = !inSymbol;
            continue;
        }
        // Letters in a symbol do not count: N10 X$NEXT$ has one N, and the symbol keeps its case
        // until StoreValue raises it.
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

    // The parser runs on the user-interface thread only; its lists are kept.
    static LineParser::Scratch scratch;
    normalisedText.reserve(text.size() + 8);
    LineParser parser(line, normalisedText, errors, definitions, scratch);
    if (!parser.Run(text, gCount == 1)) return false;
    // When several candidates remain, the first in table order sets the required words. A word
    // rejected for its value was not marked, so if required it is reported here a second time, as
    // missing.
    if (!parser.Candidates().empty()) {
        for (quint32 spec : parser.Candidates().front()->words) {
            const char letter = GCodeWord::Letter(spec);
            if (GCodeWord::IsRequired(spec) && !line.Has(letter))
                errors.push_back(GCodeError::Make(letter, GCodeError::kMissingRequired));
        }
    }
    TrimBlanks(normalisedText);
    if (errors.size() != errorsBefore) return false;
    // Runs after the checks, so the arc and the extents come from a complete line: n10 g1 x5.50
    // with a real X reaches this point as N10 G1 X5.5.
    ApplyModalCode(line, extents);
    return true;
}
