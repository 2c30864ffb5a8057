#include <QApplication>

#include "app/CZelkorCtrlApp.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    CZelkorCtrlApp app;
    if (!app.InitInstance(QCoreApplication::arguments())) return 0;
    return app.ExitInstance(qtApp.exec());
}
