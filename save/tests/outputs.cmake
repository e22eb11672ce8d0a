# Tests of the save outputs: metadata files and the packed-stream output.
add_library(selvane_save_outputs_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/OutputsTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/OutputsTestSupport.h)
target_include_directories(selvane_save_outputs_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(selvane_save_outputs_test_support PUBLIC selvane::options selvane::tvk_metadata Qt6::Core)

selvane_add_test(test_save_metadata_files
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MetadataFilesTest.cpp
  LIBS selvane::save_outputs selvane_save_outputs_test_support selvane_test_log_capture selvane::metadata
  TIMEOUT 120)
target_compile_definitions(test_save_metadata_files PRIVATE SAVE_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}")

selvane_add_test(test_save_packed_stream
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackedStreamTest.cpp
  LIBS selvane::save_outputs selvane_save_outputs_test_support selvane_test_log_capture
  TIMEOUT 120)
target_compile_definitions(test_save_packed_stream PRIVATE
  SAVE_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}"
  TVK_INTERNAL_LIBRARY_DIR="$<TARGET_FILE_DIR:tvk_internal>"
  # The Python reader uses the packing model and unpacker of the library's own test oracles.
  TVK_INTERNAL_TESTS_DIR="${PROJECT_SOURCE_DIR}/libraries/tvk_internal/tests")
add_dependencies(test_save_packed_stream tvk_internal)
