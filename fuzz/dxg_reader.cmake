reedwater_fuzz_target(dxg_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dxg_reader.cpp
                      LIBS reedwater_engine)
