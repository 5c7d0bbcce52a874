# The web page in headless Chromium as a phone (360 x 800 CSS px at pixel
# ratio 3, touch), and in headless Firefox (web.firefox). tools/test.sh builds
# the site (build-web/site) and installs the drivers (tools/web_test_deps.sh)
# first; without them the tests skip.
find_program(NODE node)
if(NODE AND TARGET chainhold)
  foreach(t play offline csp kill first_frame tabs screen files later device store firefox)
    add_test(NAME web.${t} COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/${t}_test.mjs)
    set_tests_properties(web.${t} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 PROCESSORS 2
      ENVIRONMENT "CHAINHOLD_WEB_SITE=${PROJECT_SOURCE_DIR}/build-web/site;CHAINHOLD_DESKTOP=$<TARGET_FILE:chainhold>")
  endforeach()
endif()
