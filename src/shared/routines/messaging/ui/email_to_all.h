#pragma once

class QWidget;

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::shared {

// One e-mail to every address of a browse list (the module in use decides the fields, see
// ColetaEmailsDaLista), under the hourglass and the wait popup. The walk stops, sending nothing, when the
// browse window (may be null) is closed meanwhile. No address: "Nenhum e-mail foi encontrado". Otherwise,
// after the anti-spam question, the list goes to the clipboard and then to the e-mail sender when
// SMTP_ENVIO is not "N", else to the desktop's mail link (see LinkEmailDaLista).
void EnviaEmailParaTodos(platform::dataset::ClientDataSet &dados, QWidget *janelaBrowse);

} // namespace tavil::shared
