#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "devtables/MonitorItem.h"

class CMemLib;

// The monitor rows on the clipboard, under the registered format
// "Velmora_MON_TABLE_ClipboardFormat": a u32 row count, then per row the
// device's fields, its flags split into bytes and its set value, all
// little-endian (23 + 4 × range indices bytes a row).
inline constexpr QStringView kMonitorClipboardFormat = u"Velmora_MON_TABLE_ClipboardFormat";

// The MIME type the block travels under.
QString MonitorClipboardMimeType();

QByteArray EncodeMonitorRows(const QList<MonitorItem>& rows);

// Reads a block like a file: the count and every range list are checked
// against the bytes that remain, each device is parsed again against the
// model's device kinds and the flags must name a type and format a monitor
// table uses. False, with the reason in `error` and `rows` untouched, for a
// block that is short, has bytes left over, or names a device the model
// does not know. Current values come back 0.
[[nodiscard]] bool DecodeMonitorRows(const QByteArray& block, const CMemLib& memLib,
                                     QList<MonitorItem>& rows, QString* error);
