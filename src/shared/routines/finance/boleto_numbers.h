#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Bank numbers ("nosso número") of boletos of a receivable or of a group of receivables, the question
// before a boleto is generated again, the check of the supported wallets and the number's check digit.
namespace tavil::shared {

// Stores the boleto number of a receivable with its wallet, in one unit (the caller's transaction when
// given, fenced by a savepoint, else one of its own): the receivable takes the wallet's bearer; a
// boleto that had another number must be transmitted again (INV_TRANSMIT "N", DT_TRANSMIT null); the
// row is updated or inserted. A number that another receivable holds (also one stored at the same
// moment by another station) shows "Campo Nosso Número (<n>) não será gerado.\rBoleto já existente para
// este documento.\rVerifique a faixa na configuração da carteira." and answers false with nothing
// changed; any other failure answers false with nothing changed.
bool GravaNossoNumero(platform::db::Connection &conexao, const QString &nossoNumero, int idCarteira,
                      int idContaReceber, platform::db::Transaction *transacao = nullptr);

// The same for a group of receivables (TB_CTAREC_AGRUPA_BOLETO): the group and its receivables take the
// wallet's bearer; a number held by another group shows the first two lines of the message above.
bool GravaNossoNumeroAgrupado(platform::db::Connection &conexao, const QString &nossoNumero, int idCarteira,
                              int idGrupo, platform::db::Transaction *transacao = nullptr);

// True when the receivable has no boleto yet, or when the user answers Yes to "O boleto dessa conta já
// foi gerado. Deseja gerar o boleto novamente?" (default No). On the main connection.
bool ConfirmaNovoBoleto(int idContaReceber);

// True when some configured wallet is one of the wallets the boleto module supports; otherwise shows
// "Nenhuma das carteiras atendidas está configurada.\rCarteiras atendidas: \r\r" and one "bank: wallet"
// line per supported wallet (no message when no wallet is supported at all). On the main connection.
bool ValidaCarteirasAtendidas();

// The modulo-11 check digit of a bank number (weights 2 to 7 from the right): 11 gives "0", 10 gives "0"
// with `dezComoZero` and "P" without. A character that is no digit shows the conversion error and leaves
// `digito` unchanged (false).
bool DigitoNossoNumero(const QString &numero, bool dezComoZero, QString &digito);
QString DigitoNossoNumero(const QString &numero, bool dezComoZero);

} // namespace tavil::shared
