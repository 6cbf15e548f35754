#pragma once
// The folder of the skin tool tests' pictures and descriptions.
#include <string>

inline const std::string kData = DISCMENU_TESTDATA_DIR "/skintool";
