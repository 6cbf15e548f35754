#pragma once
// The region and manager components work only on a form.
#include "platform/component.h"
#include "platform/form.h"

// The owner as a form; EOwnerMustBeForm names the component class when it is not one.
TForm* RequireForm(TComponent* owner, const char* className);
