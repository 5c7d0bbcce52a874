# The window itself: a scene of every widget, unit tests of layout, input and
# text, and the real program run headless (offscreen) and under Xvfb.
if(TARGET ch_platform_sdl)
  set(win_dir ${CMAKE_CURRENT_SOURCE_DIR}/window)

  add_executable(window_test_scene ${win_dir}/test_scene.cpp)
  target_link_libraries(window_test_scene PRIVATE ch_platform_sdl)
  target_compile_definitions(window_test_scene PRIVATE TEST_SCENE_ASSETS="${win_dir}/assets")

  # The game with one management panel open, for captures of its layout.
  add_executable(window_panel_shot ${win_dir}/panel_shot.cpp)
  target_link_libraries(window_panel_shot PRIVATE ch_scenes ch_platform ch_platform_sdl)
  target_compile_definitions(window_panel_shot PRIVATE PANEL_SHOT_ASSETS="${PROJECT_SOURCE_DIR}/assets")

  # The game showing an advert card, a prompt or the welcome-back window.
  add_executable(window_ads_shot ${win_dir}/ads_shot.cpp)
  target_link_libraries(window_ads_shot PRIVATE ch_scenes ch_platform ch_platform_sdl)
  target_compile_definitions(window_ads_shot PRIVATE ADS_SHOT_ASSETS="${PROJECT_SOURCE_DIR}/assets")

  file(GLOB window_unit_srcs CONFIGURE_DEPENDS ${win_dir}/*_test.cpp)
  add_executable(window_tests ${window_unit_srcs})
  # The console is a program, not a library: its command code is built in.
  target_link_libraries(window_tests PRIVATE ch_console ch_scenes ch_platform ch_platform_sdl ch_game GTest::gtest GTest::gtest_main)
  target_include_directories(window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(window_tests PRIVATE CHAINHOLD_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  gtest_discover_tests(window_tests DISCOVERY_TIMEOUT 60 TEST_PREFIX "window." PROPERTIES TIMEOUT 120)
endif()

if(TARGET ch_platform_sdl AND TARGET chainhold)
  find_program(BASH bash REQUIRED)
  find_package(Python3 COMPONENTS Interpreter)
  set(win_work ${CMAKE_CURRENT_BINARY_DIR}/window_work)
  set(scene_bin $<TARGET_FILE:window_test_scene>)
  set(game_bin $<TARGET_FILE:chainhold>)

  # Every widget at each screen fitting and the desktop size: the title in the
  # header, the card of scripts, the list rows.
  foreach(size 1080x1920 1080x2400 540x960)
    add_test(NAME window.widgets.${size}
             COMMAND ${BASH} ${win_dir}/capture.sh ${scene_bin} ${win_work}/widgets_${size} - ${size}
                     --text 0.2 0.0 1.0 0.08 --text 0.03 0.12 0.97 0.25 --text 0.03 0.82 0.6 0.98)
  endforeach()

  # The real scenes: the menu and the game at both screen fittings.
  foreach(scene Main Game)
    foreach(size 1080x1920 1080x2400)
      add_test(NAME window.${scene}.${size}
               COMMAND ${BASH} ${win_dir}/capture.sh ${game_bin} ${win_work}/${scene}_${size} ${scene} ${size}
                       --text 0 0 1 1)
    endforeach()
  endforeach()

  # The business and enterprise panels open over the game: their titles, the
  # figures at the top and the first row.
  foreach(panel Biz_pan Ent_pan)
    foreach(size 1080x1920 1080x2400)
      add_test(NAME window.${panel}.${size}
               COMMAND ${BASH} ${win_dir}/panel_capture.sh $<TARGET_FILE:window_panel_shot> ${win_work}/${panel}_${size}
                       ${panel} 0 ${size} --text 0.05 0.03 0.5 0.09 --text 0.15 0.1 0.5 0.2 --text 0.2 0.36 0.55 0.45)
    endforeach()
  endforeach()

  # The first-run guidance's slaves step: the window over the slaves panel,
  # as tall as its text about the middle of the screen: its title, its text.
  foreach(size 1080x1920 1080x2400)
    add_test(NAME window.Guidance.${size}
             COMMAND ${BASH} ${win_dir}/panel_capture.sh $<TARGET_FILE:window_panel_shot> ${win_work}/Guidance_${size}
                     Guidance 1 ${size} --text 0.08 0.40 0.6 0.46 --text 0.08 0.49 0.9 0.58)
  endforeach()

  # The advert card, the prompts and the welcome-back window at the phone
  # fitting: each card's or window's title, its text and its buttons, and
  # an empty stretch of its panel where the screen beneath would show.
  set(ads_shot $<TARGET_FILE:window_ads_shot>)
  set(card_regions --text 0.12 0.44 0.88 0.49 --text 0.1 0.54 0.9 0.61 --text 0.1 0.66 0.9 0.72
      --blank 0.1 0.62 0.9 0.65)
  set(prompt_regions --text 0.1 0.31 0.9 0.365 --text 0.08 0.39 0.92 0.46 --text 0.53 0.62 0.88 0.68
      --blank 0.6 0.47 0.88 0.52)
  foreach(shot interstitial rewarded)
    add_test(NAME window.ads.${shot}
             COMMAND ${BASH} ${win_dir}/ads_capture.sh ${ads_shot} ${win_work}/ads_${shot} ${shot} Game ${card_regions})
  endforeach()
  foreach(shot review_question review_store share install)
    add_test(NAME window.ads.${shot}
             COMMAND ${BASH} ${win_dir}/ads_capture.sh ${ads_shot} ${win_work}/ads_${shot} ${shot} Main ${prompt_regions})
  endforeach()
  add_test(NAME window.ads.welcome
           COMMAND ${BASH} ${win_dir}/ads_capture.sh ${ads_shot} ${win_work}/ads_welcome welcome Game
                   --text 0.1 0.09 0.58 0.13 --text 0.1 0.17 0.6 0.21 --text 0.1 0.235 0.9 0.275
                   --text 0.1 0.31 0.9 0.36 --text 0.1 0.4 0.9 0.69 --blank 0.1 0.905 0.9 0.93)

  add_test(NAME window.options COMMAND ${BASH} ${win_dir}/options.sh ${game_bin} ${win_work}/options)
  add_test(NAME window.no_font COMMAND ${BASH} ${win_dir}/no_font.sh ${game_bin} ${win_work}/no_font)
  add_test(NAME window.image_library_when_needed
           COMMAND ${BASH} ${win_dir}/libraries.sh ${game_bin} ${win_work}/libraries)
  add_test(NAME window.fatal_start COMMAND ${BASH} ${win_dir}/fatal.sh ${game_bin} ${win_work}/fatal)
  add_test(NAME window.idle_sleeps COMMAND ${BASH} ${win_dir}/idle.sh ${scene_bin} ${win_work}/idle)
  add_test(NAME window.xvfb_tap COMMAND ${BASH} ${win_dir}/xvfb_tap.sh ${scene_bin} ${win_work}/xvfb_tap)
  add_test(NAME window.xvfb_quit_stores.Main COMMAND ${BASH} ${win_dir}/xvfb_quit.sh ${game_bin} ${win_work}/quit_main Main)
  add_test(NAME window.xvfb_quit_stores.Game COMMAND ${BASH} ${win_dir}/xvfb_quit.sh ${game_bin} ${win_work}/quit_game Game)
  add_test(NAME window.xvfb_kill COMMAND ${BASH} ${win_dir}/xvfb_kill.sh ${game_bin} ${win_work}/xvfb_kill)
  add_test(NAME window.xvfb_ads COMMAND ${BASH} ${win_dir}/xvfb_ads.sh ${game_bin} ${win_work}/xvfb_ads
                                        $<TARGET_FILE:chainhold-console>)
  set_tests_properties(window.xvfb_tap window.xvfb_kill window.xvfb_quit_stores.Main window.xvfb_quit_stores.Game window.xvfb_ads
                       PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RUN_SERIAL ON)
  set_tests_properties(window.idle_sleeps PROPERTIES TIMEOUT 30 RUN_SERIAL ON)
endif()
