/*
 * Builds a push button, 75 by 25 until resized, with its handle.
 */
#include "vcl/Button.h"

namespace vcl {

TButton::TButton(TComponent* Owner) : TControl(Owner, 75, 25) { SetHandle(NewButtonHandle(*this)); }

}  // namespace vcl
