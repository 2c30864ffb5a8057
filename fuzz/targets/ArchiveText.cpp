// The archive's text, count and number forms read as a record reader reads
// them, until the bytes run out.
#include <QBuffer>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "common/Archive.h"
#include "common/ArchiveError.h"

KORVANE_FUZZ_TARGET(ArchiveText) {
    QByteArray bytes = FuzzBytes(data, size);
    // The buffer reads from this byte array through a pointer, so the array must outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(buffer, Archive::Mode::Load);
    try {
        // The loop has no exit of its own: the ArchiveError thrown by a failed read ends it, and
        // that counts as a pass. The step picks the form in turn, so step 7 gives 7 % 5 = 2, a
        // count followed by that many bytes.
        for (int step = 0;; ++step) {
            switch (step % 5) {
                case 0:
                    static_cast<void>(ar.ReadString());
                    break;
                case 1:
                    static_cast<void>(
                        ar.ReadList<QString>(1, [](Archive& a) { return a.ReadString(); }));
                    break;
                case 2:
                    static_cast<void>(ar.ReadBytes(ar.ReadCount(1)));
                    break;
                case 3:
                    static_cast<void>(ar.ReadF64());
                    break;
                default:
                    static_cast<void>(ar.ReadCountI32(4));
                    break;
            }
        }
    } catch (const ArchiveError&) {
    }
    return 0;
}
