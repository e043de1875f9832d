find_package(Threads REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem regex)
find_package(Microsoft.GSL REQUIRED)
find_package(tl-expected REQUIRED)
find_package(jsoncpp REQUIRED)
find_package(pugixml REQUIRED)
find_package(RapidJSON REQUIRED)

# libzip's own CMake package insists on its command-line programs, and libcsv has none.
find_package(PkgConfig REQUIRED)
pkg_check_modules(libzip REQUIRED IMPORTED_TARGET libzip)
find_library(LIBCSV_LIBRARY csv REQUIRED)
