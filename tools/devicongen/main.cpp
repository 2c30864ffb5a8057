// devicongen: draws the icons of the sample model catalogue.
//
//   devicongen <Icons.txt> <program directory>
//
// Each line of the list (folder, index, style, colour, label) becomes
// <program directory>/<folder>/Icon/<index>.ico with images of 16, 24, 32
// and 48 pixels.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QStringList>
#include <cmath>
#include <cstdio>

#include "IcoFile.h"

namespace {

struct IconSpec {
    QString folder;
    int index = 0;
    QString style;
    QColor colour;
    QString label;
};

const int kSizes[] = {16, 24, 32, 48};

void Fail(const QString& message) {
    std::fprintf(stderr, "devicongen: %s\n", qPrintable(message));
}

// Draws the label centred in `box` in a bold face sized to fit.
void DrawLabel(QPainter& p, const QRectF& box, const QString& label, const QColor& colour) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(qMax(6, static_cast<int>(box.height() * 0.8)));
    p.setFont(font);
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(label) > box.width()) {
        font.setPixelSize(font.pixelSize() - 1);
        p.setFont(font);
    }
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, label);
}

void DrawTerminals(QPainter& p, qreal left, qreal right, qreal y, qreal size, int count) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    const qreal step = (right - left) / count;
    for (int i = 0; i < count; ++i)
        p.drawRect(QRectF(left + i * step + step * 0.2, y, step * 0.6, size));
}

void DrawBody(QPainter& p, const QRectF& body, const QColor& colour, qreal s) {
    p.setPen(QPen(colour.darker(160), qMax(1.0, s / 24)));
    p.setBrush(QColor(236, 238, 240));
    p.drawRoundedRect(body, s / 12, s / 12);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(body.left() + 1, body.top() + body.height() * 0.38, body.width() - 2,
                      body.height() * 0.3));
}

QImage Draw(const IconSpec& spec, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const bool withLabel = size >= 32;
    QRectF band;

    if (spec.style == QLatin1String("cpu") || spec.style == QLatin1String("motion")) {
        const QRectF body(s * 0.06, s * 0.16, s * 0.88, s * 0.68);
        DrawBody(p, body, spec.colour, s);
        DrawTerminals(p, body.left() + s * 0.04, body.right() - s * 0.04, body.top() + s * 0.04,
                      s * 0.08, size >= 32 ? 8 : 4);
        DrawTerminals(p, body.left() + s * 0.04, body.right() - s * 0.04, body.bottom() - s * 0.12,
                      s * 0.08, size >= 32 ? 8 : 4);
        band = QRectF(body.left(), body.top() + body.height() * 0.38, body.width(),
                      body.height() * 0.3);
        if (spec.style == QLatin1String("motion")) {
            p.setPen(QPen(QColor(255, 200, 40), qMax(1.0, s / 16)));
            p.drawLine(QPointF(body.right() - s * 0.14, band.top() - s * 0.1),
                       QPointF(body.right() - s * 0.04, band.top() - s * 0.1));
        }
    } else if (spec.style == QLatin1String("module") || spec.style == QLatin1String("comm")) {
        const QRectF body(s * 0.22, s * 0.06, s * 0.56, s * 0.88);
        DrawBody(p, body, spec.colour, s);
        DrawTerminals(p, body.left() + s * 0.03, body.right() - s * 0.03, body.top() + s * 0.05,
                      s * 0.08, size >= 32 ? 4 : 2);
        if (spec.style == QLatin1String("comm")) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 60, 60));
            p.drawRect(QRectF(body.left() + body.width() * 0.3, body.bottom() - s * 0.2,
                              body.width() * 0.4, s * 0.12));
        } else {
            DrawTerminals(p, body.left() + s * 0.03, body.right() - s * 0.03,
                          body.bottom() - s * 0.13, s * 0.08, size >= 32 ? 4 : 2);
        }
        band = QRectF(body.left(), body.top() + body.height() * 0.38, body.width(),
                      body.height() * 0.3);
    } else if (spec.style == QLatin1String("servo")) {
        const QRectF body(s * 0.06, s * 0.1, s * 0.5, s * 0.8);
        DrawBody(p, body, spec.colour, s);
        band = QRectF(body.left(), body.top() + body.height() * 0.38, body.width(),
                      body.height() * 0.3);
        p.setPen(QPen(spec.colour.darker(160), qMax(1.0, s / 24)));
        p.setBrush(QColor(120, 125, 130));
        p.drawEllipse(QPointF(s * 0.76, s * 0.58), s * 0.2, s * 0.2);
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(s * 0.76, s * 0.58), s * 0.06, s * 0.06);
    } else if (spec.style == QLatin1String("handwheel")) {
        const QPointF centre(s / 2, s / 2);
        p.setPen(QPen(spec.colour.darker(150), qMax(1.0, s / 20)));
        p.setBrush(QColor(230, 230, 230));
        p.drawEllipse(centre, s * 0.44, s * 0.44);
        p.setPen(QPen(QColor(60, 60, 60), qMax(1.0, s / 32)));
        for (int i = 0; i < 20; ++i) {
            const qreal a = i * 2 * M_PI / 20;
            p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * s * 0.36,
                       centre + QPointF(std::cos(a), std::sin(a)) * s * 0.43);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(spec.colour);
        p.drawEllipse(centre + QPointF(s * 0.18, -s * 0.18), s * 0.07, s * 0.07);
        band = QRectF(s * 0.2, s * 0.36, s * 0.6, s * 0.28);
    } else {  // node
        const QRectF body(s * 0.1, s * 0.14, s * 0.8, s * 0.62);
        DrawBody(p, body, spec.colour, s);
        band = QRectF(body.left(), body.top() + body.height() * 0.38, body.width(),
                      body.height() * 0.3);
        p.setPen(QPen(QColor(60, 60, 60), qMax(1.0, s / 16)));
        p.drawLine(QPointF(s * 0.3, body.bottom()), QPointF(s * 0.3, s * 0.94));
        p.drawLine(QPointF(s * 0.7, body.bottom()), QPointF(s * 0.7, s * 0.94));
        p.drawLine(QPointF(s * 0.04, s * 0.94), QPointF(s * 0.96, s * 0.94));
    }
    if (withLabel && !spec.label.isEmpty()) {
        const QColor text =
            spec.style == QLatin1String("handwheel") ? QColor(40, 40, 40) : QColor(Qt::white);
        DrawLabel(p, band.adjusted(1, 0, -1, 0), spec.label, text);
    }
    p.end();
    return image;
}

[[nodiscard]] bool ReadSpecs(const QString& path, QList<IconSpec>& specs) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.trimmed().startsWith(QLatin1Char('#'))) continue;
        const QStringList f = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.isEmpty()) continue;
        IconSpec spec;
        bool ok = f.size() == 5;
        if (ok) {
            spec.folder = f[0];
            spec.index = f[1].toInt(&ok);
            spec.style = f[2];
            spec.colour = QColor(f[3]);
            spec.label = f[4];
            ok = ok && spec.colour.isValid();
        }
        if (!ok) {
            Fail(QStringLiteral("%1:%2: expected folder, index, style, colour, label")
                     .arg(path)
                     .arg(n + 1));
            return false;
        }
        specs.append(spec);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        Fail(QStringLiteral("usage: devicongen <Icons.txt> <program directory>"));
        return 2;
    }
    QList<IconSpec> specs;
    if (!ReadSpecs(QString::fromLocal8Bit(argv[1]), specs)) return 1;
    const QDir program(QString::fromLocal8Bit(argv[2]));
    for (const IconSpec& spec : specs) {
        QList<QImage> images;
        for (int size : kSizes)
            images.append(Draw(spec, size));
        const QString dir = program.filePath(spec.folder + QStringLiteral("/Icon"));
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/%1.ico").arg(spec.index);
        QSaveFile file(path);
        const QByteArray bytes = IcoFile::Encode(images);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            Fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
            return 1;
        }
    }
    return 0;
}
