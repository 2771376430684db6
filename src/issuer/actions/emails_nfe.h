#pragma once

#include <QList>
#include <QString>

#include "issuer/list/lista_nfe.h"

namespace tavil::platform::db {
class Connection;
}

// Fiscor's own e-mails of an NF-e (the cancellation, a correction letter, the XMLs of the listed NF-e)
// and the main window's F8, all through TEmail. The XML folder is PastaXML().
namespace tavil::issuer {

// The cancellation e-mail of sale `idNFVenda`: refused ("Nota Fiscal não Cancelada ou XML não
// encontrado! \rNão é possível mandar por email.") unless the NF-e is "101" and its event file
// "Log/Evento/Cancelamento/110111<key>01-procEventoNFe.xml" exists. False when refused.
bool EnviaCancelamentoPorEmail(platform::db::Connection &conexao, int idNFVenda, const QString &emailCopia);

// The correction letter `sequencia` of sale `idNFVenda` with the event files that exist.
void EnviaCartaCorrecaoPorEmail(platform::db::Connection &conexao, int idNFVenda, int sequencia,
                                const QString &emailCopia);

// The files of correction letter `sequencia` of key `chave` that exist under `pastaXml` (ends with "/"):
// the first of the three event-folder names, then each of the three key-first names and the PDF; a name is
// also found when its folders or file differ only in case ("LOG/PDF", "-procEventoNFe.pdf").
QStringList ArquivosCartaCorrecao(const QString &pastaXml, const QString &chave, int sequencia);

// F8: "100" the DANFE and correction-letter PDFs, then the NF-e e-mail; "101" the cancellation e-mail;
// otherwise the not-authorised message.
void EnviaEmailNFe(platform::db::Connection &conexao, const TLinhaNFe &linha);

// "Enviar todos os documentos filtrados por e-mail": one e-mail with the XMLs of the listed authorised
// NF-e to the customer of row `atual`. Refused with more than 30 rows, rows of another customer, or a
// customer without EMAIL_NFE. True when handed to TEmail.
bool EnviaTodosPorEmail(platform::db::Connection &conexao, const QList<TLinhaNFe> &linhas, int atual);

} // namespace tavil::issuer
