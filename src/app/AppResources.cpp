#include "app/AppResources.h"

#include <QtGlobal>

static void InitKorvaneResources() {
    Q_INIT_RESOURCE(korvane);
}

void EnsureAppResources() {
    static const bool done = (InitKorvaneResources(), true);
    (void)done;
}
