if(TARGET reedwater_server)
  reedwater_fuzz_target(submission_check SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/submission_check.cpp
                        LIBS reedwater_server)
endif()
