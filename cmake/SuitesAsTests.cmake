# tessel_add_suites_as_tests(<target> EXCLUDE <gtest patterns> TIMEOUT <s>)
#
# Registers one test per GoogleTest suite of <target> (the suite's cases run
# in one process), where gtest_discover_tests registers one per case. Under
# the sanitizers a process takes about a second to start and to check for
# leaks at its end, which one process per case paid nine hundred times.
# The suites are listed when ctest starts, as gtest_discover_tests'
# PRE_TEST mode does, so the build never runs the binary.
function(tessel_add_suites_as_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE;TIMEOUT" "")
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    file(GENERATE OUTPUT "${script}" CONTENT "
execute_process(
    COMMAND \"$<TARGET_FILE:${target}>\" --gtest_list_tests \"--gtest_filter=-${arg_EXCLUDE}\"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 120)
if(NOT result EQUAL 0)
    add_test(${target}_NOT_LISTED \"$<TARGET_FILE:${target}>\" --gtest_list_tests)
    return()
endif()
string(REPLACE \";\" \"\\\\;\" listing \"\${listing}\")
string(REPLACE \"\\n\" \";\" lines \"\${listing}\")
foreach(line IN LISTS lines)
    # A suite's line is its name and a dot (a typed suite's adds a comment);
    # its cases' lines are indented.
    if(line MATCHES \"^([A-Za-z_][A-Za-z0-9_/]*)\\\\.(  #.*)?$\")
        set(suite \"\${CMAKE_MATCH_1}\")
        add_test(\"\${suite}\" \"$<TARGET_FILE:${target}>\" \"--gtest_filter=\${suite}.*:-${arg_EXCLUDE}\")
        set_tests_properties(\"\${suite}\" PROPERTIES
            WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\"
            TIMEOUT ${arg_TIMEOUT})
    endif()
endforeach()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
