# Loading an image list and drawing colour-keyed patterns, next to a plain SDL
# colour-keyed blit of the same patterns as the baseline.
pkg_check_modules(SPRITE_DRAW_SDL REQUIRED IMPORTED_TARGET sdl2)
reedwater_benchmark(sprite_draw SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sprite_draw.cpp
                    LIBS reedwater_engine PkgConfig::SPRITE_DRAW_SDL)
