/*
 * Computes the share in double, so the multiplication cannot overflow, and cuts it toward zero:
 * 199 of 200 shows 99%, not 100%.
 */
#include "shell/ProgressTitle.h"

#include <algorithm>

#include "shell/ShellTexts.h"

QString ProgressTitle(qint32 position, qint32 maximum) {
    int percent = 0;
    if (maximum <= 0) {
        percent = position > 0 ? 100 : 0;
    } else {
        const double share = double(position) / double(maximum) * 100.0;
        percent = int(std::clamp(share, 0.0, 100.0));
    }
    return ShellTexts::kProgressTitleFormat.toString().arg(percent);
}
