/*
 * Answers small questions of the tax windows from the database and supplies the SQL text of their
 * lists. The instance methods run a query at each call, with nothing cached, on a connection that
 * must outlive the object. The static ones just return a statement for the caller to run, so they
 * need no object.
 */
#include "backoffice/registrations/tax/consultas_tributos.h"

#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"

namespace tavil::backoffice {

using platform::db::Query;

QString TConsultasTributos::UfEmpresa() const
{
    Query q(m_conexao, QStringLiteral("select first 1 UF from V_EMITENTE"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

bool TConsultasTributos::EmpresaNaoExcluidaDoSimples() const
{
    // Just two answers give false; any other option, including one not informed, gives true.
    const shared::TOpcaoSimples opcao = shared::OpcaoSimplesEmitente(m_conexao);
    return opcao != shared::TOpcaoSimples::SemEmpresa && opcao != shared::TOpcaoSimples::NaoOptante;
}

QStringList TConsultasTributos::CodigosBeneficio() const
{
    QStringList codigos;
    Query q(m_conexao, QStringLiteral("select CODIGO from TB_COD_BENEFICIO order by CODIGO"));
    for (q.open(); !q.eof(); q.next())
        codigos << q.field(0).asString();
    return codigos;
}

QList<int> TConsultasTributos::IdsCodigosBeneficio() const
{
    QList<int> ids;
    // The order must stay the same as in CodigosBeneficio, because position n here is the key of
    // the code at position n there.
    Query q(m_conexao, QStringLiteral("select ID_COD_BENEFICIO from TB_COD_BENEFICIO order by CODIGO"));
    for (q.open(); !q.eof(); q.next())
        ids << q.field(0).asInteger();
    return ids;
}

QString TConsultasTributos::DescricaoNatureza(int idNatOpe) const
{
    Query q(m_conexao, QStringLiteral("select DESCRICAO from TB_NAT_OPERACAO where ID_NATOPE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNatOpe);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

QString TConsultasTributos::TaxasUF()
{
    // No order is given here or in the next three statements, so the database decides the row
    // order.
    return QStringLiteral("select * from TB_TAXA_UF TTU");
}

QString TConsultasTributos::BasesUF()
{
    return QStringLiteral("select * from TB_TAXA_UF_BC TUB");
}

QString TConsultasTributos::BasesSTUF()
{
    return QStringLiteral("select * from TB_TAXA_UF_BC_ST TUB");
}

QString TConsultasTributos::CSTsUF()
{
    return QStringLiteral("select * from TB_TAXA_UF_CST TUB");
}

QString TConsultasTributos::Naturezas()
{
    // TNO.* still carries the full OBSERVACAO; the cast adds a short text column beside it.
    return QStringLiteral(
        "select TNO.*, cast(substring(TNO.OBSERVACAO from 1 for 200) as varchar(200)) as "
        "DESCOBSERVACAO from TB_NAT_OPERACAO TNO where TNO.ID_NATOPE > 0 order by TNO.CFOP");
}

QString TConsultasTributos::IndicadoresTributacao()
{
    return QStringLiteral("select * from V_INDICADORES_TRIBUTACAO");
}

QString TConsultasTributos::IndicadoresAtivos()
{
    // A NULL STATUS does not equal 'A', so such indicators are left out too.
    return QStringLiteral("select * from V_INDICADORES_TRIBUTACAO where STATUS = 'A' order by DESCRICAO");
}

QString TConsultasTributos::ParametrizacaoCFOP()
{
    return QStringLiteral("select * from TB_CFOP_CST order by CFOP, CST, TAXA_ICMS, CSOSN, NCM");
}

QString TConsultasTributos::ConversoesCFOP()
{
    // TB_CFOP_SIS is joined twice, once per CFOP. Both are inner joins, so a conversion appears
    // only when its two CFOPs exist in that table.
    return QStringLiteral("select CC.ID, CC.CFOP_ORIGEM, O.DESCRICAO as DESC_ORIGEM, CC.CFOP_CONV, "
                          "D.DESCRICAO as DESC_CONV from TB_CFOP_CONV CC "
                          "join TB_CFOP_SIS O on O.CFOP = CC.CFOP_ORIGEM "
                          "join TB_CFOP_SIS D on D.CFOP = CC.CFOP_CONV order by CC.CFOP_ORIGEM");
}

QString TConsultasTributos::ViasTransporte()
{
    return QStringLiteral("select VTS.ID_VIA_TRANSP, VTS.DESCRICAO from TB_VIA_TRANSP_SIS VTS "
                          "order by VTS.DESCRICAO");
}

} // namespace tavil::backoffice
