# The window itself: a scene of every widget, unit tests of layout, input and
# text, and the real program run headless (offscreen) and under Xvfb.
if(TARGET ch_platform_sdl)
  set(win_dir ${CMAKE_CURRENT_SOURCE_DIR}/window)

  add_executable(window_test_scene ${win_dir}/test_scene.cpp)
  target_link_libraries(window_test_scene PRIVATE ch_platform_sdl)
  target_compile_definitions(window_test_scene PRIVATE TEST_SCENE_ASSETS="${win_dir}/assets")

  file(GLOB window_unit_srcs CONFIGURE_DEPENDS ${win_dir}/*_test.cpp)
  add_executable(window_tests ${window_unit_srcs})
  target_link_libraries(window_tests PRIVATE ch_platform_sdl GTest::gtest GTest::gtest_main)
  gtest_discover_tests(window_tests DISCOVERY_TIMEOUT 60 TEST_PREFIX "window." PROPERTIES TIMEOUT 120)
endif()
