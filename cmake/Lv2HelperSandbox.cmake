# JUCE's LV2 post-build step constructs the plug-in to write its .ttl files.
# Route it through a wrapper that gives it an empty HOME, so building never
# touches the builder's own settings or preset folder.
if(TARGET juce::juce_lv2_helper)
    get_target_property(_tessel_lv2_helper juce::juce_lv2_helper IMPORTED_LOCATION_NONE)
    if(NOT _tessel_lv2_helper)
        get_target_property(_tessel_lv2_helper juce::juce_lv2_helper IMPORTED_LOCATION)
    endif()
    # In a sanitizer build the plug-in needs the sanitizer's runtime loaded
    # first, which the prebuilt helper does not do on its own.
    set(_tessel_preload "")
    if(TESSEL_SANITIZE STREQUAL "thread" OR TESSEL_SANITIZE STREQUAL "address")
        string(REPLACE "address" "asan" _tessel_runtime "${TESSEL_SANITIZE}")
        string(REPLACE "thread" "tsan" _tessel_runtime "${_tessel_runtime}")
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=lib${_tessel_runtime}.so
                        OUTPUT_VARIABLE _tessel_runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
        # The helper only writes the plug-in's description: leaks at its exit do not matter.
        set(_tessel_preload "LD_PRELOAD=\"${_tessel_runtime_path}\" ASAN_OPTIONS=detect_leaks=0 ")
    endif()
    set(_tessel_wrapper "${CMAKE_BINARY_DIR}/lv2_helper_sandboxed.sh")
    file(WRITE "${_tessel_wrapper}"
"#!/bin/sh
sandbox=$(mktemp -d)
${_tessel_preload}HOME=\"$sandbox\" XDG_CONFIG_HOME=\"$sandbox/.config\" \"${_tessel_lv2_helper}\" \"$@\"
status=$?
rm -rf \"$sandbox\"
exit $status
")
    file(CHMOD "${_tessel_wrapper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    foreach(_config "" _NONE _DEBUG _RELEASE _RELWITHDEBINFO _MINSIZEREL)
        set_target_properties(juce::juce_lv2_helper PROPERTIES IMPORTED_LOCATION${_config} "${_tessel_wrapper}")
    endforeach()
endif()
