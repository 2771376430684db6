#include "pos/shift/cashier_login.h"

#include "platform/core/field_type.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/security/user_passwords.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

QList<TCaixaLogin> CaixasLogin(platform::db::Connection &conexao)
{
    QList<TCaixaLogin> caixas;
    platform::db::Query q(conexao, QStringLiteral("select ID_PDV, coalesce(ID_FUNCIONARIO, 0) from TB_PDV "
                                                  "where STATUS = 'A' and REGIME = 'F' order by ID_PDV"));
    for (q.open(); !q.eof(); q.next())
        caixas.append({q.field(0).asInteger(), q.field(1).asInteger()});
    return caixas;
}

QList<TFuncionarioCaixa> FuncionariosCaixa(platform::db::Connection &conexao)
{
    QList<TFuncionarioCaixa> funcionarios;
    platform::db::Query q(conexao,
                          QStringLiteral("select distinct f.ID_FUNCIONARIO, f.NOME from TB_FUNCIONARIO f "
                                         "join TB_FUNC_PAPEL p on p.ID_FUNCIONARIO = f.ID_FUNCIONARIO "
                                         "join TB_FUNC_PAPEL_TIPO_SIS t on t.ID_PAPEL = p.ID_PAPEL "
                                         "where f.STATUS = 'A' and p.ID_PAPEL = 4 order by f.NOME"));
    for (q.open(); !q.eof(); q.next())
        funcionarios.append({q.field(0).asInteger(), q.field(1).asString().trimmed()});
    return funcionarios;
}

TResultadoSenhaCaixa ConfereSenhaCaixa(platform::db::Connection &conexao, int idFuncionario,
                                       const QString &senha)
{
    if (idFuncionario == 0 && !shared::SupervisorTemSenha(conexao))
        return TResultadoSenhaCaixa::SupervisorSemSenha;
    const bool aceita = shared::ConfereSenhaUsuario(conexao, idFuncionario, senha);
    shared::RegistraTentativaLogin(conexao, idFuncionario, aceita);
    return aceita ? TResultadoSenhaCaixa::Aceita : TResultadoSenhaCaixa::Recusada;
}

bool TrocaCaixaExigeSupervisor(platform::db::Connection &conexao, int idResponsavel, int idFuncionario,
                               bool loginSupervisor)
{
    if (shared::LeParametro(conexao, QStringLiteral("NFCE_SENHA_TROCAR_CAIXA")).trimmed() !=
        QLatin1String("S"))
        return false;
    return idResponsavel != idFuncionario && !loginSupervisor;
}

int CaixaLembrado(const QString &arquivoIni)
{
    return shared::LeParametroIni(arquivoIni, QStringLiteral("CAIXA"), QStringLiteral("ID"),
                                  platform::ftInteger, 1)
        .toInt();
}

void GravaCaixaLembrado(const QString &arquivoIni, int idPdv)
{
    shared::GravaParametroIni(arquivoIni, QStringLiteral("CAIXA"), QStringLiteral("ID"), platform::ftInteger,
                              idPdv);
}

} // namespace tavil::pos
