#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The purchase order's outputs: the report (header, lines with their notes, totals, payment and delivery),
// its PDF, the e-mail to the supplier's addresses and the WhatsApp message queued with the PDF.
namespace tavil::backoffice::purchasing {

// Builds the order's report into an empty report and loads its datasets (frxDBOrdem, frxDBItens and the
// company's) and variables (the masks, DataEntrega, the totals) for order `idOrdem`.
void MontaRelatorioOrdem(platform::report::Report &relatorio, platform::db::Connection &conexao, int idOrdem,
                         const QDate &dataEntrega);

// "ordem_compra.pdf" in the folder of the local settings file (the print and e-mail file, replaced each
// time).
QString ArquivoPdfOrdem();
// The WhatsApp file of one queued message: "ordem_compra_<ten-digit number>_<yyyyMMddhhmmss>.pdf" in the
// same folder, so a message queued later never carries another order.
QString ArquivoPdfOrdemWhatsApp(int idOrdem, const QDateTime &momento);

// Writes the order's PDF to `caminho`; false when nothing was written.
bool ExportaOrdemPdf(platform::db::Connection &conexao, int idOrdem, const QDate &dataEntrega,
                     const QString &caminho);

// E-mails the order's PDF (ArquivoPdfOrdem) to the supplier's EMAIL_CONT and its active other contacts,
// subject "Ordem de compra nº <n>", through TEmail (no customer, foreground). A supplier without
// EMAIL_CONT gets "Fornecedor sem e-mail cadastrado." and nothing is sent. False when nothing was handed
// to the sender.
bool EnviaOrdemPorEmail(platform::db::Connection &conexao, int idOrdem, const QDate &dataEntrega);

// Queues the WhatsApp message of the order with its own PDF for the employee `idFuncionario` (sender
// number from NumeroRemetenteFuncionario, recipient the supplier's mobile). False when nothing was queued.
bool EnfileiraOrdemWhatsApp(platform::db::Connection &conexao, int idOrdem, const QDate &dataEntrega,
                            int idFuncionario, const QDateTime &momento);

} // namespace tavil::backoffice::purchasing
