# Load on the world table's server over loopback (run_server_load.sh runs it,
# with wrk, against a Release build of the server).
if(TARGET reedwater_server)
  reedwater_benchmark(server_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_load.cpp
                      LIBS reedwater_server)
endif()
