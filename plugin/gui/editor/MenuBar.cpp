#include "MenuBar.h"

MenuBar::MenuBar (TesselAudioProcessorEditor& editorIn, TesselPluginInstance& pluginInstanceIn,
                  TesselParamsManager& paramsIn, Tessel_LAF& lookAndFeelIn)
    : lookAndFeel (lookAndFeelIn),
      editor (editorIn),
      pluginInstance (pluginInstanceIn),
      params (paramsIn)
{
}

MenuBar::~MenuBar() = default;

void MenuBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1d1c1c));
}
