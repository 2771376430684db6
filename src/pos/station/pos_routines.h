#pragma once

#include <QDateTime>
#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
}

// Small database routines of the point of sale: the issued-sales date filter, the payment form of a
// shortcut key, the restaurant-tab checks of the NFC-e recording and the closing date of a pre-sale.
namespace tavil::pos {

// The days before today that the issued-sales list brings: the parameter REGISTRO_INICIAL when it holds a
// whole number above 0, else 0 (no limit).
int DiasRegistroInicial(platform::db::Connection &conexao);
// " and <campo> >= current_date - <n>" for those days when there are any; otherwise a single blank.
// `campo` is a column name written by the program.
QString FiltroDiasRegistroInicial(platform::db::Connection &conexao, const QString &campo);

// The key command text: the key code, after "16, " with Shift or "12, " with Alt.
QString ComandoAtalho(int tecla, bool shift, bool alt);
// Whether a TB_COMANDOS row has that command.
bool ExisteComandoAtalho(platform::db::Connection &conexao, const QString &comando);
// The NFC-e payment form (ID_FMANFCE) the key opens; 0 when the key has no command (the payment forms
// are then not read; `leuFormas`, when given, tells whether they were) or no form is tied to it.
int FormaPagamentoDoAtalho(platform::db::Connection &conexao, int tecla, bool shift, bool alt,
                           bool *leuFormas = nullptr);

// The pre-sale closed by a recorded sale: its DT_FECHAMENTO and HR_FECHAMENTO become the date and time
// `quando` of the station's clock (seconds kept), written in `transacao` (null: the connection's default).
void MarcaPreVendaFechada(int idPreVenda, platform::db::Connection &conexao, const QDateTime &quando,
                          platform::db::Transaction *transacao = nullptr);

// The restaurant-tab checks.
class tVerificacoesBrasc
{
public:
    // The pre-sales of the card that are tabs ("C") in use ("U"); 0 when none. Read in `transacao` when
    // given.
    static int verificaComandasAssociadas(platform::db::Connection &conexao, int Fid_cartao,
                                          platform::db::Transaction *transacao = nullptr);
    // Frees the card of that type: status "L", no movement time, no pre-sale. Written in `transacao` when
    // given (the sale's recording: it commits or rolls back with the sale), else committed on its own.
    static void desassociarComanda(platform::db::Connection &conexao, int Fid_cartao, const QString &Atipo,
                                   platform::db::Transaction *transacao = nullptr);
};

} // namespace tavil::pos
