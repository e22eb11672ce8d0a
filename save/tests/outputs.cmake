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

# DUZ Packed saves through the save engine, read back by the same Python reader.
selvane_add_test(test_save_engine_duz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaveEngineDuzTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SaveTestSupport.h
  LIBS selvane::save_engine selvane::save_outputs selvane_save_outputs_test_support selvane::widgets selvane::link
       Qt6::Test
  GUI
  TIMEOUT 120)
target_compile_definitions(test_save_engine_duz PRIVATE
  SELVANE_IMAGE_SAMPLES="$<TARGET_FILE:image-samples>"
  SAVE_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}"
  TVK_INTERNAL_LIBRARY_DIR="$<TARGET_FILE_DIR:tvk_internal>"
  TVK_INTERNAL_TESTS_DIR="${PROJECT_SOURCE_DIR}/libraries/tvk_internal/tests")
add_dependencies(test_save_engine_duz tvk_internal)

# The engine's metadata-file steps.
selvane_add_test(test_save_engine_metadata
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaveEngineMetadataTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SaveTestSupport.h
  LIBS selvane::save_engine selvane::save_outputs selvane_save_outputs_test_support selvane::widgets selvane::link
       Qt6::Test
  GUI
  TIMEOUT 60)
target_compile_definitions(test_save_engine_metadata PRIVATE SELVANE_IMAGE_SAMPLES="$<TARGET_FILE:image-samples>"
  SAVE_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}")
add_dependencies(test_save_engine_metadata image-samples)

# The camera window's Save command through the engine, with the dialog answered by the test.
selvane_add_test(test_save_recording
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaveRecordingTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SaveTestSupport.h
  LIBS selvane::save_engine selvane::save_dialog selvane::save_outputs selvane::widgets selvane::link Qt6::Test
  GUI
  TIMEOUT 60)
target_include_directories(test_save_recording PRIVATE ${PROJECT_SOURCE_DIR}/save/dialog/tests)
target_compile_definitions(test_save_recording PRIVATE
  SELVANE_IMAGE_SAMPLES="$<TARGET_FILE:image-samples>"
  TVK_INTERNAL_LIBRARY_DIR="$<TARGET_FILE_DIR:tvk_internal>")
add_dependencies(test_save_recording tvk_internal)
