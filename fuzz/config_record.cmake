reedwater_fuzz_target(config_record SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/config_record.cpp
                      LIBS reedwater_records)
