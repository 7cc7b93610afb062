# Validates every Turtle file of a built LV2 bundle against the LV2 schemas:
#   cmake -DSORD_VALIDATE=... -DBUNDLE=<bundle dir> -DSCHEMAS=<dir of *.lv2 specs> -P ValidateBundle.cmake
file(GLOB_RECURSE schema_files "${SCHEMAS}/*.ttl")
file(GLOB bundle_files "${BUNDLE}/*.ttl")

if(NOT bundle_files)
    message(FATAL_ERROR "no description in ${BUNDLE}")
endif()

execute_process(COMMAND "${SORD_VALIDATE}" ${schema_files} ${bundle_files}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
message("${output}")

if(NOT output MATCHES "Found 0 errors")
    message(FATAL_ERROR "the LV2 description does not validate")
endif()
