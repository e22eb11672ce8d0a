# The communication hub with its write queue and control-lock bookkeeping.
set(SELVANE_LINK_HUB_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/KxWriteQueue.cpp ${CMAKE_CURRENT_SOURCE_DIR}/KxWriteQueue.h
  ${CMAKE_CURRENT_SOURCE_DIR}/KX_comm.cpp ${CMAKE_CURRENT_SOURCE_DIR}/KX_comm.h)

function(selvane_link_hub_tests)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/tests/hub)
  selvane_add_test(test_link_write_queue PROGRAM test_link_units
    SOURCES ${dir}/KxWriteQueueTest.cpp
    LIBS selvane::link
    TIMEOUT 30)
  selvane_add_test(test_link_hub PROGRAM test_link_units TESTNET TIMEOUT 90
    SOURCES ${dir}/HubTestSupport.h ${dir}/KxCommTest.cpp
    LIBS selvane::link selvane_emulator_fixture Qt6::Test)
endfunction()
