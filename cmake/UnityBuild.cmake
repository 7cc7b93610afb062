# Nearly all of the time one of the product's, tests' or tools' own sources
# takes to compile goes into parsing the framework's module headers that it
# includes: the code generated for the source itself is a small part. Compiled
# in batches of sources, one parse serves the whole batch.
#
# The framework's module units and our own modules' units are batches already
# (each includes its module's sources), and set switches before they include
# their module header: they are compiled as they are.

option(TESSEL_UNITY_BUILD "Compile the product's, tests' and tools' own sources in batches" ON)
set(TESSEL_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch when TESSEL_UNITY_BUILD is on")

# Sources that keep a translation unit of their own: each holds file-local
# names that another source of its batch holds too, or includes X11, whose
# macros meet the framework's names.
set(TESSEL_OWN_UNIT_SOURCES
    plugin/gui/analyser/settings/Tessel_FFT_Slider_LAF.cpp
    plugin/gui/chart/PassivePartGraphNode.cpp
    plugin/gui/editor/TesselAudioProcessorEditor.cpp
    plugin/gui/widgets/Tessel_LAF_Knob.cpp
    plugin/gui/widgets/Tessel_LevelMeter.cpp
    tests/gui/widgets/ResizeCornerTest.cpp
    tests/hid/HidManagerTest.cpp
    tests/menubar/MenuBarFrameTest.cpp
    tests/meters/FftEngineThreadsTest.cpp
    tests/meters/FftSpectrumFrameTest.cpp
    tests/support/XvfbWindowManagerAtoms.cpp)
list(TRANSFORM TESSEL_OWN_UNIT_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/")

# tessel_unity_build(<target>)
function(tessel_unity_build target)
    if(NOT TESSEL_UNITY_BUILD)
        return()
    endif()
    get_target_property(directory ${target} SOURCE_DIR)
    file(GLOB module_units LIST_DIRECTORIES FALSE
        "${JUCE_MODULES_DIR}/*/*.cpp"
        "${PROJECT_SOURCE_DIR}/modules/*/*.cpp")
    set_source_files_properties(${module_units} ${TESSEL_OWN_UNIT_SOURCES} DIRECTORY "${directory}"
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ON
        UNITY_BUILD_MODE BATCH
        UNITY_BUILD_BATCH_SIZE ${TESSEL_UNITY_BATCH_SIZE})
endfunction()
