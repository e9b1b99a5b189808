# The game's CPU share while idle, next to a bare SDL presenter, and the
# lateness of its frame ticks (run with run_idle_cpu.sh under Xvfb).
pkg_check_modules(BARE_SDL REQUIRED IMPORTED_TARGET sdl2)
add_executable(bare_presenter ${CMAKE_CURRENT_LIST_DIR}/bare_presenter.cpp)
target_link_libraries(bare_presenter PRIVATE PkgConfig::BARE_SDL)
set_target_properties(bare_presenter PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

reedwater_benchmark(idle_cpu SOURCES ${CMAKE_CURRENT_LIST_DIR}/idle_cpu.cpp
                    LIBS reedwater_app reedwater_platform_sdl reedwater_platform_fake)
add_dependencies(idle_cpu bare_presenter)
