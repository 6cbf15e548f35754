#pragma once
// Where layout gets the pictures named by background-image: the viewer's image cache implements
// this (until it exists, documents have no provider and backgrounds show their colour only).
#include <string>

class TBitmap;

class TPictureProvider {
 public:
  virtual ~TPictureProvider() = default;
  // The picture of an address as the page wrote it, or nullptr when there is none; it stays
  // owned by the provider.
  virtual const TBitmap* BackgroundPicture(const std::string& url) = 0;
};
