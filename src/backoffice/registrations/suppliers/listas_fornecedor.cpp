/*
 * Supplies the supplier form's choice lists, asking for them on each call: some come from the
 * customer lists and tax tables, some from queries made here. The only state is the connection
 * reference, which has to outlive the object, so the methods depend on no order of calls.
 * Exceptions pass through to the caller, except in the sharing switch, which turns them into
 * false.
 */
#include "backoffice/registrations/suppliers/listas_fornecedor.h"

#include <exception>

#include "platform/db/query.h"
#include "shared/routines/registrations/registration_lookups.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// The list is taken by value, so the trimming changes only this copy. Blanks left around a code
// would make it differ from the same code trimmed elsewhere.
QList<TCodigoDescricao> Aparados(QList<TCodigoDescricao> lista)
{
    for (auto &c : lista) {
        c.codigo = c.codigo.trimmed();
        c.descricao = c.descricao.trimmed();
    }
    return lista;
}

} // namespace

QList<TOpcaoCliente> TListasFornecedor::Paises() const
{
    return TListasCliente(m_conexao).Paises();
}

QList<TOpcaoCliente> TListasFornecedor::Ramos() const
{
    return TListasCliente(m_conexao).Ramos();
}

QList<TOpcaoCliente> TListasFornecedor::Cidades(const QString &uf) const
{
    QList<TOpcaoCliente> cidades;
    for (const auto &[id, nome] : shared::MunicipiosDaUF(m_conexao, uf))
        cidades.push_back({id, nome});
    return cidades;
}

QList<TCodigoDescricao> TListasFornecedor::CSOSN() const
{
    return Aparados(TTabelasFiscais(m_conexao).Lista(TTabelaFiscal::CSOSN));
}

QList<TCodigoDescricao> TListasFornecedor::CST() const
{
    return Aparados(TTabelasFiscais(m_conexao).Lista(TTabelaFiscal::CST));
}

QList<TCodigoDescricao> TListasFornecedor::CstIpi() const
{
    return Aparados(TTabelasFiscais(m_conexao).Lista(TTabelaFiscal::CSTIPI));
}

QList<TCodigoDescricao> TListasFornecedor::Unidades(const QString &unidade) const
{
    QList<TCodigoDescricao> r;
    // The second half of the condition keeps a unit that has since been deactivated: with "CX"
    // inactive and passed in, the list holds the active units plus "CX".
    Query q(m_conexao,
            QStringLiteral("select UNI.UNIDADE, UNI.DESCRICAO from TB_UNI_MEDIDA UNI "
                           "where (UNI.STATUS = 'A' or UNI.UNIDADE = :UNIDADE) order by UNI.UNIDADE"));
    q.param(QStringLiteral("UNIDADE")).setString(unidade);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    return r;
}

QList<TCodigoDescricao> TListasFornecedor::CFOPsEntrada() const
{
    QList<TCodigoDescricao> r;
    Query q(m_conexao,
            QStringLiteral("select CFOP, DESCRICAO from TB_CFOP_SIS where CFOP < 3999 order by CFOP"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    return r;
}

bool TListasFornecedor::CodigosCompartilhados() const
{
    try {
        Query q(m_conexao, QStringLiteral("select first 1 SINC_ESTOQUE_FORNECEDOR from TB_MULTI_CONFIG"));
        q.open();
        // The end test comes first, so the field is read only when there is a row; an empty table
        // gives false.
        return !q.eof() && q.field(0).asString() == QLatin1String("1");
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tavil::backoffice
