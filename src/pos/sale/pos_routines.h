#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Small database routines of the point of sale: the issued-sales date filter, the payment form of a
// shortcut key and the restaurant-tab checks of the NFC-e recording.
namespace tavil::pos {

// " and <campo> >= current_date - <n>" when the parameter REGISTRO_INICIAL holds a whole number n above 0;
// otherwise a single blank. `campo` is a column name written by the program.
QString FiltroDiasRegistroInicial(platform::db::Connection &conexao, const QString &campo);

// The key command text: the key code, after "16, " with Shift or "12, " with Alt.
QString ComandoAtalho(int tecla, bool shift, bool alt);
// Whether a TB_COMANDOS row has that command.
bool ExisteComandoAtalho(platform::db::Connection &conexao, const QString &comando);
// The NFC-e payment form (ID_FMANFCE) the key opens; 0 when the key has no command (the payment forms
// are then not read; `leuFormas`, when given, tells whether they were) or no form is tied to it.
int FormaPagamentoDoAtalho(platform::db::Connection &conexao, int tecla, bool shift, bool alt,
                           bool *leuFormas = nullptr);

// The restaurant-tab checks.
class tVerificacoesBrasc
{
public:
    // The pre-sales of the card that are tabs ("C") in use ("U"); 0 when none.
    static int verificaComandasAssociadas(platform::db::Connection &conexao, int Fid_cartao);
    // Frees the card of that type: status "L", no movement time, no pre-sale.
    static void desassociarComanda(platform::db::Connection &conexao, int Fid_cartao, const QString &Atipo);
};

} // namespace tavil::pos
