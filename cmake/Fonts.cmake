# The window's typefaces are embedded in the plug-in, so every machine draws
# the same text. scripts/setup.sh (through scripts/fetch-fonts.sh) puts the
# files into a cache folder outside the source tree; the build only reads them.
if(DEFINED ENV{TESSEL_FONT_CACHE})
    set(TESSEL_FONT_CACHE_DEFAULT "$ENV{TESSEL_FONT_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(TESSEL_FONT_CACHE_DEFAULT "$ENV{XDG_CACHE_HOME}/zr-tessel/fonts")
else()
    set(TESSEL_FONT_CACHE_DEFAULT "$ENV{HOME}/.cache/zr-tessel/fonts")
endif()
set(TESSEL_FONT_CACHE "${TESSEL_FONT_CACHE_DEFAULT}" CACHE PATH "Folder with the embedded font files (scripts/fetch-fonts.sh fills it)")

set(TESSEL_FONT_FILES
    Carlito-Regular.ttf
    Carlito-Bold.ttf
    Lato-Bold.ttf
    Lato-BoldItalic.ttf
    RussoOne-Regular.ttf)
set(TESSEL_FONT_LICENCES
    LICENSE-Carlito.txt
    LICENSE-Lato.txt
    LICENSE-RussoOne.txt)

set(TESSEL_FONT_PATHS "")
foreach(file IN LISTS TESSEL_FONT_FILES TESSEL_FONT_LICENCES)
    if(NOT EXISTS "${TESSEL_FONT_CACHE}/${file}")
        message(FATAL_ERROR "Font file ${TESSEL_FONT_CACHE}/${file} is missing: run scripts/setup.sh")
    endif()
endforeach()
foreach(file IN LISTS TESSEL_FONT_FILES)
    list(APPEND TESSEL_FONT_PATHS "${TESSEL_FONT_CACHE}/${file}")
endforeach()

juce_add_binary_data(tessel_fonts
    HEADER_NAME TesselFontData.h
    NAMESPACE TesselFontData
    SOURCES ${TESSEL_FONT_PATHS})
set_target_properties(tessel_fonts PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(ZRTessel PRIVATE tessel_fonts)

# The fonts' licence texts go with every bundle (the Standalone app gets them
# in a folder beside it).
set(TESSEL_FONT_LICENCE_PATHS "")
foreach(licence IN LISTS TESSEL_FONT_LICENCES)
    list(APPEND TESSEL_FONT_LICENCE_PATHS "${TESSEL_FONT_CACHE}/${licence}")
endforeach()

foreach(format VST3 LV2 Standalone)
    if(TARGET ZRTessel_${format})
        if(format STREQUAL "Standalone")
            set(licence_dir "$<TARGET_FILE_DIR:ZRTessel_${format}>/Font licences")
        else()
            set(licence_dir "$<TARGET_PROPERTY:ZRTessel_${format},JUCE_PLUGIN_ARTEFACT_FILE>/Font licences")
        endif()
        add_custom_command(TARGET ZRTessel_${format} POST_BUILD
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${licence_dir}"
            COMMAND "${CMAKE_COMMAND}" -E copy ${TESSEL_FONT_LICENCE_PATHS} "${licence_dir}"
            VERBATIM)
    endif()
endforeach()
