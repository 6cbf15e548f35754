#pragma once
// Anchor names of a document: a sorted list, compared without case, each name with an object
// that can tell its Y position in the laid-out document. The last definition of a name wins.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class TIDObject {
 public:
  virtual ~TIDObject() = default;
  virtual int YPosition() = 0;
};

// What the document model answers for an anchor given by source position.
class SourcePositionLocator {
 public:
  virtual ~SourcePositionLocator() = default;
  // The Y of the cursor at the document position of a source position; 0 when it cannot be
  // placed.
  virtual int YOfSourcePosition(int32_t sourcePos) = 0;
};

// An anchor registered by an ID attribute: a source position in the owning document.
class TChPosObj : public TIDObject {
 public:
  TChPosObj(SourcePositionLocator* list, int32_t chPos) : FList(list), FChPos(chPos) {}
  int YPosition() override { return FList ? FList->YOfSourcePosition(FChPos) : 0; }
  int32_t ChPos() const { return FChPos; }

 private:
  SourcePositionLocator* FList;
  int32_t FChPos;
};

class TIDNameList {
 public:
  explicit TIDNameList(SourcePositionLocator* list = nullptr) : FList(list) {}
  // Replaces an entry of the same name. The list owns the TChPosObj entries it made; other
  // objects are only referred to.
  void AddObject(const std::string& name, TIDObject* object);
  void AddChPosObject(const std::string& name, int32_t pos);
  void Clear();
  // The object of a name (compared without case), or nullptr.
  TIDObject* Find(const std::string& name) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  // Names (as last written) with their objects, in sorted order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& [key, item] : FItems) visit(item.name, item.object);
  }

 private:
  struct Item {
    std::string name;
    TIDObject* object;
    std::unique_ptr<TIDObject> owned;
  };
  struct TextLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  SourcePositionLocator* FList;
  std::map<std::string, Item, TextLess> FItems;
};
