# The test of the drawn pictures; include() it from the top level after
# add_subdirectory(resources/draw), which defines velmira_pictures.
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VELMIRA_TEST_PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0 pangocairo)
include(GoogleTest)

add_executable(test_pictures ${PROJECT_SOURCE_DIR}/tests/unit/test_pictures.cpp)
target_compile_features(test_pictures PRIVATE cxx_std_20)
target_compile_options(test_pictures PRIVATE -Wall -Wextra)
target_compile_definitions(test_pictures PRIVATE VELMIRA_PICTURES_DIR="${CMAKE_BINARY_DIR}/pictures")
target_include_directories(test_pictures PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(test_pictures PRIVATE GTest::gtest_main PkgConfig::VELMIRA_TEST_PIXBUF)
add_dependencies(test_pictures velmira_pictures)
gtest_discover_tests(test_pictures)
