# The reader's own sources are compiled into the target so that libFuzzer sees
# their coverage (the engine library itself is built without it).
set(dxg_reader_engine_sources dxg_reader.cpp dib.cpp image_list.cpp surface.cpp
                              hash_collection.cpp system_colors.cpp)
list(TRANSFORM dxg_reader_engine_sources PREPEND ${PROJECT_SOURCE_DIR}/engine/)
reedwater_fuzz_target(dxg_reader
                      SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dxg_reader.cpp ${dxg_reader_engine_sources}
                      LIBS reedwater_core)
