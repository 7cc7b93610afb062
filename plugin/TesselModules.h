#pragma once

// The modules every product source builds on.
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <zr_core/zr_core.h>
#include <zr_dsp/zr_dsp.h>
#include <zr_hid/zr_hid.h>
#include <zr_meters/zr_meters.h>
#include <zr_gui/zr_gui.h>
