#pragma once

// Connects the widget-free shared routines to the screen: the hourglass of the database routines becomes
// the application's wait cursor, and queries are named after the focused control and the active form
// (read on the main thread only), the bank clients close the wait popup before their messages, and the wait
// between reconnect tries shows that the server is out of reach (InstalaEsperaReconexao). Called
// once at start-up, after the QApplication exists.
namespace tavil::shared {

void InstalaGanchosInterface();

} // namespace tavil::shared
