# Control protocol wire format, control socket and the link's interface to the application shell.
set(SELVANE_LINK_PROTOCOL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZcpConstants.h
  ${CMAKE_CURRENT_LIST_DIR}/ZcpMsg.h
  ${CMAKE_CURRENT_LIST_DIR}/RegAddrList.h
  ${CMAKE_CURRENT_LIST_DIR}/KxCameraInfo.h
  ${CMAKE_CURRENT_LIST_DIR}/ZcpCodec.h
  ${CMAKE_CURRENT_LIST_DIR}/ZcpCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkHost.h
  ${CMAKE_CURRENT_LIST_DIR}/LinkHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiGESocket.h
  ${CMAKE_CURRENT_LIST_DIR}/GiGESocket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZCPSocket.h
  ${CMAKE_CURRENT_LIST_DIR}/ZCPSocket.cpp)

function(selvane_link_protocol_tests)
  selvane_add_test(test_link_protocol PROGRAM test_link_units
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/ZcpCodecTest.cpp
    LIBS selvane::link)
  selvane_add_test(test_link_control_socket PROGRAM test_link_units TESTNET TIMEOUT 90
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/ControlSocketTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/LinkTestSupport.h
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/ControlSocketAckLogTest.cpp
    LIBS selvane::link selvane_emulator_fixture selvane_test_log_capture Qt6::Test)
  selvane_add_test(test_link_wire_capture PROGRAM test_link_units TESTNET TIMEOUT 150
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/WireCaptureTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/LinkTestSupport.h
    LIBS selvane::link selvane_emulator_fixture Qt6::Test)
endfunction()
