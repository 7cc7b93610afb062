# The window's typefaces are embedded in the plug-in, so every machine draws
# the same text. scripts/setup.sh (through scripts/fetch-fonts.sh) puts the
# files into a cache folder outside the source tree; the build only reads them.
# An empty variable counts as unset, as in scripts/fetch-fonts.sh.
if(NOT "$ENV{TESSEL_FONT_CACHE}" STREQUAL "")
    set(TESSEL_FONT_CACHE_DEFAULT "$ENV{TESSEL_FONT_CACHE}")
elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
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
# A missing or empty file stops the build: the window would otherwise draw
# its text in a fallback face without a word.
foreach(file IN LISTS TESSEL_FONT_FILES TESSEL_FONT_LICENCES)
    set(path "${TESSEL_FONT_CACHE}/${file}")
    if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
        file(SIZE "${path}" size)
    else()
        set(size 0)
    endif()
    if(size EQUAL 0)
        message(FATAL_ERROR "Font file ${path} is missing or empty: run scripts/setup.sh "
                            "(or scripts/fetch-fonts.sh; TESSEL_FONT_CACHE names another folder)")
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

set(TESSEL_FONT_LICENCE_DIR_VST3 "../Resources/Font licences") # beside Contents/<arch>/
set(TESSEL_FONT_LICENCE_DIR_LV2 "Font licences")
set(TESSEL_FONT_LICENCE_DIR_Standalone "Font licences")

foreach(format VST3 LV2 Standalone)
    if(TARGET ZRTessel_${format})
        set(licence_dir "$<TARGET_FILE_DIR:ZRTessel_${format}>/${TESSEL_FONT_LICENCE_DIR_${format}}")
        add_custom_command(TARGET ZRTessel_${format} POST_BUILD
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${licence_dir}"
            COMMAND "${CMAKE_COMMAND}" -E copy ${TESSEL_FONT_LICENCE_PATHS} "${licence_dir}"
            VERBATIM)
    endif()
endforeach()
