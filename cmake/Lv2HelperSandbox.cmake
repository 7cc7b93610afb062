# JUCE's LV2 post-build step constructs the plug-in to write its .ttl files.
# Route it through a wrapper that gives it an empty HOME, so building never
# touches the builder's own settings or preset folder.
if(TARGET juce::juce_lv2_helper)
    get_target_property(_tessel_lv2_helper juce::juce_lv2_helper IMPORTED_LOCATION_NONE)
    if(NOT _tessel_lv2_helper)
        get_target_property(_tessel_lv2_helper juce::juce_lv2_helper IMPORTED_LOCATION)
    endif()
    set(_tessel_wrapper "${CMAKE_BINARY_DIR}/lv2_helper_sandboxed.sh")
    file(WRITE "${_tessel_wrapper}"
"#!/bin/sh
sandbox=$(mktemp -d)
HOME=\"$sandbox\" XDG_CONFIG_HOME=\"$sandbox/.config\" \"${_tessel_lv2_helper}\" \"$@\"
status=$?
rm -rf \"$sandbox\"
exit $status
")
    file(CHMOD "${_tessel_wrapper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    foreach(_config "" _NONE _DEBUG _RELEASE _RELWITHDEBINFO _MINSIZEREL)
        set_target_properties(juce::juce_lv2_helper PROPERTIES IMPORTED_LOCATION${_config} "${_tessel_wrapper}")
    endforeach()
endif()
