# The one outside library the browser build links: tinyxml2 (the sheets'
# frame lists), compiled from Debian's own source package, which
# tools/web/tinyxml2-source.sh unpacks into the build folder.
set(GLOOMBERRY_TINYXML2_SOURCE "" CACHE PATH "Folder of Debian's tinyxml2 source (tinyxml2.cpp)")
if(NOT EXISTS "${GLOOMBERRY_TINYXML2_SOURCE}/tinyxml2.cpp")
    execute_process(
        COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web/tinyxml2-source.sh ${CMAKE_BINARY_DIR}/deps
        OUTPUT_VARIABLE _tinyxml2_dir OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE _tinyxml2_status)
    if(NOT _tinyxml2_status EQUAL 0 OR NOT EXISTS "${_tinyxml2_dir}/tinyxml2.cpp")
        message(FATAL_ERROR "web: no tinyxml2 source (tools/web/tinyxml2-source.sh failed)")
    endif()
    set(GLOOMBERRY_TINYXML2_SOURCE "${_tinyxml2_dir}" CACHE PATH
        "Folder of Debian's tinyxml2 source (tinyxml2.cpp)" FORCE)
endif()
add_library(tinyxml2_web STATIC ${GLOOMBERRY_TINYXML2_SOURCE}/tinyxml2.cpp)
target_include_directories(tinyxml2_web SYSTEM PUBLIC ${GLOOMBERRY_TINYXML2_SOURCE})
target_compile_options(tinyxml2_web PRIVATE -w)
# The engine links the library under the name the desktop build's pkg-config gives it.
add_library(PkgConfig::TINYXML2 ALIAS tinyxml2_web)
