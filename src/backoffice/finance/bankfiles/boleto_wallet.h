#pragma once

#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "backoffice/finance/bankfiles/boleto_wallet_rules.h"

namespace tavil::platform::db {
class Connection;
}

// The boleto wallet in the database: reading it for the window by the opener's tag, the save of the link
// row and the wallet row in one transaction, and the delete. Every value is bound; the secrets are written
// in their protected form (shared/routines/text/stored_secret.h) and read back as typed.
namespace tavil::backoffice {

// The catalogue wallet of a tag: a tag written as "-9" followed by digits asks for a new wallet of that
// catalogue wallet; 0 for any other tag.
int CatalogoDaEtiqueta(qint64 tag);

// Reads the wallet of the tag (a positive ID_CTA_CART, or "-9" + the catalogue ID_CARTEIRA for a new one)
// for the account `idConta` (the browse's), with its catalogue wallet, account and bank. A new wallet takes
// its key from GEN_TB_BANCO_CTA_CART_ID and the defaults; nothing is written. Raises std::runtime_error with
// a readable text when the catalogue wallet or the account does not exist.
TContextoCarteira CarregaCarteira(platform::db::Connection &conexao, qint64 tag, int idConta,
                                  std::optional<qint64> impressora = std::nullopt);

// Writes the link row and the wallet row in one transaction. `avisos` receives the texts of required
// columns written empty ("Campo obrigatório não informado (ESPECIE)"). False when the transaction was
// rolled back (nothing written).
bool GravaCarteira(platform::db::Connection &conexao, const TContextoCarteira &ctx,
                   QStringList *avisos = nullptr, QString *erro = nullptr);

// Whether boletos were issued with the wallet (single and grouped).
bool CarteiraTemBoletos(platform::db::Connection &conexao, int idCtaCart);

// Deletes the wallet row and its link row in one transaction; false (both rows kept) on failure.
bool ExcluiCarteira(platform::db::Connection &conexao, int idCtaCart, int idConta, QString *erro = nullptr);

// The bearers for the wallet's list (id, description), by description.
std::vector<std::pair<int, QString>> PortadoresCarteira(platform::db::Connection &conexao);

// The parameter that offers the hybrid (PIX) boleto ("S").
bool ExibeOpcaoBoletoHibrido(platform::db::Connection &conexao);

} // namespace tavil::backoffice
