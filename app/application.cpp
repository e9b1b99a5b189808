/*
 * Holds the one shared application state and puts every field back to its default.
 */
#include "app/application.h"

namespace app {

TApplication Application;

void ResetApplication() {
  Application = TApplication{};
}

}  // namespace app
