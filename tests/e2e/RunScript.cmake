# Runs one end-to-end script headless in a fresh folder and fails unless the
# runner exits with 0 and, when SCRIPT.expect exists, the trace holds each of
# its lines (as plain text, in any order).
# -D RUNNER=... -D SCRIPT=... -D SEED=... -D WORK=...
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${RUNNER}" --headless --seed ${SEED} --store "${WORK}/store" --trace "${WORK}/trace.jsonl"
            --script "${SCRIPT}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: the runner exited with ${status}")
endif()
string(REGEX REPLACE "\\.script$" ".expect" expectations "${SCRIPT}")
if(EXISTS "${expectations}")
    file(READ "${WORK}/trace.jsonl" trace)
    file(READ "${expectations}" text)
    # Brackets and semicolons would bend CMake's lists: stand-ins while splitting.
    string(REPLACE "[" "<lb>" text "${text}")
    string(REPLACE "]" "<rb>" text "${text}")
    string(REPLACE ";" "<sc>" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" wanted "${text}")
    foreach(line IN LISTS wanted)
        string(REPLACE "<lb>" "[" line "${line}")
        string(REPLACE "<rb>" "]" line "${line}")
        string(REPLACE "<sc>" ";" line "${line}")
        string(FIND "${trace}" "${line}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${SCRIPT}: the trace lacks ${line}")
        endif()
    endforeach()
endif()
