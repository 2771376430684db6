#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "backoffice/finance/boleto/composition/boleto_fr.h"
#include "backoffice/finance/boleto/printing/relatorio_boleto.h"

namespace tavil::platform::db {
class Connection;
}

// Storing and emitting composed boletos, without widgets: the nosso números stored in one transaction after
// every question, one PDF per boleto (or one for all), one e-mail per document and the WhatsApp queue.
namespace tavil::backoffice::boleto {

// The place of emission, in the order of the form's list ("BOLETO"/"FORMA_EMISSAO" of the local settings).
enum class TFormaEmissao : int {
    Nenhuma = -1,
    Visualizacao = 0,
    ArquivoPDF = 1,
    Impressao = 2,
    EMail = 3,
    WhatsApp = 4
};

// The default folder of the PDF files: the program's folder + "/PDF/".
QString PastaPDFPadrao();
// The folder of the bank logos: the program's folder + "/imagens".
QString PastaImagensBoleto();
// folder + "boleto_" + document + ".pdf", the document made safe for a file name (every character other
// than letters, digits, ".", "-" and "_" becomes "_"), so the file stays in the folder.
QString NomeArquivoPDFBoleto(const QString &pasta, const QString &documento);

// Writes the report of the boletos to one PDF; false when it failed (no file then).
bool ExportaPDFBoleto(TModeloBoleto modelo, const std::vector<TBoletoFR> &boletos,
                      const TEmitenteBoleto &emitente, bool comprovanteEntrega, const QString &arquivo);
// One PDF per boleto (the folder is created when missing): each written file goes into its boleto's
// `caminhoArquivo` and into the result; a boleto whose export failed keeps an empty path. The list stays
// whole (a later retry emits every boleto again).
QStringList GerarPDFs(std::vector<TBoletoFR> &boletos, TModeloBoleto modelo, const TEmitenteBoleto &emitente,
                      bool comprovanteEntrega, const QString &pasta);
// Removes the instalment files 01 to 12 of the boleto's document (its number without the last 2
// characters) from the folder.
void ApagaPDFsDocumento(const QString &pasta, const QString &numeroDocumento);

// The documents of one e-mail: the boletos whose document begins with the base (the number before its
// first "-"), in the list's order.
struct TEmailBoletos
{
    QString base;
    std::vector<int> boletos; // indexes into the list
};
std::vector<TEmailBoletos> AgrupaBoletosPorDocumento(const std::vector<TBoletoFR> &boletos);

// One e-mail per document (the files of GerarPDFs attached) through TEmail on the connection, to the last
// boleto's e-mail and customer, subject "Boleto bancário " + beneficiary, body the instructions text.
void EnviaBoletosEmail(platform::db::Connection &conexao, const std::vector<TBoletoFR> &boletos);

// Queues the boletos for WhatsApp, all rows in one transaction after their files are copied: per customer
// a greeting and then each boleto's PDF. A customer without a mobile of 10 or 11 digits is named once in
// `falhas` and skipped. A queueing failure (told by the queue) queues nothing and gives false.
bool EnviaBoletosWhatsApp(platform::db::Connection &conexao, const std::vector<TBoletoFR> &boletos,
                          const QString &nomeFantasia, QStringList &falhas);
// The final message of the customers without a valid mobile.
QString MensagemFalhasWhatsApp(const QStringList &falhas);

// Stores the nosso número of every boleto: first every question "Já existem boletos de outra carteira
// gerados para o documento ..." (a receivable whose stored boleto has another number); a No stores nothing
// and gives false. Then every number in one transaction; a number another receivable holds (told by the
// storage) leaves that boleto out of the list, and the documents left out are named once at the end.
// Boletos without a nosso número (the bank answers it) are kept and not stored.
bool GravaNossoNumerosBoletos(platform::db::Connection &conexao, std::vector<TBoletoFR> &boletos, bool grupo);

} // namespace tavil::backoffice::boleto
