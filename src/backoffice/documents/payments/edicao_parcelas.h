#pragma once

#include <functional>

#include <QString>

#include "shared/routines/finance/gerador_parcelas.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Connection;
}

// What a value typed into a cell of an instalment grid does, without widgets: the sale's billing grid, the
// sale's instalment dialog and the purchase's instalment dialog share these rules. The grid's current row
// is the instalment changed.
namespace tavil::backoffice::payments {

struct TEdicaoParcelas
{
    QString campoValor = QStringLiteral("VLR_CTAREC"); // VLR_CTAPAG for payables
    shared::TPlanoParcelas plano;                      // the plan the instalments came from
    shared::TRegrasVencimento regras;
    bool cartao = false;     // a card payment: its CV goes on to the following instalments
    bool recusaZero = false; // an amount of 0 or less is refused (the sale's billing grid)
    // Recalculates the instalments after the current one (run when it is not the last).
    std::function<void()> recalculaSeguintes;
};

// Writes `texto` into `campo` of the current instalment and applies the column's rule:
// - DT_VENCTO: a date "dd/mm/aaaa" ("Data inválida" otherwise); on the first of several instalments, with
//   the same day of the month on and a new date, the following ones are re-dated one month apart while the
//   plan's entries are "030" (each moved by the working-day rule); the cursor returns to the first;
// - the amount: refused when not a number (or, with `recusaZero`, 0 or less); unless the instalment is
//   the last, the following ones are recalculated;
// - NSU_CARTAO (the CV): for a card it goes to every following instalment without one and `nsu` receives
//   it; for any other payment the warning and the field is cleared.
// False when refused (the message shown, the instalment left as it was).
bool AlteraParcela(platform::dataset::ClientDataSet &parcelas, const QString &campo, const QString &texto,
                   const TEdicaoParcelas &edicao, QString *nsu = nullptr);

// The current instalment's bearer (its name in `campoNome`): every following instalment without a bearer
// gets the same; the cursor returns to the instalment.
void AlteraPortador(platform::dataset::ClientDataSet &parcelas, int idPortador, const QString &nome,
                    const QString &campoNome = QStringLiteral("DESCRICAO"));

// SENHA_GERENTE_NFV "S": changing instalments in the grids asks for the supervisor's password.
bool SenhaGerenteNasParcelas(platform::db::Connection &conexao);

inline const QString kMsgCvSomenteCartao =
    QStringLiteral("O campo CV só pode ser informado quando for \rutilizada a forma de pagamento "
                   "\"cartão\".\rO campo será apagado.");

} // namespace tavil::backoffice::payments
