#include "shared/payments/pos_terminals/daxo_config.h"

#include "shared/payments/pos_terminals/daxo_manager.h"

#include "platform/db/query.h"

namespace tavil::shared::pos::config_daxo {

namespace {

// The shared row of a key (the key is one of this unit's constants, never outside text).
QString Parametro(const QString &chave, const QString &coluna)
{
    return QStringLiteral("(select first 1 PAR.CONTEUDO from TB_PARAMETRO PAR where PAR.INFORMACAO = '") +
           chave + QStringLiteral("' and PAR.ID_FUNCIONARIO = 0) as ") + coluna;
}

} // namespace

QString PARAM_Caminho_Server()
{
    return QStringLiteral("DAXO_CAMINHO_SERVER");
}
QString PARAM_Porta_Server()
{
    return QStringLiteral("DAXO_PORTA_SERVER");
}
QString PARAM_TimeOut_Server()
{
    return QStringLiteral("DAXO_TIMEOUT_SERVER");
}
QString PARAM_ImpressaoPOS()
{
    return QStringLiteral("DAXO_IMPRESSAO_POS");
}

QString Str_Integradora(bool comAlias)
{
    QString expressao = QStringLiteral("case integradora ");
    for (int n = 0; n < kQuantidadeIntegradoras; ++n)
        expressao += QStringLiteral(" when ") + QString::number(n) + QStringLiteral(" then '") +
                     NomeIntegradora(n) + QLatin1Char('\'');
    expressao += QStringLiteral(" else '' end ");
    if (comAlias)
        expressao += QStringLiteral(" as str_integradora ");
    return expressao;
}

QString Str_IntegradoraApelido()
{
    return QStringLiteral("trim(") + Str_Integradora(false) +
           QStringLiteral(
               ") || case when coalesce(apelido_pos, '') <> '' then ' (' || apelido_pos || ')' else '' "
               "end as str_integr_apelido ");
}

QString SQL_ConfigDaxo()
{
    return QStringLiteral(
               "select id_pdv, INTEGRADORA, SERIAL_POS, CODIGO_ATIVACAO, MODELO_POS, IMP_VIA_ESTAB, "
               "APELIDO_POS, ") +
           Str_Integradora(true) + QStringLiteral(", ") + Str_IntegradoraApelido() + QStringLiteral(", ") +
           Parametro(PARAM_Caminho_Server(), QStringLiteral("IP_DAXO")) + QStringLiteral(", ") +
           Parametro(PARAM_Porta_Server(), QStringLiteral("Porta_DAXO")) + QStringLiteral(", ") +
           Parametro(PARAM_TimeOut_Server(), QStringLiteral("TimeOutDAXO")) + QStringLiteral(", ") +
           Parametro(PARAM_ImpressaoPOS(), QStringLiteral("Imprime_DAXO")) +
           QStringLiteral(" from TB_CONFIG_DAXO where id_pdv = :ID_PDV");
}

} // namespace tavil::shared::pos::config_daxo

namespace tavil::shared::pos {

TListaConfigDaxo LeConfigDaxo(platform::db::Connection &conexao, int idPdv)
{
    TListaConfigDaxo r;
    platform::db::Query q(conexao, config_daxo::SQL_ConfigDaxo());
    q.param(QStringLiteral("ID_PDV")).setInteger(idPdv);
    for (q.open(); !q.eof(); q.next()) {
        TConfigDaxoPOS c;
        c.INTEGRADORA = q.field(QStringLiteral("INTEGRADORA")).asInteger();
        c.SERIAL_POS = q.field(QStringLiteral("SERIAL_POS")).asString();
        c.MODELO_POS = q.field(QStringLiteral("MODELO_POS")).asInteger();
        c.CODIGO_ATIVACAO = q.field(QStringLiteral("CODIGO_ATIVACAO")).asString();
        c.IMP_VIA_ESTAB = q.field(QStringLiteral("IMP_VIA_ESTAB")).asString();
        c.IP_DAXO = q.field(QStringLiteral("IP_DAXO")).asString();
        c.Porta_DAXO = q.field(QStringLiteral("Porta_DAXO")).asString();
        c.TimeOutDAXO = q.field(QStringLiteral("TimeOutDAXO")).asString().trimmed().toInt();
        c.str_integradora = q.field(QStringLiteral("str_integradora")).asString().trimmed();
        c.str_integr_apelido = q.field(QStringLiteral("str_integr_apelido")).asString().trimmed();
        r.push_back(c);
    }
    return r;
}

} // namespace tavil::shared::pos
