# Compiler settings shared by every target of the project.

add_library(reedwater_options INTERFACE)
target_compile_options(reedwater_options INTERFACE -Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports these inside libstdc++'s own string and vector code when it
  # inlines them at -O2; they are known false alarms and would hide real ones.
  target_compile_options(reedwater_options INTERFACE -Wno-restrict -Wno-stringop-overflow)
endif()
if(REEDWATER_WERROR)
  target_compile_options(reedwater_options INTERFACE -Werror)
endif()

if(REEDWATER_SANITIZE)
  set(REEDWATER_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
                                -fno-sanitize-recover=undefined)
  target_compile_options(reedwater_options INTERFACE ${REEDWATER_SANITIZER_FLAGS})
  target_link_options(reedwater_options INTERFACE ${REEDWATER_SANITIZER_FLAGS})
  # -O1 keeps the sanitizers' checks and readable stack traces, and runs the
  # test suite several times faster than -O0 (whole games are played in it).
  # Test programs set REEDWATER_TEST_PROGRAM and stay at -O0: what they run is
  # the libraries' code, and optimising their own would double their build.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(reedwater_options INTERFACE
                           $<$<NOT:$<BOOL:$<TARGET_PROPERTY:REEDWATER_TEST_PROGRAM>>>:-O1>)
  endif()
endif()

# libFuzzer comes with clang; fuzz targets are built only when it is available.
set(REEDWATER_HAVE_LIBFUZZER OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(REEDWATER_HAVE_LIBFUZZER ON)
endif()

# In the sanitizer build every library carries libFuzzer's coverage counters, so
# a fuzz target that links a library is guided through that library's code.
if(REEDWATER_SANITIZE AND REEDWATER_HAVE_LIBFUZZER)
  target_compile_options(reedwater_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Adds a static library built from every .cpp file of the calling folder.
function(reedwater_folder_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder that holds only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE reedwater_options ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC reedwater_options ${ARG_LIBS})
endfunction()
