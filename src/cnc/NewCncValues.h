#pragma once

#include <QString>

// What the new-program dialog hands to CCncGro::NewCnc after OK.
struct NewCncValues {
    QString numberText;
    QString name;
    QString comment;
    QString password;
};
