// The byte builders and reference writers of the picture decoder tests, built into this program too.
#include "../images/image_test_helpers.cpp"
