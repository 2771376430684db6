#pragma once

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// Fiscal benefit codes (cBenef) of TB_COD_BENEFICIO: the CSTs for which each code is emitted (one "CST_xx"
// flag column per CST, read from the database's field list) and the exit CFOPs it applies to (";5102;5405;").
namespace tavil::backoffice {

struct CodigoBeneficio
{
    int id = 0; // 0 for a new code
    QString codigo;
    QStringList csts;  // the flag columns ticked ("CST_20")
    QStringList cfops; // the CFOPs ticked, in order
};

// The flag columns of TB_COD_BENEFICIO ("CST_00", ...) in name order.
QStringList ColunasCSTBeneficio(platform::db::Connection &conexao);
// The CFOPs a code may apply to: every CFOP whose first digit is above 4, in order.
QStringList CFOPsBeneficio(platform::db::Connection &conexao);

// The stored CFOP text of a list (";" + each CFOP + ";"), empty for none; and its shown form ("5102, 5405").
QString TextoCFOPsBeneficio(const QStringList &cfops);
QString ExibeCFOPsBeneficio(const QString &texto);

CodigoBeneficio CarregaCodigoBeneficio(platform::db::Connection &conexao, int id);

// Checks and writes a code (a new one takes its key from GEN_TB_COD_BENEFICIO_ID into beneficio.id). On a
// refusal the message is shown and `foco` names the control at fault ("CODIGO", "CST", "CFOP" with
// `cfopFoco` the CFOP in conflict). Every stored code holding one of the CFOPs is checked for each CST.
struct GravacaoBeneficio
{
    bool gravado = false;
    QString foco;
    QString cfopFoco;
};
GravacaoBeneficio GravaCodigoBeneficio(platform::db::Connection &conexao, CodigoBeneficio &beneficio);

// Deletes a code by key; a database error is shown ("Erro ao excluir registro.\r\n" + its text).
bool ExcluiCodigoBeneficio(platform::db::Connection &conexao, int id);

} // namespace tavil::backoffice
