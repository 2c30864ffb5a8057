#pragma once

#include <QString>

#include "common/ProtectionRecord.h"

// The project's entry of one CNC program: what the project tree shows and
// guards. Its text lives in the CncLineStore of the same number.
class CCnc {
public:
    virtual ~CCnc() = default;

    bool HasPassword() const { return protection.HasPassword(); }
    // An empty password removes the protection.
    void SetPassword(const QString& password) { protection.SetPassword(password); }

    ProtectionRecord protection;
    quint32 number = 0;
    QString name;
    QString comment;
};
