// The package's registration: the six palette pages, the property editors
// and the About/Config component editor.
#pragma once

namespace lyrdesign {

// Registers, in this order: the palette pages with their classes (the
// palette table), the calculator editor for Extended, Double and Single
// properties when DesignCalcInFloats is on at this moment, the three money
// editors, the time-zone name editors of TQEVTZComboBox (key, display,
// standard and daylight names) and TQEVTimeStatusLabel (key and display
// names), and TQEVAboutEditor for the suite's eleven base classes. Raises
// what reading the settings raised when the package loaded, and
// EClassNotFound-like EReadError for a class lyrcore does not have.
void Register();

}  // namespace lyrdesign

// The entry a designer host calls after loading the package.
extern "C" void Register();
