#pragma once

#include <QIcon>

#include "model/CDevLib.h"
#include "model/DevTypeInfo.h"

class QComboBox;
class QWidget;

// Showing model-catalogue content in widgets.

// The entry's icon ("Icon/<IconIndex>.ico" in its folder) at size x size:
// the smallest image of the file that is at least that large (else the
// largest), scaled. A null icon when the file cannot be read.
QIcon LoadDevIcon(const DevTypeInfo& info, int size);
QIcon LoadDevIconFile(const QString& path, int size);

// Replaces the combo's items with the content and selects its selected item.
void ShowComboContent(QComboBox& combo, const CDevLib::ComboContent& content);

// Shows the catalogue's load error, if any, through the installed prompts (a
// warning box with the product's caption); false when the catalogue loaded
// without one. The application calls it once its main window exists.
bool ShowDevLibLoadError(const CDevLib& lib);
