/*
 * Gives each setting its value from a CHAINHOLD_ macro, which has to be defined on the compiler's
 * command line or this file does not compile. The text settings need quoted strings, the load time
 * a plain number.
 */
#include "core/build_settings.h"

const char* const Build_settings::rewarded_unit = CHAINHOLD_REWARDED_UNIT;
const char* const Build_settings::rewarded_test_unit = CHAINHOLD_REWARDED_TEST_UNIT;
const char* const Build_settings::interstitial_unit = CHAINHOLD_INTERSTITIAL_UNIT;
const char* const Build_settings::interstitial_test_unit = CHAINHOLD_INTERSTITIAL_TEST_UNIT;
const char* const Build_settings::feedback_mail = CHAINHOLD_FEEDBACK_MAIL;
const char* const Build_settings::studio_page = CHAINHOLD_STUDIO_PAGE;
const char* const Build_settings::store_web = CHAINHOLD_STORE_WEB;
const char* const Build_settings::other_games_link = CHAINHOLD_OTHER_GAMES_LINK;
const double Build_settings::local_ad_load_seconds = CHAINHOLD_LOCAL_AD_LOAD_SECONDS;
