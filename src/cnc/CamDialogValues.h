#pragma once

#include <QString>

// What the new-cam dialog hands to CCamGro::NewCam: the number chosen (-1
// when the dialog had none to offer) and the six range values as whole
// numbers.
struct CamDialogValues {
    QString name = QStringLiteral("CAM");
    int number = -1;
    QString comment;
    QString password;
    double masterMin = 0;
    double masterMax = 360;
    double masterStep = 30;
    double slaveMin = 0;
    double slaveMax = 360;
    double slaveStep = 60;
};
