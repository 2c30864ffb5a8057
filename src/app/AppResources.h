#pragma once

// Registers the program's icons and pictures (the resource file is linked
// from a static library, so it is registered explicitly). Safe to call often.
void EnsureAppResources();
