# The console program end to end: scripted sessions and malformed input.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME console_script
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/script_test.py $<TARGET_FILE:chainhold-console>)
add_test(NAME console_fuzz
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/fuzz_test.py $<TARGET_FILE:chainhold-console>)
add_test(NAME console_refusals
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/refusals_test.py $<TARGET_FILE:chainhold-console>)
add_test(NAME console_sim
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/sim_test.py $<TARGET_FILE:chainhold-console>)
add_test(NAME console_menu_script
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/menu_script_test.py $<TARGET_FILE:chainhold-console>)
add_test(NAME console_summ_tech
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/summ_tech_test.py $<TARGET_FILE:chainhold-console>)
add_test(NAME console_one_game
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/one_game_test.py $<TARGET_FILE:chainhold-console>)
set_tests_properties(console_one_game PROPERTIES TIMEOUT 120 ENVIRONMENT "TZ=UTC")
add_test(NAME console_estate
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/estate_test.py $<TARGET_FILE:chainhold-console>)
set_tests_properties(console_estate PROPERTIES TIMEOUT 300 ENVIRONMENT "TZ=UTC")
set_tests_properties(console_summ_tech PROPERTIES TIMEOUT 300 ENVIRONMENT "TZ=UTC")
# The console's clock takes its UTC offsets from the time zone in force; the
# scripts are written for Central European time.
set_tests_properties(console_script console_fuzz console_sim console_menu_script PROPERTIES TIMEOUT 300
                     ENVIRONMENT "TZ=Europe/Berlin")
set_tests_properties(console_refusals PROPERTIES TIMEOUT 300 ENVIRONMENT "TZ=UTC")
add_test(NAME console_reach
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/reach_test.py $<TARGET_FILE:chainhold-console>)
set_tests_properties(console_reach PROPERTIES TIMEOUT 300 ENVIRONMENT "TZ=UTC")
