set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    # The settings let ccache work with precompiled headers, and share its results between checkouts.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

if(TOOLLIBRARY_SANITIZERS)
    add_compile_options(-fsanitize=${TOOLLIBRARY_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TOOLLIBRARY_SANITIZERS})
elseif(TOOLLIBRARY_REQUIRE_DEFINED_SYMBOLS AND LINUX)
    add_link_options(LINKER:--no-undefined)
endif()

function(toollibrary_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                                 -Wno-missing-field-initializers)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC 12 reports overlapping copies in the inlined operator+ of std::string that cannot happen.
        target_compile_options(${target} PRIVATE -fpch-preprocess -Wno-restrict)
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # A precompiled header that comes from ccache must not depend on the dates of its files.
        target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ON)
endfunction()

# Gives a target the C++ sources in and below the given folders, our warnings, and the precompiled headers.
function(toollibrary_sources target)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
        target_sources(${target} PRIVATE ${sources})
    endforeach()

    toollibrary_warnings(${target})
    target_precompile_headers(${target} PRIVATE
        <QDir> <QJsonDocument> <QJsonObject> <QString> <QUuid> <QVariant> <json/value.h> <tl/expected.hpp>
        <algorithm> <chrono> <filesystem> <functional> <future> <map> <memory> <mutex> <optional> <set> <string>
        <unordered_map> <variant> <vector>)
endfunction()
