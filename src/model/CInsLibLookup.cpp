// Lookups of the instruction library: by mnemonic, by code, operands by
// direction, the contact families and the instruction help texts.

#include <QDir>
#include <QFile>
#include <array>

#include "common/CodePage.h"
#include "common/FileErrorText.h"
#include "model/CInsLib.h"
#include "model/InsLibTexts.h"

namespace {

struct ContactFamily {
    const char* ld;
    const char* andForm;
    const char* orForm;
};

// Every contact that starts a rung in its load form, with its series and
// parallel forms.
constexpr std::array<ContactFamily, 32> ContactFamilies{{
    {"LD", "AND", "OR"},          {"LDI", "ANI", "ORI"},        {"LDP", "ANDP", "ORP"},
    {"LDF", "ANDF", "ORF"},       {"LD&", "AND&", "OR&"},       {"DLD&", "DAND&", "DOR&"},
    {"LD|", "AND|", "OR|"},       {"DLD|", "DAND|", "DOR|"},    {"LD^", "AND^", "OR^"},
    {"DLD^", "DAND^", "DOR^"},    {"LD=", "AND=", "OR="},       {"DLD=", "DAND=", "DOR="},
    {"LD<", "AND<", "OR<"},       {"DLD<", "DAND<", "DOR<"},    {"LD>", "AND>", "OR>"},
    {"DLD>", "DAND>", "DOR>"},    {"LD<>", "AND<>", "OR<>"},    {"DLD<>", "DAND<>", "DOR<>"},
    {"LD<=", "AND<=", "OR<="},    {"DLD<=", "DAND<=", "DOR<="}, {"LD>=", "AND>=", "OR>="},
    {"DLD>=", "DAND>=", "DOR>="}, {"BLD", "BAND", "BOR"},       {"DBLD", "DBAND", "DBOR"},
    {"BLDI", "BANI", "BORI"},     {"DBLDI", "DBANI", "DBORI"},  {"FLD=", "FAND=", "FOR="},
    {"FLD<", "FAND<", "FOR<"},    {"FLD>", "FAND>", "FOR>"},    {"FLD<>", "FAND<>", "FOR<>"},
    {"FLD<=", "FAND<=", "FOR<="}, {"FLD>=", "FAND>=", "FOR>="},
}};

using Column = const char* ContactFamily::*;

// Returns the whole row, so the caller can read the contact's other forms from it. The comparison
// is exact, so the text must be upper-cased already.
const ContactFamily* FindFamily(const QString& upper, Column column) {
    for (const ContactFamily& family : ContactFamilies)
        if (upper == QLatin1String(family.*column)) return &family;
    return nullptr;
}

// Finds the row by one column and reads another: "ldp" from ld to andForm gives "ANDP", while
// "MOV" has no row and comes back as "MOV".
QString Convert(const QString& mnemonic, Column from, Column to) {
    const QString upper = mnemonic.toUpper();
    const ContactFamily* family = FindFamily(upper, from);
    return family ? QString::fromLatin1(family->*to) : upper;
}

// Ignores case as the case-folded index keys do; otherwise a run crossing into the last group
// could break off there.
bool SameMnemonic(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only a matching operand lowers n, since the short circuit skips the decrement for the others.
// With directions input, output, in-out and n = 1 for input, the first lowers n to 0, the second
// is passed over and the third is returned.
const OperandSpec* NthOperand(const InsRecord& record, int n, bool wantOutput) {
    if (n < 0) return nullptr;
    for (const OperandSpec& op : record.operands) {
        const quint8 dir = op.GetDirection();
        const bool match = wantOutput ? dir == OperandSpec::Output
                                      : (dir == OperandSpec::Input || dir == OperandSpec::InOut);
        if (match && n-- == 0) return &op;
    }
    return nullptr;
}

// Strips six ASCII blanks only, so other Unicode spaces stay. A line of nothing but these blanks
// becomes empty, which GetInstructionComment takes as the end of a paragraph.
QString LeftTrimmed(QStringView line) {
    qsizetype i = 0;
    while (i < line.size()) {
        const char16_t c = line[i].unicode();
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\v' && c != u'\f') break;
        ++i;
    }
    return line.mid(i).toString();
}

}  // namespace

void CInsLib::BuildIndex() const {
    if (indexValid_) return;
    indexed_.clear();
    nameIndex_.clear();
    codeIndex_.clear();
    NameRun* run = nullptr;  // the first run of `previous`, while it lasts
    QString previous;
    for (int g = 0; g + 1 < groups_.size(); ++g) {
        const QList<InsRecord>& records = groups_[g].records;
        for (int r = 0; r < records.size(); ++r) {
            QString key = records[r].mnemonic.toCaseFolded();
            if (run && key == previous) {
                ++run->length;
            } else {
                // Another mnemonic ends the run, and the pointer into the hash is dropped before
                // an insertion can move the entries. A mnemonic that returns later is already in
                // the hash and starts no new run: for LD, LD, OUT, LD the run of LD has length 2.
                run = nullptr;
                if (!nameIndex_.contains(key))
                    run = &*nameIndex_.insert(key, {indexed_.size(), 1, false});
            }
            if (!codeIndex_.contains(records[r].code)) codeIndex_.insert(records[r].code, {g, r});
            indexed_.append({g, r});
            previous = std::move(key);
        }
    }
    // A run still alive here ends with the last indexed record, so FindByName has to go on at the
    // start of the last group.
    if (run) run->open = true;
    indexValid_ = true;
}

QList<const InsRecord*> CInsLib::FindByName(const QString& mnemonic) const {
    QList<const InsRecord*> found;
    if (groups_.isEmpty()) return found;
    BuildIndex();

    const QList<InsRecord>& last = groups_.last().records;
    qsizetype r = 0;
    const auto hit = nameIndex_.constFind(mnemonic.toCaseFolded());
    if (hit != nameIndex_.constEnd()) {
        found.reserve(hit->length);
        for (qsizetype i = hit->first; i < hit->first + hit->length; ++i)
            found.append(&At(indexed_[i]));
        // A closed run was ended by another mnemonic, so equal records in the last group are not
        // adjacent to it and are left out. An open run goes on there from r = 0.
        if (!hit->open) return found;
    } else {
        // Not among the indexed groups: the first run, if any, is in the last.
        while (r < last.size() && !SameMnemonic(last[r].mnemonic, mnemonic))
            ++r;
    }
    for (; r < last.size() && SameMnemonic(last[r].mnemonic, mnemonic); ++r)
        found.append(&last[r]);
    return found;
}

// 0xF33B is a call code, 0xF33C is not, because its low byte is 60.
bool CInsLib::IsFbCallCode(quint16 code) {
    const quint8 high = code >> 8;
    return high >= 0xF0 && high <= 0xF8 && (code & 0xFF) <= 59;
}

// With lowByteOnly, 0xF305 finds a record coded 0xF105, since both end in 0x05; the first such
// record wins.
const InsRecord* CInsLib::FindByCodeInLastGroup(quint16 code, bool lowByteOnly) const {
    if (groups_.isEmpty()) return nullptr;
    for (const InsRecord& rec : groups_.last().records) {
        const bool match = lowByteOnly ? (rec.code & 0xFF) == (code & 0xFF) : rec.code == code;
        if (match) return &rec;
    }
    return nullptr;
}

const InsRecord* CInsLib::FindByCode(quint16 code) const {
    // A call names its block by the low byte; the high byte carries the
    // block's variable count, which may have changed since the call was coded.
    if (IsFbCallCode(code)) return FindByCodeInLastGroup(code, true);
    BuildIndex();
    // The index is asked first because its groups precede the last one, so the earliest record
    // wins when a code occurs in both.
    const auto hit = codeIndex_.constFind(code);
    if (hit != codeIndex_.constEnd()) return &At(*hit);
    return FindByCodeInLastGroup(code, false);
}

const OperandSpec* CInsLib::GetInputOperand(const InsRecord& record, int n) {
    return NthOperand(record, n, false);
}

const OperandSpec* CInsLib::GetOutputOperand(const InsRecord& record, int n) {
    return NthOperand(record, n, true);
}

bool CInsLib::AllowsDeviceType(const OperandSpec& operand, quint8 kindCode) {
    return operand.deviceKinds.contains(kindCode);
}

QString CInsLib::LdToAnd(const QString& mnemonic) {
    return Convert(mnemonic, &ContactFamily::ld, &ContactFamily::andForm);
}

QString CInsLib::LdToOr(const QString& mnemonic) {
    return Convert(mnemonic, &ContactFamily::ld, &ContactFamily::orForm);
}

QString CInsLib::AndToLd(const QString& mnemonic) {
    return Convert(mnemonic, &ContactFamily::andForm, &ContactFamily::ld);
}

QString CInsLib::OrToLd(const QString& mnemonic) {
    return Convert(mnemonic, &ContactFamily::orForm, &ContactFamily::ld);
}

// INV counts as a load form here but has no row in the table, so LdToAnd and LdToOr return it
// unchanged.
bool CInsLib::IsLdForm(const QString& mnemonic) {
    const QString upper = mnemonic.toUpper();
    return upper == QLatin1String("INV") || FindFamily(upper, &ContactFamily::ld);
}

bool CInsLib::IsAndForm(const QString& mnemonic) {
    return FindFamily(mnemonic.toUpper(), &ContactFamily::andForm);
}

bool CInsLib::IsOrForm(const QString& mnemonic) {
    return FindFamily(mnemonic.toUpper(), &ContactFamily::orForm);
}

bool CInsLib::IsEdgeContact(const QString& mnemonic) {
    static const QStringList edges{"LDP", "LDF", "ANDP", "ANDF", "ORP", "ORF"};
    return edges.contains(mnemonic, Qt::CaseSensitive);
}

bool CInsLib::IsNotRetOrEnd(const QString& mnemonic) {
    return mnemonic != QLatin1String("END") && mnemonic != QLatin1String("RET");
}

// Clearing the read flag makes the next request read the file again, even for the same path, and
// lets a failure be reported once more.
void CInsLib::SetHelpTextFile(const QString& path) {
    helpTextPath_ = path;
    helpTextRead_ = false;
    helpTextLines_.clear();
}

QString CInsLib::GetInstructionComment(const QString& mnemonic, QString* error) const {
    // The file is read once per naming; a failure is reported on that first
    // request only, so a missing file does not raise a box on every tooltip.
    if (!helpTextRead_) {
        // Set before the file is opened, so a failed open counts as read too and later requests
        // search an empty list.
        helpTextRead_ = true;
        QFile file(helpTextPath_);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = InsLibTexts::kFileError.arg(QDir::toNativeSeparators(helpTextPath_),
                                                     FileErrorText(file));
            return {};
        }
        const QString text = CodePage::Decode(file.readAll());
        for (QStringView line : QStringView(text).split(u'\n')) {
            if (line.endsWith(u'\r')) line.chop(1);  // CR LF line ends
            helpTextLines_.append(LeftTrimmed(line));
        }
    }

    // The closing tag is part of the key, so a search for LD does not stop at the line for LDI.
    // The match is case-sensitive and must stand at the start of the trimmed line.
    const QString key = QStringLiteral("<b>") + mnemonic + QStringLiteral("</b>");
    for (qsizetype i = 0; i < helpTextLines_.size(); ++i) {
        if (!helpTextLines_[i].startsWith(key)) continue;
        QString paragraph = helpTextLines_[i].mid(key.size());
        // The paragraph runs to the next empty line or the end of the file; its lines are joined
        // with nothing between them.
        for (qsizetype j = i + 1; j < helpTextLines_.size() && !helpTextLines_[j].isEmpty(); ++j)
            paragraph += helpTextLines_[j];
        QString shown = mnemonic;
        // The ampersand is escaped first; done later, it would also change the ampersands that
        // begin the other entities. The search above uses the raw mnemonic, only the shown heading
        // is escaped.
        shown.replace(u'&', QStringLiteral("&amp;"))
            .replace(u'<', QStringLiteral("&lt;"))
            .replace(u'>', QStringLiteral("&gt;"))
            .replace(u'"', QStringLiteral("&quot;"));
        return QStringLiteral("<b>") + shown + QStringLiteral("</b>") + paragraph;
    }
    return {};
}
