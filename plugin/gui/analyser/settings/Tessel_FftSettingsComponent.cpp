/*
 * Builds the analyser settings panel: a power button, four knobs, Freeze and Input/Output buttons
 * and three panel-height radio buttons, each mirroring a non-automatable setting held by the
 * params manager. User actions go through writeSetting. Changes from elsewhere arrive in
 * nonAutomatableParamValueChanged, which sets the buttons without notifications and passes knob
 * values through followKnob. The constructor subscribes only after every control and the scale
 * exist, so a callback that comes during registration finds them ready. Layout, the height-button
 * images and the tooltips follow the stored scale factor, which resized reads again on each
 * layout.
 */
#include "Tessel_FftSettingsComponent.h"

#include "Tessel_AnalyserChannel.h"

#include <gui/widgets/GuiTheme.h>
#include <gui/widgets/WidgetRounding.h>

#include <cstdio>

namespace
{
using namespace ParamData;
using namespace Tessel_AnalyserChannel;
// The panel rounds halves to even; the knobs inside it round halves away
// from zero (see Tessel_FFT_RotarySlider).
using WidgetRounding::halfEven;
using WidgetRounding::towardZero;

// This is the panel size at scale 1; panelBoundsFor multiplies it by the scale and truncates.
constexpr int designWidth = 720;
constexpr int designHeight = 200;
constexpr int heightRadioGroup = 123;
// Every knob gets this fine factor, so a fine wheel turn moves a tenth as far, while never less
// than one step.
constexpr float fineFactor = 0.1f;
const juce::Colour captionColour { 0xFFB3B6BD };

// Settings the panel follows, registered (and removed) in this order.
constexpr int settingsPanelSettings[] { hintsVisible, analyserOnOff, analyserResolution, analyserSpeed,
                                        analyserFreeze, analyserSlope, analyserZoom, analyserChannel };

// A percentage as people write it: up to six significant digits, no
// forced decimals (0.75 shows as 75%).
juce::String percentText (float percent)
{
    char text[32];
    // 32 bytes hold any %g form of a double, so the text is never cut short.
    std::snprintf (text, sizeof (text), "%g", (double) percent);
    return juce::String (text) + "%";
}

const juce::String powerTip { "POWER BUTTON - opens the analyzer and chart panel." };
const juce::String resolutionTip {
    "RESOLUTION SWITCH - changes the resolution of analyzer frequencies. Higher resolution increases CPU usage "
    "but displays lower frequencies more precisely."
};
const juce::String speedTip { "SPEED SLIDER - changes the fall speed of the analyzer in the gain domain." };
const juce::String freezeTip {
    "FREEZE BUTTON - when activated, it sets the fall speed to zero, so the analyzer always shows the highest "
    "gain values. In this case, changing the SPEED SLIDER has no effect."
};
const juce::String slopeTip {
    "TILT SLIDER - adjusts the slope of the spectrum analyzer display around 1kHz. Higher frequencies tend to "
    "have weaker power compared to lower frequencies. This slider allows you to compensate for this difference. "
    "The parameter value is expressed in dB per octave."
};
const juce::String zoomTip { "ZOOM SLIDER - adjusts the analyzer's gain range in dB." };
const juce::String inputTip { "INPUT BUTTON - sets the analyzer to show the input signal." };
const juce::String outputTip { "OUTPUT BUTTON - sets the analyser to show the output signal." };
const juce::String heightTips[] {
    "PANEL SIZE (SMALL) BUTTON - adjusts the height of the analyzer panel to small.",
    "PANEL SIZE (MEDIUM) BUTTON - adjusts the height of the analyzer panel to medium.",
    "PANEL SIZE (LARGE) BUTTON - adjusts the height of the analyzer panel to large.",
};
} // namespace

juce::Rectangle<int> Tessel_FftSettingsComponent::panelBoundsFor (float scale) noexcept
{
    // At scale 1.25 the panel is 900 by 250, and at 1.5 it is 1080 by 300.
    return { towardZero ((float) designWidth * scale), towardZero ((float) designHeight * scale) };
}

int Tessel_FftSettingsComponent::channelAfterClick (int channel, bool inputButtonClicked) noexcept
{
    // Each button toggles its own side. From inputOnly, Input gives noSpectrum and Output gives
    // bothSpectra. From bothSpectra, either click drops that side. An unknown channel gives -1,
    // which the click handler ignores.
    switch (channel)
    {
        case inputOnly: return inputButtonClicked ? noSpectrum : bothSpectra;
        case outputOnly: return inputButtonClicked ? bothSpectra : noSpectrum;
        case bothSpectra: return inputButtonClicked ? outputOnly : inputOnly;
        case noSpectrum: return inputButtonClicked ? inputOnly : outputOnly;
        default: return -1;
    }
}

Tessel_FftSettingsComponent::Tessel_FftSettingsComponent (TesselParamsManager& hub) : params (hub)
{
    addAndMakeVisible (powerButton);
    powerButton.onClick = [this] { writeSetting (analyserOnOff, powerButton.getToggleState()); };
    powerButton.setTooltip (powerTip);

    powerCaption.setEditable (false, false);
    powerCaption.setColour (juce::Label::textColourId, captionColour);
    powerCaption.setJustificationType (juce::Justification::centred);
    powerCaption.setText ("POWER", juce::dontSendNotification);
    addAndMakeVisible (powerCaption);

    const auto setUpKnob = [this] (Tessel_FFT_RotarySlider& knob, const char* caption, juce::StringArray labels,
                                   juce::NormalisableRange<double> range, float reset, bool box, int id,
                                   const juce::String& tip) {
        // defineSliderParams runs before addSliderToParent so the value labels already exist when
        // they are added to the panel.
        knob.defineSliderParams (caption, labels, range, reset, fineFactor, box);
        // The callback holds a reference to the knob, a member of this panel, so the knob lives as
        // long as the callback.
        knob.onValueChange = [this, &knob, id] {
            // RESOLUTION is stored as a whole number; the other knobs keep the double.
            if (id == analyserResolution)
                writeSetting (id, juce::roundToInt (knob.getValue()));
            else
                writeSetting (id, knob.getValue());
        };
        knob.addSliderToParent (this);
        knob.setTooltip (tip);
    };

    // Range 6..10 in steps of 1 gives five positions, one for each of the five labels; the reset
    // value 8 is the middle one.
    setUpKnob (resolutionSlider, "RESOLUTION", { "min", "low", "med", "high", "max" }, { 6.0, 10.0, 1.0 },
               8.0f, false, analyserResolution, resolutionTip);
    setUpKnob (speedSlider, "SPEED", { "slow", "fast" }, { 0.0, 1.0, 0.01 }, 0.75f, true, analyserSpeed, speedTip);

    freezeButton.setButtonText ("Freeze");
    freezeButton.onClick = [this] { writeSetting (analyserFreeze, freezeButton.getToggleState()); };
    addAndMakeVisible (freezeButton);
    freezeButton.setTooltip (freezeTip);

    setUpKnob (slopeSlider, "SLOPE", { "-6dB", "-3dB", "0dB", "3dB", "6dB" }, { -6.0, 6.0, 0.1 }, 0.0f, true,
               analyserSlope, slopeTip);
    // Zoom runs -120..-30, with labels at -120, -90, -60 and -30 written as positive dB.
    setUpKnob (zoomSlider, "ZOOM", { "120dB", "90dB", "60dB", "30dB" }, { -120.0, -30.0, 0.1 }, -80.0f, true,
               analyserZoom, zoomTip);

    const auto setUpChannelButton = [this] (Tessel_FFT_InputFftButton& button, const char* text, bool isInput,
                                            const juce::String& tip) {
        button.setButtonText (text);
        button.onClick = [this, isInput] {
            // The channel is read at click time, so each button acts on the combination stored
            // now.
            const auto next = channelAfterClick ((int) params.getNonAutomatableParamValue (analyserChannel), isInput);

            if (next >= 0)
                writeSetting (analyserChannel, next);
        };
        addAndMakeVisible (button);
        button.setTooltip (tip);
    };

    setUpChannelButton (inputButton, "Input", true, inputTip);
    setUpChannelButton (outputButton, "Output", false, outputTip);

    // Button i draws its image with i + 1 as the bar count and, when selected, stores height i.
    Tessel_FFT_ShapeButton* heightButtons[] { &heightSmallButton, &heightMediumButton, &heightLargeButton };

    for (int i = 0; i < 3; ++i)
    {
        auto& button = *heightButtons[i];
        const auto bars = i + 1;
        button.renderImage = [this, bars] (juce::Image& image, const int& w, const int& h, const juce::Colour& colour) { drawFftHeightButon (bars, image, w, h, colour); };
        addAndMakeVisible (button);
        button.setButtonText ("Height x" + juce::String (bars));
        button.setRadioGroupId (heightRadioGroup);
        button.onClick = [this] { changeAnalyserHeight(); };
        button.setTooltip (heightTips[i]);
    }

    const auto height = params.getNonAutomatableParamValue (analyserHeight);
    // A stored 1 or 2 selects medium or large; any other value selects small.
    const auto selected = (height == juce::var (1)) ? 1 : (height == juce::var (2)) ? 2
                                                                                    : 0;

    for (int i = 0; i < 3; ++i)
        heightButtons[i]->setToggleState (i == selected, juce::dontSendNotification);

    // scale must be set before the subscriptions below, since a hints notification creates the
    // tooltip look-and-feel, which is given scale's address.
    scale = (float) (double) params.getNonAutomatableParamValue (scaleFactor);
    // The speed, slope and zoom boxes get their formatters here and show their values at once.
    defineSliderTextBoxes();

    setAlwaysOnTop (true);
    setSize (panelBoundsFor (scale).getWidth(), panelBoundsFor (scale).getHeight());

    for (auto id : settingsPanelSettings)
        subscriptions.addNonAutomatableParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);
}

Tessel_FftSettingsComponent::~Tessel_FftSettingsComponent()
{
    // The tooltip window is detached from its look-and-feel before either is destroyed, so it
    // never paints with a deleted one.
    if (tooltipWindow != nullptr)
        tooltipWindow->setLookAndFeel (nullptr);

    tooltipLookAndFeel.reset();
    tooltipWindow.reset();
}

void Tessel_FftSettingsComponent::writeSetting (int id, juce::var value)
{
    // Panel size changes reach every listener, this panel included; the
    // other settings skip the panel, which already shows them.
    params.setNonAutomatableParamValue (id == analyserHeight ? nullptr : this, id, std::move (value));
}

void Tessel_FftSettingsComponent::followKnob (Tessel_FFT_RotarySlider& knob, int id)
{
    // The stored var is rounded through float before it reaches the knob.
    const auto setting = (double) (float) (double) params.getNonAutomatableParamValue (id);
    // With the knob at 6 and a stored resolution of 4, setValue clamps to 6, so getValue still
    // equals before and the queued call writes 6 back.
    const auto before = knob.getValue();

    // Asynchronous on purpose: the knob's change callback then writes the
    // value back snapped to its grid and range.
    knob.setValue (setting, juce::sendNotificationAsync);

    // A setting that snaps to where the knob already stands (a restored
    // resolution below the knob's range) moves nothing, so no callback
    // comes: it is written back the same way all the same.
    if (knob.getValue() == before && before != setting)
        juce::MessageManager::callAsync ([panel = juce::Component::SafePointer<Tessel_FftSettingsComponent> (this), &knob] {
            // The panel may be gone when the message runs; the SafePointer also guards the knob
            // reference, since the knob lives inside the panel.
            if (panel != nullptr && knob.onValueChange != nullptr)
                knob.onValueChange();
        });
}

void Tessel_FftSettingsComponent::nonAutomatableParamValueChanged (int id, juce::var value)
{
    switch (id)
    {
        case hintsVisible: showTooltips ((bool) value); break;
        case analyserOnOff: powerButton.setToggleState ((bool) value, juce::dontSendNotification); break;
        case analyserResolution: followKnob (resolutionSlider, id); break;
        case analyserSpeed: followKnob (speedSlider, id); break;
        case analyserSlope: followKnob (slopeSlider, id); break;
        case analyserZoom: followKnob (zoomSlider, id); break;
        case analyserFreeze:
            freezeButton.setToggleState ((bool) params.getNonAutomatableParamValue (id), juce::dontSendNotification);
            break;
        case analyserChannel:
        {
            const auto channel = (int) value;
            // Each button lights when its side is shown, so both light for bothSpectra and neither
            // lights for noSpectrum.
            inputButton.setToggleState (channel == inputOnly || channel == bothSpectra, juce::dontSendNotification);
            outputButton.setToggleState (channel == outputOnly || channel == bothSpectra, juce::dontSendNotification);
            break;
        }
        default: break;
    }
}

void Tessel_FftSettingsComponent::changeAnalyserHeight()
{
    const Tessel_FFT_ShapeButton* heightButtons[] { &heightSmallButton, &heightMediumButton, &heightLargeButton };

    // Only the first toggled button counts, and its index is the stored height.
    for (int i = 0; i < 3; ++i)
    {
        if (! heightButtons[i]->getToggleState())
            continue;

        // A value equal to the stored one is not written, so clicking the selected size again
        // writes nothing and sends no round trip through every listener.
        if (params.getNonAutomatableParamValue (analyserHeight) != juce::var (i))
            writeSetting (analyserHeight, i);

        return;
    }
}

void Tessel_FftSettingsComponent::defineSliderTextBoxes()
{
    // A text the parser refuses leaves the knob as it is and shows its value again.
    const auto parsed = [] (Tessel_FFT_RotarySlider& knob, const juce::String& typed, const char* unit,
                            const std::function<double (float)>& toValue) {
        auto text = typed;

        if (juce::isFormattedToNumber (text, unit))
            return toValue (text.getFloatValue());

        // For refused text the box is rewritten with the current value, and that value is returned
        // so setValue changes nothing.
        knob.valueChanged();
        return knob.getValue();
    };

    // Speed 0..1 shows as a percentage: 0.75 shows as 75%, and a typed 50% stores 0.5.
    speedSlider.textFromValueFunction = [] (double v) { return percentText ((float) v * 100.0f); };
    speedSlider.valueFromTextFunction = [this, parsed] (const juce::String& t) { return parsed (speedSlider, t, "%", [] (float number) { return (double) (number / 100.0f); }); };

    slopeSlider.textFromValueFunction = [] (double v) { return juce::String ((float) v, 1) + " dB/oct."; };
    slopeSlider.valueFromTextFunction = [this, parsed] (const juce::String& t) {
        return parsed (slopeSlider, t, "dB",
                       [this] (float number) {
                           // Typed slopes beyond 6 dB either way are clamped; if the clamped value
                           // equals the current one the box is refreshed here.
                           const auto v = (double) juce::jlimit (-6.0f, 6.0f, number);

                           if (v == slopeSlider.getValue())
                               slopeSlider.valueChanged();

                           return v;
                       });
    };

    // Zoom is stored negative and shown positive: -80 shows as 80.0 dB.
    zoomSlider.textFromValueFunction = [] (double v) { return juce::String (-(float) v, 1) + " dB"; };
    // Typed 60 and -60 both mean the lower end at -60 dB.
    zoomSlider.valueFromTextFunction = [this, parsed] (const juce::String& t) { return parsed (zoomSlider, t, "dB", [] (float number) { return (double) -std::abs (number); }); };

    // Each box is filled with its current value; RESOLUTION has no box.
    speedSlider.valueChanged();
    slopeSlider.valueChanged();
    zoomSlider.valueChanged();
}

void Tessel_FftSettingsComponent::paint (juce::Graphics& g)
{
    const auto h = (float) getHeight();
    g.setGradientFill ({ juce::Colour (0xFF3B4B60), 0.0f, 0.0f, juce::Colour (0xFF223247), 0.0f, h, false });
    g.fillAll();

    // A darker strip covers the bottom quarter; at height 200 it is 50 pixels tall.
    const auto strip = halfEven (h * 0.25f);
    g.setColour (juce::Colour (0x40000000));
    g.fillRect (0, getHeight() - strip, getWidth(), strip);
}

void Tessel_FftSettingsComponent::resized()
{
    // The scale is read again so a changed factor takes effect on the next layout.
    const auto s = (float) (double) params.getNonAutomatableParamValue (scaleFactor);
    scale = s;
    const auto h = (float) getHeight();

    powerCaption.setFont (GuiTheme::calibriFont().withHeight (17.0f * s));
    powerCaption.setBounds (towardZero (40.0f * s), towardZero (15.0f * s), towardZero (75.0f * s),
                            towardZero (20.0f * s));
    // The power button is 70 design units square, set 4 units in from the caption's left edge,
    // with its top 4 units below the knobs' top.
    powerButton.setBounds (towardZero (40.0f * s + 4.0f * s), towardZero (4.0f * s + 50.0f * s),
                           towardZero (75.0f * s - 5.0f * s), towardZero (75.0f * s - 5.0f * s));

    Tessel_FFT_RotarySlider* knobs[] { &resolutionSlider, &speedSlider, &slopeSlider, &zoomSlider };

    // Knob k's left edge is 40 + 140k design units, giving 180, 320, 460 and 600 at scale 1, each
    // knob 75 square at y 50.
    for (int k = 1; k <= 4; ++k)
        knobs[k - 1]->setSliderBounds (towardZero (40.0f * s + (float) k * (65.0f * s + 75.0f * s)),
                                       towardZero (50.0f * s), towardZero (75.0f * s), towardZero (75.0f * s));

    // The bottom row is 20 units tall and ends 15 above the panel's bottom; at height 200 it
    // starts at y 165.
    const auto rowY = towardZero (h - 20.0f * s - 15.0f * s);
    const auto rowH = towardZero (20.0f * s);
    // The channel buttons are 1.15 times the 40-unit width, so 46 pixels at scale 1.
    const auto channelW = halfEven (1.15f * 40.0f * s);
    const auto narrowW = towardZero (40.0f * s);

    inputButton.setBounds (halfEven (31.0f * s), rowY, channelW, rowH);
    // Each button is placed from the previous one's right edge, so the input button must be set
    // first.
    outputButton.setBounds (towardZero ((float) inputButton.getRight() + 4.0f * s), rowY, channelW, rowH);
    freezeButton.setBounds (towardZero ((float) outputButton.getRight() + 16.0f * s), rowY, narrowW, rowH);

    // Height buttons are placed from a base of 412 units; at scale 1 they sit at x 572, 616 and
    // 660.
    const auto q = (float) halfEven (412.0f * s);
    heightSmallButton.setBounds (towardZero (q + 3.0f * 40.0f * s + 10.0f * 4.0f * s), rowY, narrowW, rowH);
    heightMediumButton.setBounds (towardZero (q + 4.0f * 40.0f * s + 11.0f * 4.0f * s), rowY, narrowW, rowH);
    heightLargeButton.setBounds (towardZero (q + 5.0f * 40.0f * s + 12.0f * 4.0f * s), rowY, narrowW, rowH);
}

void Tessel_FftSettingsComponent::drawFftHeightButon (const int& bars, juce::Image& image, const int& width,
                                                      const int& height, const juce::Colour& colour)
{
    // The image is twice the button's size in each direction, and line widths use 2 * scale to
    // match.
    const auto w = 2.0f * (float) width;
    const auto h = 2.0f * (float) height;
    const auto t = 2.0f * scale;

    // jmax keeps the image at least 1 by 1 even for a button of zero size.
    image = juce::Image (juce::Image::ARGB, juce::jmax (1, 2 * width), juce::jmax (1, 2 * height), true);
    juce::Graphics g (image);
    g.setColour (colour);
    // The top bar spans the middle three fifths of the width at one fifth of the height.
    g.drawLine (w / 5.0f, h / 5.0f, 4.0f * w / 5.0f, h / 5.0f, 4.0f * t);

    // A bar count outside 1..3 gets only the bar.
    if (bars < 1 || bars > 3)
        return;

    // The box under the bar grows with the panel height it stands for.
    const float sixths[] { 3.0f, 4.5f, 6.0f };
    // A 40 by 20 button gives h = 40 and 28 of usable height, so the boxes are 14, 21 and 28 tall
    // for one, two and three bars.
    const auto boxHeight = (h - 1.5f * h / 5.0f) * sixths[bars - 1] / 6.0f;
    g.drawRect (juce::Rectangle<float> (w / 5.0f, h / 5.0f, w - 2.0f * w / 5.0f, boxHeight), t);
}

void Tessel_FftSettingsComponent::showTooltips (bool shouldShow)
{
    if (shouldShow)
    {
        // If the window already exists nothing happens, so repeated notifications never create a
        // second one.
        if (tooltipWindow != nullptr)
            return;

        constexpr int tooltipDelayMs = 500;
        tooltipWindow = std::make_unique<juce::TooltipWindow> (this, tooltipDelayMs);
        // The look-and-feel gets the address of scale, which resized keeps current, so scale must
        // outlive it.
        tooltipLookAndFeel = std::make_unique<ToolTipWindow_LAF> (&scale);
        tooltipWindow->setLookAndFeel (tooltipLookAndFeel.get());
        tooltipWindow->setOpaque (false);
        return;
    }

    if (tooltipWindow == nullptr)
        return;

    // The window is detached before the look-and-feel is destroyed, in the same order as the
    // destructor.
    tooltipWindow->setLookAndFeel (nullptr);
    tooltipWindow.reset();
    tooltipLookAndFeel.reset();
}
