include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/ToolLibrary)
set(include_folder ${CMAKE_INSTALL_INCLUDEDIR}/ToolLibrary)

set_target_properties(Host ToolLibrary PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} INSTALL_RPATH $ORIGIN)
install(TARGETS Host ToolLibrary EXPORT ToolLibraryTargets INCLUDES DESTINATION ${include_folder})

# The public headers are those that export something, and all that they include.
file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} Host/*.h ToolLibrary/*.h)
foreach(header IN LISTS headers)
    file(STRINGS ${header} exports REGEX "(HOST|TOOLLIBRARY)_EXPORT")
    if(exports)
        list(APPEND pending ${header})
    endif()
endforeach()
while(pending)
    list(POP_BACK pending header)
    if(NOT header IN_LIST public_headers)
        list(APPEND public_headers ${header})
        cmake_path(GET header PARENT_PATH folder)
        install(FILES ${header} DESTINATION ${include_folder}/${folder})

        file(STRINGS ${header} includes REGEX "^#include \"")
        list(TRANSFORM includes REPLACE "^#include \"(.*)\".*" "\\1")
        list(APPEND pending ${includes})
    endif()
endwhile()

install(EXPORT ToolLibraryTargets NAMESPACE ToolLibrary:: DESTINATION ${package_folder})
write_basic_package_version_file(ToolLibraryConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/ToolLibraryConfig.cmake ${PROJECT_BINARY_DIR}/ToolLibraryConfigVersion.cmake
        DESTINATION ${package_folder})
