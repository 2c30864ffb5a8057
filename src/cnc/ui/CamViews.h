#pragma once

class ElementViewFactories;

// Registers the cam window's factory for ElementViewKind::Cam: it builds a
// CamWindow for the code of cam 0-7 over the program's cam stores, and
// nothing (null) for any other code.
void RegisterCamViews(ElementViewFactories& factories);
