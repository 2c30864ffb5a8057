#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The project checksum that the controller keeps with its program: a
// reflected 32-bit CRC with the constant 0x82608EDB, no final XOR. The
// project's checksum starts at 0xFFFFFFFF and passes each result on as the
// start value of the next part. An empty input returns `start`.
quint32 Crc32Project(QByteArrayView data, quint32 start);
