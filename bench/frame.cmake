# One frame of play at peak load, off screen on the test platform, beside the
# baseline of filling the surface and blitting one full-screen picture. Reads
# the built Data/ and Sound/ of the build folder.
reedwater_benchmark(bench_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
                    LIBS reedwater_app reedwater_platform_fake reedwater_platform_sdl)
target_compile_definitions(bench_frame PRIVATE REEDWATER_BUILD_DIR="${CMAKE_BINARY_DIR}")
foreach(data MenuImgs_dxg GameImgs_dxg reedwater_music_modules)
  if(TARGET ${data})
    add_dependencies(bench_frame ${data})
  endif()
endforeach()
