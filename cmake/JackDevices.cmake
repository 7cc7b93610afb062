# The Standalone app offers JACK (and so PipeWire's JACK) beside ALSA. JUCE
# opens libjack at run time, so the app needs no JACK library to start and
# no JACK server to run; the build needs only JACK's headers (in the
# system's include folder, from libjack-jackd2-dev). The flag is
# read by one file alone, juce_audio_devices.cpp, which the shared code
# compiles.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_path(TESSEL_JACK_INCLUDE_DIR jack/jack.h)
    if(NOT TESSEL_JACK_INCLUDE_DIR)
        message(FATAL_ERROR "JACK's headers (jack/jack.h) were not found: run scripts/setup.sh")
    endif()

    get_target_property(_tessel_juce_modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set_source_files_properties("${_tessel_juce_modules}/juce_audio_devices/juce_audio_devices.cpp"
        TARGET_DIRECTORY ZRTessel
        PROPERTIES COMPILE_DEFINITIONS JUCE_JACK=1)
endif()
