/*
 * Turns a device text into checked fields and back. Parse normalises the text, reads it from left
 * to right and keeps a list of the kind's ranges that can still hold the device; the number, the
 * index register and the bit each narrow that list, and an empty list is an error. Format writes
 * the parts in the order in which Parse reads them, which lets Recheck and Offset validate changed
 * fields by formatting and parsing them again. Serialize stores the fields as they are, range list
 * included, without consulting the device library.
 */
#include "model/CMem.h"

#include "common/Archive.h"
#include "model/DeviceTexts.h"

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsLetter(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

bool IsAsciiSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// A device text trimmed, in upper case and without spaces and tabs. Short
// ASCII texts (all that users type) are normalised into a buffer on the
// stack; anything else takes the general route through QString.
class NormalText {
public:
    // Each character yields at most one, so 64 characters always fit the buffer. "k1 ab 100"
    // becomes "K1AB100"; a line break inside the text stays, as only spaces and tabs are dropped
    // there. Other text goes through QString, where upper-casing may lengthen it.
    explicit NormalText(QStringView text) {
        if (text.size() <= kInline && IsPlainAscii(text)) {
            qsizetype begin = 0;
            qsizetype end = text.size();
            while (begin < end && IsAsciiSpace(text[begin].unicode()))
                ++begin;
            while (end > begin && IsAsciiSpace(text[end - 1].unicode()))
                --end;
            for (qsizetype i = begin; i < end; ++i) {
                char16_t c = text[i].unicode();
                if (c == u' ' || c == u'\t') continue;
                if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
                buffer_[size_++] = c;
            }
            view_ = QStringView(buffer_, size_);
        } else {
            heap_ = text.trimmed().toString().toUpper();
            heap_.removeIf([](QChar c) { return c == u' ' || c == u'\t'; });
            view_ = heap_;
        }
    }
    // The view points into the object's own storage, so a copied view would still refer to the
    // storage of its source.
    NormalText(const NormalText&) = delete;
    NormalText& operator=(const NormalText&) = delete;

    QStringView View() const { return view_; }

private:
    static constexpr qsizetype kInline = 64;

    static bool IsPlainAscii(QStringView text) {
        for (QChar c : text)
            if (c.unicode() >= 0x80) return false;
        return true;
    }

    char16_t buffer_[kInline];
    qsizetype size_ = 0;
    QString heap_;
    QStringView view_;
};

// Reads the run of digits at `pos` (there is at least one), saturating far
// above every limit the parser checks.
quint64 ReadDigits(QStringView s, qsizetype& pos) {
    quint64 value = 0;
    // The position moves on even when the value stops growing, so parsing resumes after the whole
    // number. The value stays below 5 * 10^10, far from overflow.
    for (; pos < s.size() && IsDigit(s[pos].unicode()); ++pos)
        if (value < 0x100000000ULL) value = value * 10 + (s[pos].unicode() - u'0');
    return value;
}

QStringView ReadLetters(QStringView s, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < s.size() && IsLetter(s[pos].unicode()))
        ++pos;
    return s.mid(start, pos - start);
}

template <typename Keep>
void FilterRanges(CMem::RangeList& list, const DeviceKind& kind, Keep keep) {
    qsizetype out = 0;
    for (quint32 index : list)
        if (keep(kind.ranges[index])) list[out++] = index;
    list.resize(out);
}

void AppendNumber(QString& out, quint32 value) {
    // Ten digits hold the largest quint32, 4294967295. They are produced from the lowest up and
    // appended in reverse; the do loop gives zero its one digit.
    char16_t digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        out.append(QChar(digits[--n]));
}

}  // namespace

// Compares the range list and the valid flag too, so two devices that format alike can still
// differ.
bool CMem::operator==(const CMem& other) const {
    return kind_ == other.kind_ && number_ == other.number_ && bitFlag_ == other.bitFlag_ &&
           bit_ == other.bit_ && byteGroup_ == other.byteGroup_ && byteCount_ == other.byteCount_ &&
           valid_ == other.valid_ && ranges_ == other.ranges_ && indexKind_ == other.indexKind_ &&
           indexNumber_ == other.indexNumber_;
}

// Keeps the low three bits, so 9 becomes bit 1. The range list and the valid flag stay as they
// were; Recheck derives them from the new fields.
void CMem::SetBit(quint8 bit) {
    bitFlag_ = true;
    bit_ = bit & 0x07;
}

void CMem::ClearBit() {
    bitFlag_ = false;
    bit_ = 0;
}

void CMem::SetByteGroup(quint8 count) {
    byteGroup_ = count != 0;
    byteCount_ = count & 0x07;
}

// Kind 0 stands for no index register: Format then leaves out the register and its number.
void CMem::SetIndex(quint8 kind, quint16 number) {
    indexKind_ = kind & 0x1F;
    indexNumber_ = number;
}

void CMem::Reset() {
    kind_ = 0;
    number_ = 0;
    bitFlag_ = false;
    bit_ = 0;
    byteGroup_ = false;
    byteCount_ = 0;
    valid_ = false;
    ranges_.clear();
    indexKind_ = 0;
    indexNumber_ = 0;
}

// On failure the fields read so far stay set while valid_ remains false; only the two successful
// ends set it.
bool CMem::Parse(QStringView text, QString* error, const CMemLib& lib) {
    using namespace DeviceTexts;
    Reset();
    // Messages are only built when the caller asks for them.
    const auto fail = [error](QStringView message, auto... args) {
        if (error) {
            if constexpr (sizeof...(args) == 0)
                *error = message.toString();
            else
                *error = message.arg(args...);
        }
        return false;
    };
    const NormalText normal(text);
    const QStringView s = normal.View();
    const qsizetype size = s.size();
    if (size == 0) return fail(kNameEmpty);
    qsizetype pos = 0;

    // Byte group: "K" and a count of 1-4.
    if (s[0] == u'K') {
        ++pos;
        if (pos == size || !IsDigit(s[pos].unicode())) return fail(kByteGroupError);
        const quint64 count = ReadDigits(s, pos);
        if (count == 0 || count > 4) return fail(kByteGroupError);
        byteGroup_ = true;
        byteCount_ = static_cast<quint8>(count);
    }

    const int kindIndex = lib.FindName(ReadLetters(s, pos));
    if (kindIndex < 0) return fail(kNameUnknown);
    const DeviceKind& kind = lib.GetKinds()[kindIndex];
    kind_ = kind.code;
    if (byteGroup_ && !kind.isByteOrganised) return fail(kByteGroupNotSupported);

    // Number, and the ranges that hold its last byte.
    if (pos == size) return fail(kNumberMissing);
    if (!IsDigit(s[pos].unicode())) return fail(kNumberInvalid);
    // Starts with all the kind's ranges; each later step strikes out those that do not fit, so the
    // step that empties the list chooses the message.
    ranges_.reserve(kind.ranges.size());
    for (qsizetype i = 0; i < kind.ranges.size(); ++i)
        ranges_.append(static_cast<quint32>(i));
    const quint64 number = ReadDigits(s, pos);
    if (number > 0xFFFF) return fail(kNumberTooLarge);
    number_ = static_cast<quint16>(number);
    // K4 at number 100 covers 100 to 103, so 103 is checked. The sum is a quint32 and does not
    // wrap for numbers near 0xFFFF.
    const quint32 lastNumber = number_ + (byteGroup_ ? byteCount_ - 1u : 0u);
    FilterRanges(ranges_, kind,
                 [lastNumber](const DeviceRange& r) { return r.Contains(lastNumber); });
    if (ranges_.isEmpty()) {
        if (error) *error = kOutOfRange.arg(kind.name, QString::number(lastNumber));
        return false;
    }

    // Ends a text that has no bit part. A byte-organised kind then needs a byte group; other kinds
    // are complete.
    const auto finishBare = [&]() {
        bitFlag_ = false;
        if (kind.isByteOrganised && !byteGroup_) return fail(kByteGroupError);
        valid_ = true;
        return true;
    };
    if (pos == size) return finishBare();

    // Index register.
    const qsizetype indexStart = pos;
    const int indexKindIndex = lib.FindName(ReadLetters(s, pos));
    if (indexKindIndex < 0) {
        // Letters that name no kind are given back, so they end up in the trailing-text message
        // below.
        pos = indexStart;
    } else {
        const DeviceKind& indexKind = lib.GetKinds()[indexKindIndex];
        indexKind_ = indexKind.code;
        FilterRanges(ranges_, kind,
                     [code = indexKind.code](const DeviceRange& r) { return r.indexKind == code; });
        if (ranges_.isEmpty()) return fail(kIndexNotSupported, kind.name, indexKind.name);
        if (pos == size || !IsDigit(s[pos].unicode()))
            return fail(kIndexNumberMissing, indexKind.name);
        const quint64 indexNumber = ReadDigits(s, pos);
        if (indexNumber > 0xFFFF) return fail(kNumberTooLarge);
        indexNumber_ = static_cast<quint16>(indexNumber);
        // The register number must lie in exactly one range of its own kind; none and several give
        // different messages.
        int holding = 0;
        for (const DeviceRange& r : indexKind.ranges)
            if (r.Contains(indexNumber_)) ++holding;
        if (holding != 1) {
            if (error) {
                const QString reg = indexKind.name + QString::number(indexNumber_);
                *error = kIndexPrefix.toString() +
                         (holding == 0 ? kIndexOutOfRange : kIndexAmbiguous).arg(reg);
            }
            return false;
        }
        if (pos == size) return finishBare();
    }

    // Bit.
    if (s[pos] == u'.') {
        bitFlag_ = true;
        if (byteGroup_) return fail(kByteGroupError);
        FilterRanges(ranges_, kind, [](const DeviceRange& r) { return r.bitAccess; });
        if (ranges_.isEmpty()) return fail(kNoBitAccess, kind.name);
        ++pos;
        if (pos == size || !IsDigit(s[pos].unicode())) return fail(kBitMissing);
        const quint64 bit = ReadDigits(s, pos);
        if (bit > 7) return fail(kBitTooLarge);
        bit_ = static_cast<quint8>(bit);
    }
    if (pos < size) return fail(kTrailingText, s.mid(pos));
    valid_ = true;
    return true;
}

QString CMem::Format(const CMemLib& lib) const {
    QString out;
    if (IsLocalVariable()) {
        AppendNumber(out, number_);
        return out;
    }
    const DeviceKind* kind = lib.FindKind(kind_);
    const DeviceKind* indexKind = indexKind_ != 0 ? lib.FindKind(indexKind_) : nullptr;
    out.reserve(24 + (kind ? kind->name.size() : 0) + (indexKind ? indexKind->name.size() : 0));
    // With a kind named AB and a register kind named V, the parts come out as K2AB10V3 or, with a
    // bit, AB10.3.
    if (byteGroup_) {
        out.append(u'K');
        AppendNumber(out, byteCount_);
    }
    if (kind) out.append(kind->name);
    AppendNumber(out, number_);
    if (indexKind_ != 0) {
        if (indexKind) out.append(indexKind->name);
        AppendNumber(out, indexNumber_);
    }
    if (bitFlag_) {
        out.append(u'.');
        AppendNumber(out, bit_);
    }
    return out;
}

bool CMem::Recheck(QString* error, const CMemLib& lib) {
    // The text must be complete before Parse resets the fields it is made from.
    const QString text = Format(lib);
    return Parse(text, error, lib);
}

bool CMem::Offset(quint32 n, QString* error, const CMemLib& lib) {
    if (n == 0) return true;
    quint64 number = number_;
    quint64 bit = bit_;
    // With a bit, n counts bits and carries into the number: 10.6 moved by 5 gives 6 + 5 = 11, so
    // number 11 and bit 3. Otherwise n is added to the number itself.
    if (bitFlag_) {
        number += (bit + n) / 8;
        bit = (bit + n) % 8;
    } else {
        number += n;
    }
    // Checked before the fields are written, so an overflow leaves the device unchanged; a failure
    // in Recheck comes after the move.
    if (number > 0xFFFF) {
        if (error) *error = DeviceTexts::kNumberTooLarge.toString();
        return false;
    }
    number_ = static_cast<quint16>(number);
    bit_ = static_cast<quint8>(bit);
    return Recheck(error, lib);
}

// The record is a 16-bit version, then one 32-bit word per field, with the range count in front of
// the ranges. Storing and loading depend on the same order.
void CMem::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteU16(kRecordVersion);
        ar.WriteU32(kind_);
        ar.WriteU32(number_);
        ar.WriteU32(bitFlag_ ? 1 : 0);
        ar.WriteU32(bit_);
        ar.WriteU32(byteGroup_ ? 1 : 0);
        ar.WriteU32(byteCount_);
        ar.WriteU32(valid_ ? 1 : 0);
        ar.WriteU32(static_cast<quint32>(ranges_.size()));
        for (quint32 index : ranges_)
            ar.WriteU32(index);
        ar.WriteU32(indexKind_);
        ar.WriteU32(indexNumber_);
        return;
    }
    if (ar.ReadU16() != kRecordVersion)
        throw ArchiveError(ArchiveError::Kind::BadRecord, DeviceTexts::kRecordError.toString());
    {
        // Filled apart and assigned last, so an exception from a short record leaves this device
        // unchanged. The masks keep kind codes to five bits, and the bit and byte count to three.
        CMem loaded;
        loaded.kind_ = static_cast<quint8>(ar.ReadU32() & 0x1F);
        loaded.number_ = static_cast<quint16>(ar.ReadU32());
        loaded.bitFlag_ = ar.ReadU32() != 0;
        loaded.bit_ = static_cast<quint8>(ar.ReadU32() & 0x07);
        loaded.byteGroup_ = ar.ReadU32() != 0;
        loaded.byteCount_ = static_cast<quint8>(ar.ReadU32() & 0x07);
        loaded.valid_ = ar.ReadU32() != 0;
        // The count must fit what is left, including the two words after it.
        const quint32 count = ar.ReadCount(4);
        ar.CheckCount(static_cast<quint64>(count) + 2, 4);
        loaded.ranges_.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            loaded.ranges_.append(ar.ReadU32());
        loaded.indexKind_ = static_cast<quint8>(ar.ReadU32() & 0x1F);
        loaded.indexNumber_ = static_cast<quint16>(ar.ReadU32());
        *this = loaded;
    }
}
