/*
 * Turns a component's owner into a form or throws; a null owner fails the cast and throws too.
 */
#include "regions/form_owner.h"

#include <string>

#include "regions/region_errors.h"

TForm* RequireForm(TComponent* owner, const char* className) {
  auto* form = dynamic_cast<TForm*>(owner);
  if (!form) throw EOwnerMustBeForm(std::string("The owner of ") + className + " component must be the TForm descendant");
  return form;
}
