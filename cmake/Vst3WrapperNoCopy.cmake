# JUCE 7.0.5's VST3 wrapper copies each input bus's channel mapping, vector
# and all, on every process call: one heap allocation per block on the host's
# audio thread. The wrapper includes the header that does it by its module
# path, so the VST3 target compiles against a copy of the installed header in
# which the mapping is taken by reference; every other line stays JUCE's.
set(_tessel_vst3_common_rel "juce_audio_processors/format_types/juce_VST3Common.h")
get_target_property(_tessel_juce_modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(_tessel_vst3_common "${_tessel_juce_modules}/${_tessel_vst3_common_rel}")
set(_tessel_copying_line "const auto mapping = map[busIndex];")
set(_tessel_referring_line "const auto& mapping = map[busIndex];")

file(READ "${_tessel_vst3_common}" _tessel_header)
string(FIND "${_tessel_header}" "${_tessel_copying_line}" _tessel_first)
string(FIND "${_tessel_header}" "${_tessel_copying_line}" _tessel_last REVERSE)

# Another JUCE may have mended or moved the line: look at it again then.
if(_tessel_first EQUAL -1 OR NOT _tessel_first EQUAL _tessel_last)
    message(FATAL_ERROR "${_tessel_vst3_common}: expected the line '${_tessel_copying_line}' exactly once; "
                        "check whether this JUCE's VST3 wrapper "
                        "still copies the channel mapping per block, and update cmake/Vst3WrapperNoCopy.cmake")
endif()

string(REPLACE "${_tessel_copying_line}" "${_tessel_referring_line}" _tessel_header "${_tessel_header}")
set(_tessel_mended_dir "${CMAKE_BINARY_DIR}/vst3-wrapper-mended")
file(WRITE "${_tessel_mended_dir}/${_tessel_vst3_common_rel}.new" "${_tessel_header}")
file(COPY_FILE "${_tessel_mended_dir}/${_tessel_vst3_common_rel}.new" "${_tessel_mended_dir}/${_tessel_vst3_common_rel}"
     ONLY_IF_DIFFERENT)
file(REMOVE "${_tessel_mended_dir}/${_tessel_vst3_common_rel}.new")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_tessel_vst3_common}")

# Searched before JUCE's module folder, for the VST3 wrapper only.
target_include_directories(ZRTessel_VST3 BEFORE PRIVATE "${_tessel_mended_dir}")
