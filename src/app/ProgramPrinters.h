#pragma once

class ElementPrinters;

// Registers what a program prints for both languages: its local-variable
// table, then its body (the instruction-list lines or the ladder networks).
void RegisterProgramPrinters(ElementPrinters& printers);
