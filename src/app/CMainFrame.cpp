#include "app/CMainFrame.h"

#include <QIcon>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Korvane"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/korvane.svg")));
    resize(1024, 720);
}
