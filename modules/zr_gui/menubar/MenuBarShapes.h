#pragma once

namespace juce
{
// The outlines of the top bar's fixed symbols, each in its own units; the
// buttons scale them to their content height.
namespace MenuBarShapes
{
Path menu(); // three bars, about square
Path undoArrow(); // a hooked arrow pointing left, about twice as wide as high
Path redoArrow(); // its mirror image
Path usb(); // the USB trident lying on its side, about 2.25 times as wide as high
Path arrowLeft(); // arrowheads of the steppers
Path arrowRight();
} // namespace MenuBarShapes
} // namespace juce
