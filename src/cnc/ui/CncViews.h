#pragma once

class ElementViewFactories;

// Registers the factory of the CNC program windows (ElementViewKind::CncProgram):
// it builds a CncWindow for the program number held in the item code
// (0x1701 + number) << 16.
void RegisterCncViews(ElementViewFactories& factories);
