include(CMakeFindDependencyMacro)

find_dependency(Threads)
find_dependency(Qt6 6.4 COMPONENTS Core Gui Widgets)
find_dependency(Boost 1.74 COMPONENTS filesystem)
find_dependency(Microsoft.GSL)
find_dependency(tl-expected)
if(NOT TARGET JsonCpp::JsonCpp) # Its package cannot be found twice.
    find_dependency(jsoncpp)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/ToolLibraryTargets.cmake)
