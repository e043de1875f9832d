# Runs the example application as a user would, and checks what it prints, writes and returns.
#
#     cmake -DEXAMPLE=FILE -DSAMPLES=DIR -DWORK=DIR -P RunExample.cmake

function(fail what)
    message(FATAL_ERROR "${what}\n--- standard output:\n${output}\n--- standard error:\n${errors}")
endfunction()

# Sets status, output and errors.
macro(run_example home)
    execute_process(COMMAND "${EXAMPLE}" --home "${WORK}/${home}" ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
endmacro()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Of the mills, the first fails and is left out.
file(READ "${SAMPLES}/Milling Tools (Metric).json" mills)
string(JSON first GET "${mills}" data 0)
string(JSON first SET "${first}" errors [{"code":4101}])
string(JSON mills SET "${mills}" data 0 "${first}")
string(JSON count LENGTH "${mills}" data)
math(EXPR kept "${count} - 1")
file(WRITE "${WORK}/Mills.json" "${mills}")
file(WRITE "${WORK}/Broken.json" "{")

run_example(home --export "${WORK}/Out.csv" "${WORK}/Broken.json" "${WORK}/Mills.json")
if(NOT status EQUAL 1)
    fail("A file that fails makes the status 1")
endif()
if(NOT errors MATCHES "^[^\n]*Broken\\.json: [^\n]+\n$")
    fail("The file that fails gets one line")
endif()
if(NOT output MATCHES "Failed to import 1 tools from Mills\n")
    fail("A partial import prints its message")
endif()
if(NOT output MATCHES "\ntoollibraryroot://Local/Mills\\.json\n.*\n${kept} of ${kept} tools\n" OR
   output MATCHES "systemlibraryroot://")
    fail("The page of the imported library is printed in place of the samples'")
endif()
file(READ "${WORK}/Out.csv" exported)
if(NOT exported MATCHES "\"OM-E3-0600\"" OR exported MATCHES "\"OM-FM45-050\"")
    fail("The imported library is exported as CSV")
endif()

# Only a library that this run imported is exported: without one the file stays as it was.
file(WRITE "${WORK}/Kept.csv" "kept")
run_example(failed --export "${WORK}/Kept.csv" "${WORK}/Broken.json")
file(READ "${WORK}/Kept.csv" kept)
if(NOT status EQUAL 1 OR NOT kept STREQUAL "kept" OR output MATCHES "Exported")
    fail("When no file is imported, nothing is exported")
endif()

run_example(bare --export "${WORK}/Out.json")
if(NOT output MATCHES "\nsystemlibraryroot://Samples/")
    fail("The samples' page is printed")
endif()
if(NOT status EQUAL 1 OR EXISTS "${WORK}/Out.json" OR NOT errors MATCHES "Out\\.json: [^\n]+\n$")
    fail("Without files there is nothing to export, and it says so")
endif()
