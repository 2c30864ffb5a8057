#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The ".ico" container: one entry per image, each a 32-bit BGRA bitmap with
// its transparency mask, as the icon readers of both platforms accept it.
namespace IcoFile {

QByteArray Encode(const QList<QImage>& images);

}  // namespace IcoFile
