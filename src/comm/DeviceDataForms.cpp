/*
 * Checks what is typed into the device-data fields and words the model line, without touching a
 * widget. Each check returns its refusal as text, and an empty text means the input was taken.
 * Character tests run before any conversion, because the conversions count on having digits only.
 */
#include "comm/DeviceDataForms.h"

#include "comm/BatchData.h"
#include "comm/DeviceDataTexts.h"
#include "common/NumberText.h"
#include "model/CDevLib.h"

namespace DeviceDataForms {

QString ModelLine(const CDevLib& catalogue, const DeviceDataIdentity& identity) {
    const QStringList names = catalogue.GetNames(identity.series, identity.model);
    // Both names are read below, so a shorter list gives an empty line.
    if (names.size() < 2) return {};
    return DeviceDataTexts::kModelLine.arg(names.at(0), names.at(1));
}

QString CheckHexValue(QStringView text, int maxDigits, quint32* value) {
    if (!IsHexText(text, false)) return DeviceDataTexts::kBadHexText.toString();
    // Tested before converting: eight hexadecimal digits already fill a quint32. A refused text
    // leaves `*value` untouched.
    if (text.size() > maxDigits) return DeviceDataTexts::kHexTooLong.toString();
    *value = HexTextToUInt(text, false);
    return {};
}

namespace {

// The value of a decimal text, saturated above 2^32 - 1 (the plain reader
// wraps, which would let a long text pass the range check).
quint32 DecimalValue(QStringView digits) {
    quint64 value = 0;
    for (QChar c : digits) {
        value = value * 10 + quint64(c.unicode() - u'0');
        // Leaving here keeps the 64-bit product from overflowing, however long the text.
        // "4294967296" gives 4294967295 rather than wrapping to 0.
        if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    return quint32(value);
}

}  // namespace

AddressRange CheckAddressRange(QStringView startText, QStringView endText) {
    AddressRange range;
    const QStringView start = startText.trimmed();
    const QStringView end = endText.trimmed();
    if (!IsDecimalText(start) || !IsDecimalText(end)) {
        // When both texts are bad, Start is the one reported.
        range.badField =
            IsDecimalText(start) ? AddressRange::Field::End : AddressRange::Field::Start;
        range.error = DeviceDataTexts::kBadDecimalText.toString();
        return range;
    }
    range.start = DecimalValue(start);
    range.end = DecimalValue(end);
    // With start <= end, bounding end bounds start too. "20" to "10" is refused and marks End.
    if (range.start > range.end || range.end > BatchData::kLastAddress) {
        range.badField = AddressRange::Field::End;
        range.error = DeviceDataTexts::kBadAddressRange.toString();
    }
    return range;
}

}  // namespace DeviceDataForms
