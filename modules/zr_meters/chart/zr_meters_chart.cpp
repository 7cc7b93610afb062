// The window side of the analyser, included once by the module's unity source.
#include "ZrFilterSpectralPlotGUI.cpp"
#include "ZrFftChartBuilder.cpp"
#include "ZrFftRullerScale.cpp"
#include "ZrFftRuller.cpp"
