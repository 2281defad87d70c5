cmake_minimum_required(VERSION 3.25)
# cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<tree> -P CheckFormat.cmake
# Runs clang-format --dry-run -Werror over every tracked C++ file of the tree
# and every new one git does not ignore (so build folders are left out).
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND ${GIT_EXECUTABLE} ls-files --cached --others --exclude-standard -- "*.cpp" "*.h" "*.c" "*.hpp"
                    WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE listed
                    RESULT_VARIABLE git_result)
endif()
if(GIT_FOUND AND git_result EQUAL 0)
    string(REPLACE "\n" ";" files "${listed}")
else()
    file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
    list(FILTER files EXCLUDE REGEX "^build/")
endif()
list(FILTER files EXCLUDE REGEX "^$")
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "no C++ files found under ${SOURCE_DIR}")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror --style=file ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result
                ERROR_VARIABLE problems)
if(NOT result EQUAL 0)
    message("${problems}")
    message(FATAL_ERROR "clang-format: files above differ from .clang-format "
                        "(run clang-format -i on them)")
endif()
message("clang-format: ${count} files as .clang-format writes them")
