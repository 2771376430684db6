#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QImage>
#include <QString>

namespace tavil::platform::report {
class Report;
}

// The QR codes the till's PIX and wallet dialogs show and print.
namespace tavil::pos::pix {

// The QR code of the text drawn without margin at 3 pixels a module (error correction M); null for an
// empty or unencodable text.
QImage ImagemQrCodePix(const QString &texto);

// A one-band report with the QR picture and, below it, the pairs label / value.
std::unique_ptr<platform::report::Report>
RelatorioQrCode(const QImage &qr, const std::vector<std::pair<QString, QString>> &pares);

using ImpressaoQr = std::function<bool(const platform::report::Report &relatorio, const QString &impressora)>;

// Exports the report as PDF/<arquivo> under the program folder (the folder made when missing), then prints
// it without a dialog on `impressora` (through `imprime` when given). A failure is shown.
void ExportaEImprimeQr(platform::report::Report &relatorio, const QString &arquivo, const QString &impressora,
                       const ImpressaoQr &imprime, const QString &titulo);

} // namespace tavil::pos::pix
