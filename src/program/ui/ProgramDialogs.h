#pragma once

#include <functional>

#include "program/ProgramKind.h"
#include "program/ProgramProperties.h"

class CCam;
class CCamGro;
class CCnc;
class CCncGro;
class CInsLib;
class CProGro;
class CProgram;
class CamCurveStores;
class CncLineStores;
class NewElementDlg;
class QWidget;

// How a dialog is run: exec() by default; tests fill and close it instead.
using RunElementDialog = std::function<int(NewElementDlg&)>;

// New main program, function block or interrupt program: refused with the
// kind's limit message when the list is full; otherwise the kind's dialog
// (default name, the free numbers, language instruction list) and, after OK,
// the program created from it. None when refused or cancelled.
CProgram* NewProgramWithDialog(CProGro& group, ProgramKind kind, const CInsLib& insLib, bool online,
                               QWidget* parent, const RunElementDialog& run = {});

// The kind's dialog in edit mode over a program; after OK the program takes
// the edited properties (the group re-sorts on a change). Nothing happens
// for a missing program or on Cancel.
ProgramProperties::Change EditProgramPropertiesWithDialog(CProGro& group, int number,
                                                          ProgramKind kind, bool online,
                                                          QWidget* parent,
                                                          const RunElementDialog& run = {});

// New CNC program and new cam: the dialog (a ninth one is refused there with
// the limit message) and the entry created from it; none otherwise.
CCnc* NewCncWithDialog(CCncGro& group, CncLineStores& stores, bool online, QWidget* parent,
                       const RunElementDialog& run = {});
CCam* NewCamWithDialog(CCamGro& group, CamCurveStores& stores, bool online, QWidget* parent,
                       const RunElementDialog& run = {});
