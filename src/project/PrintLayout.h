#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

// The geometry in force while printing; printing fills and reads it. Never
// stored with the project.
struct PrintLayout {
    qint32 lineHeight = 0;
    QRect pageRect{0, 0, 0, 0};
    QRect printableRect{0, 0, 0, 0};
    float printerToScreenScale = 0.0f;
    // The print font, by family and height in printer units.
    QString fontFamily;
    qint32 fontHeight = 0;
    // Print margins in millimetres.
    float marginTop = 12.7f;
    float marginBottom = 12.7f;
    float marginLeft = 12.7f;
    float marginRight = 12.7f;
};
