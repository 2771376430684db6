/*
 * Runs small read-only queries, each built and opened afresh on the one connection that the object
 * holds by reference. No result is kept between calls, so they may come in any order, but the
 * connection must outlive the object. Reads of a single row turn a missing row into an empty
 * string, a default value or nullopt, while the chooser reads collect key and caption pairs in the
 * order their source delivers them.
 */
#include "backoffice/finance/boleto/billing/consultas_cobranca.h"

#include "platform/db/query.h"
#include "shared/routines/finance/bank_account_list.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Null and blank both come back as an empty string, so callers need no null test of their own.
QString Texto(const Query &q, const char *campo)
{
    const auto &f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

} // namespace

bool TConsultasCobranca::TemMarcados(int idFuncionario, int idModulo) const
{
    // The query yields the constant 1 for at most one row, so the end-of-data test alone answers
    // whether a mark exists.
    Query q(m_conexao, QStringLiteral("select first 1 1 from TB_TEMP_MARCADO where "
                                      "ID_FUNCIONARIO = :F and ID_MODULO = :M"));
    q.param(QStringLiteral("F")).setInteger(idFuncionario);
    q.param(QStringLiteral("M")).setInteger(idModulo);
    q.open();
    return !q.eof();
}

QString TConsultasCobranca::ReferenciaInventario(int idCtaRec) const
{
    Query q(m_conexao, QStringLiteral("select INV_REFERENCIA from TB_CONTA_RECEBER where ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    q.open();
    return q.eof() ? QString() : Texto(q, "INV_REFERENCIA");
}

TConsultasCobranca::TValorVencimento TConsultasCobranca::ValorEVencimento(int idCtaRec) const
{
    Query q(m_conexao,
            QStringLiteral("select VLR_CTAREC, DT_VENCTO from TB_CONTA_RECEBER where ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    q.open();
    // The fields may only be read on a current row, so the missing receivable leaves here first.
    if (q.eof())
        return {};
    return {q.field(0).asCurrency(), q.field(1).asDate()};
}

std::optional<int> TConsultasCobranca::CarteiraDoBoleto(int idCtaRec) const
{
    Query q(m_conexao, QStringLiteral("select ID_CTA_CART from TB_CTAREC_BOLETO where ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    q.open();
    // A missing slip row and a slip row with a null wallet give the same nullopt, so neither can
    // be taken for a wallet numbered 0.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asInteger();
}

QString TConsultasCobranca::NumeroNotaDaConta(int idCtaRec) const
{
    Query q(m_conexao, QStringLiteral("select first 1 N.NF_NUMERO from TB_NFV_CTAREC L join TB_NFVENDA "
                                      "N on N.ID_NFVENDA = L.ID_NFVENDA where L.ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

std::optional<TEmpresaCobranca> TConsultasCobranca::Empresa() const
{
    Query e(m_conexao, QStringLiteral("select first 1 NOME, CNPJ, ID_CIDADE from TB_EMITENTE"));
    e.open();
    if (e.eof())
        return std::nullopt;
    return TEmpresaCobranca{e.field(0).asString().trimmed(), e.field(1).asString(), e.field(2).asInteger()};
}

QList<TOpcaoCobranca> TConsultasCobranca::ContasBancarias() const
{
    QList<TOpcaoCobranca> contas;
    // This is the one chooser that fills idBanco; the two lists below leave it at 0.
    for (const shared::TContaBancariaLida &c :
         shared::LeContasBancarias(m_conexao, {.ordem = shared::TFiltroContasBancarias::Ordem::Descricao}))
        contas.push_back({c.id, c.descricao.trimmed(), c.idBanco});
    return contas;
}

QList<TOpcaoCobranca> TConsultasCobranca::CarteirasFormularioProprio() const
{
    QList<TOpcaoCobranca> carteiras;
    // A null ATIVO or STATUS counts as active because of the coalesce. A wallet linked to two
    // accounts comes out twice with the same id, told apart only by the account part of the
    // caption.
    Query w(m_conexao,
            QStringLiteral("select C.ID_CTA_CART, BC.DESCRICAO, CS.CARTEIRA from TB_BANCO_CARTEIRA C join "
                           "TB_BANCO_CTA_CART CC on CC.ID_CTA_CART = C.ID_CTA_CART join TB_BANCO_CART_SIS "
                           "CS on CS.ID_CARTEIRA = CC.ID_CARTEIRA join TB_BANCO_CTA BC on BC.ID_CONTA = "
                           "CC.ID_CONTA where coalesce(C.ATIVO, 1) = 1 and C.FORM_PAPEL = 'A' and "
                           "coalesce(BC.STATUS, 'A') = 'A' order by BC.DESCRICAO, CS.CARTEIRA"));
    for (w.open(); !w.eof(); w.next())
        carteiras.push_back(
            {w.field(0).asInteger(), Texto(w, "DESCRICAO") + QStringLiteral(" - ") + Texto(w, "CARTEIRA")});
    return carteiras;
}

QList<TOpcaoCobranca> TConsultasCobranca::PortadoresCartao() const
{
    QList<TOpcaoCobranca> portadores;
    // The upper-casing lets "Cartão Loja" match '%CART%'; a holder named just "Crédito" is left
    // out.
    Query p(m_conexao,
            QStringLiteral("select ID_PORTADOR, DESCRICAO from TB_CONTA_PORTADOR where upper(DESCRICAO) "
                           "like '%CART%' order by DESCRICAO"));
    for (p.open(); !p.eof(); p.next())
        portadores.push_back({p.field(0).asInteger(), Texto(p, "DESCRICAO")});
    return portadores;
}

} // namespace tavil::backoffice
