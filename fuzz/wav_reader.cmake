reedwater_fuzz_target(wav_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wav_reader.cpp
                      LIBS reedwater_engine)
