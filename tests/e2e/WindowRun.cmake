# Plays window.run in a real SDL window on a virtual X display (xvfb-run) and
# fails unless the runner exits with 0 and wrote a screenshot of the window.
# -D XVFB_RUN=... -D RUNNER=... -D SCRIPT=... -D WORK=...
# [-D RENDERER=name -D EXPECT_LOG=text]: --renderer name, and the trace must
# hold that text (the renderer's log line).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(renderer_args)
if(RENDERER)
    set(renderer_args --renderer "${RENDERER}")
endif()
execute_process(
    COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x800x24" "${RUNNER}" ${renderer_args} --seed 7 --store "${WORK}/store"
            --trace "${WORK}/trace.jsonl" --script "${SCRIPT}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the windowed runner exited with ${status}")
endif()
file(SIZE "${WORK}/window.png" bytes)
if(bytes LESS 20000)
    message(FATAL_ERROR "the window's screenshot is missing or blank (${bytes} bytes)")
endif()
if(EXPECT_LOG)
    file(READ "${WORK}/trace.jsonl" trace)
    string(FIND "${trace}" "${EXPECT_LOG}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the trace has no log line with '${EXPECT_LOG}'")
    endif()
endif()
