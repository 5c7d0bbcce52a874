#pragma once
// What a build is configured with: the advert units, the studio's addresses
// and the local advert's timing. CMake passes them to core/build_settings.cpp
// alone (CHAINHOLD_* cache variables), so changing one rebuilds one file.

struct Build_settings {
    // Advert units: the production ones and the advertising service's
    // published test ones, which Data::test_ads picks.
    static const char* const rewarded_unit;
    static const char* const rewarded_test_unit;
    static const char* const interstitial_unit;
    static const char* const interstitial_test_unit;
    // The studio: its feedback mail address, its developer page in the app
    // store, and the store's web address the share message links to.
    static const char* const feedback_mail;
    static const char* const studio_page;
    static const char* const store_web;
    static const char* const other_games_link;   // the studio's page of its other games
    // How long the desktop's stand-in advert takes to load, in seconds.
    static const double local_ad_load_seconds;
};
