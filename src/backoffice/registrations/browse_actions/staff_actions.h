#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "backoffice/registrations/browse_actions/registration_deletes.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The employee and discount modules' writing actions: an employee is deactivated instead of deleted, the
// extras of the listed employees by a percentage of the salary, and a discount reversed (never deleted)
// with its ledger and bank counter-entries. Each is one transaction; the messages are shown here.
namespace tavil::backoffice {

// "O cadastro já está desativado." for an inactive employee; otherwise the question and, on Yes, STATUS "I"
// with the audit row. True when the employee was deactivated.
bool DesativaFuncionario(platform::db::Connection &conexao, int idFuncionario, const QString &nome,
                         const QString &status, const AutorExclusao &autor);

struct FuncionarioExtra
{
    int idFuncionario = 0;
    platform::Currency salario;
    QString status; // "I" inactive
};

// The salary and status of each employee as stored, in the order given; an employee without a record is
// left out.
QList<FuncionarioExtra> LeFuncionariosExtras(platform::db::Connection &conexao, const QList<int> &ids);
// The percentage typed for the extras: "0" put in front of the trimmed text, read with "," (or ".") as
// the decimal separator, rounded to 2 places; false for anything that is not a number.
bool LePercentualExtras(const QString &texto, double *percentual);
// The extra of one employee: salary × percentage / 100 for an active one when the percentage is not 0,
// otherwise 0.
platform::Currency ExtraFuncionario(const FuncionarioExtra &f, double percentual);
// Writes every listed employee's EXTRA in one transaction; "Dados gravados com sucesso." or, rolled back,
// "Não foi possível gravar os dados.".
bool GravaExtrasFuncionarios(platform::db::Connection &conexao, const QList<FuncionarioExtra> &funcionarios,
                             double percentual);

struct DescontoAEstornar
{
    int idFunDesc = 0;
    QDate data;
    QString historico;
    platform::Currency valor;
    QString tipoLacto; // "E": already a reversal
};

// The accounts and the date of a reversal: the employee-discount and cash chart entries, and the
// workstation's date of the bank counter-movement.
struct ContasEstorno
{
    int idContaDescontos = 0;
    int idContaCaixa = 0;
    QDate dataEstacao;
};

// Whether the discount may be altered: its employee active ("Funcionário inativo, este desconto não pode
// ser alterado.") and it no reversal ("Este lançamento é um estorno e não pode ser alterado.").
bool DescontoPodeSerAlterado(platform::db::Connection &conexao, int idFuncionario, const QString &tipoLacto);

// The reversal: refused for a reversal, asked, then in one transaction the discount marked "E", the
// counter-movement of its bank movement (when it went through a bank), the credit of the discount account
// and the debit of the account it was paid from, each linked to the discount. True when written
// ("Registro estornado.").
bool EstornaDescontoFuncionario(platform::db::Connection &conexao, const DescontoAEstornar &desconto,
                                const ContasEstorno &contas);

} // namespace tavil::backoffice
