#pragma once
// Components and ownership: an owner destroys the components it owns (newest first) when it is
// destroyed; a component destroyed earlier leaves its owner's list.
#include <string>
#include <vector>

class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::vector<TComponent*>& Components() const { return FComponents; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& name) { FName = name; }

 protected:
  enum class TOperation { Insert, Remove };
  // Told when a component is added to or removed from this owner's list.
  virtual void Notification(TComponent* component, TOperation operation) {}
  // Destroys every owned component now (newest first); derived destructors call it before
  // tearing down what their owned components still rely on.
  void DestroyComponents();

 private:
  TComponent* FOwner;
  std::string FName;
  std::vector<TComponent*> FComponents;
};
