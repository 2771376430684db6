#pragma once

#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// A bleed (sangria: money taken out of the drawer) or a supply (suprimento: money put in) of the register's
// open movement: its checks and its writing, in one transaction: the movement's running total, the reason
// row and, when the movement posts to the general cash book, the two postings. A refusal leaves nothing.
// No widgets.
namespace tavil::pos {

enum class TSangriaSuprimento { Sangria = 0, Suprimento = 1 };

// "Sangria" or "Suprimento".
QString DescricaoSangriaSuprimento(TSangriaSuprimento tipo);

// What the dialog refuses before asking for the confirmation.
enum class TRecusaSangria { Nenhuma, CaixaFechado, ValorInvalido, MotivoObrigatorio };

// Steps 1 to 3: the register is open, the amount above 0, the reason present when NFCE_EXIGE_MOTIVO_SAGSUP is
// "S". `mensagem` receives the refusal's text.
TRecusaSangria VerificaSangriaSuprimento(platform::db::Connection &conexao, TSangriaSuprimento tipo,
                                         int iCaixa, platform::Currency valor, const QString &motivo,
                                         QString *mensagem);

// Adds the amount (rounded to cents) to the open movement's total, stores the reason row dated `quando` (the
// station's clock) and posts to the general cash book when the movement does so. False, after its message,
// when the register is closed meanwhile, the postings were refused (TPdv::lancarCaixaMovDiario's messages) or
// a write failed ("Não foi possível gravar os dados."); nothing is then written. Two stations adding to one
// movement at once both count: a write conflict is retried.
bool GravaSangriaSuprimento(platform::db::Connection &conexao, TSangriaSuprimento tipo, int iCaixa,
                            platform::Currency valor, const QString &motivo, const QDateTime &quando);

} // namespace tavil::pos
