# Register cache, register groups, sensor models and camera arithmetic of the camera control link.
set(SELVANE_LINK_MODEL_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/RegCache.cpp ${CMAKE_CURRENT_SOURCE_DIR}/RegCache.h
  ${CMAKE_CURRENT_SOURCE_DIR}/RegCacheSettings.cpp ${CMAKE_CURRENT_SOURCE_DIR}/RegCacheSettings.h
  ${CMAKE_CURRENT_SOURCE_DIR}/KxCamRegGroup.cpp ${CMAKE_CURRENT_SOURCE_DIR}/KxCamRegGroup.h
  ${CMAKE_CURRENT_SOURCE_DIR}/KxCamRegGroupPending.cpp ${CMAKE_CURRENT_SOURCE_DIR}/KxCamRegGroupPending.h
  ${CMAKE_CURRENT_SOURCE_DIR}/kxSensor.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kxSensor.h
  ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorHost.h
  ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorPrivate.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorPrivate.h
  ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorTypes.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorTypes.h
  ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLupa1300.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLupa1300.h
  ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLince5M.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLince5M.h
  ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLuxHS.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLuxHS.h
  ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLux13HS.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLux13HS.h
  ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLux19HS.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kxSensorLux19HS.h
  ${CMAKE_CURRENT_SOURCE_DIR}/ClientMath.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ClientMath.h)

function(selvane_link_model_tests)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/tests/model)
  selvane_add_test(test_link_model PROGRAM test_link_units
    SOURCES
      ${dir}/ModelTestSupport.h
      ${dir}/RegCacheTest.cpp
      ${dir}/KxCamRegGroupTest.cpp
      ${dir}/kxSensorModelTest.cpp
      ${dir}/kxSensorTest.cpp
      ${dir}/ClientMathTest.cpp
    LIBS selvane::link selvane_test_log_capture Qt6::Test
    TIMEOUT 60)
endfunction()
