#pragma once

#include <QString>
#include <QtGlobal>

// The progress dialog's title "进度: n%": the position as a whole percentage
// of the maximum, never above 100 and never below 0. A maximum of 0 or less
// shows 100 % once anything has moved, else 0 %.
QString ProgressTitle(qint32 position, qint32 maximum);
