/*
 * Answers the main window's small questions with short SQL statements over one borrowed
 * connection, which must outlive the object. Results are not cached, so a call sees the database
 * as it is at that moment. Missing rows and null columns are turned into plain defaults: empty
 * text, 0 or an empty optional. Database errors are not caught here and reach the caller.
 */
#include "backoffice/main/consultas_principal.h"

#include "platform/db/query.h"
#include "shared/routines/finance/bank_account_list.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

QString Texto(const Query &q, int coluna)
{
    // The end test comes first and short-circuits, so no field is read when the query returned no
    // row.
    return q.eof() || q.field(coluna).isNull() ? QString() : q.field(coluna).asString().trimmed();
}

} // namespace

QString TConsultasPrincipal::BuildBanco() const
{
    Query q(m_conexao, QStringLiteral("select first 1 BUILD_BD from RDB$SUP"));
    q.open();
    return Texto(q, 0);
}

int TConsultasPrincipal::ClienteRevenda() const
{
    // Two cases lead to 0: coalesce covers a null column, and the eof test below covers a missing
    // row.
    Query q(m_conexao, QStringLiteral("select first 1 coalesce(CLIENTEREVENDA, 0) from RDB$SUP"));
    q.open();
    return q.eof() ? 0 : int(q.field(0).asInteger());
}

void TConsultasPrincipal::PedeBuscaAtualizacao() const
{
    // Subtracting 1 from a Firebird date goes back one day, so the server's clock, not the
    // station's, decides what yesterday is.
    Query q(m_conexao, QStringLiteral("update RDB$SUP set DT_ULTATU = CURRENT_DATE - 1"));
    q.execute();
}

std::optional<TEmitentePrincipal> TConsultasPrincipal::Emitente() const
{
    Query q(m_conexao, QStringLiteral("select first 1 CNPJ, NOME_FANTA, SIMPLES, ID_CIDADE from V_EMITENTE"));
    q.open();
    if (q.eof())
        return std::nullopt;
    // The values follow the column order of the select, so both must change together. The city's
    // id is kept as text.
    return TEmitentePrincipal{Texto(q, 0), Texto(q, 1), Texto(q, 2), Texto(q, 3)};
}

QString TConsultasPrincipal::NomeFuncionario(int idFuncionario) const
{
    Query q(m_conexao, QStringLiteral("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idFuncionario);
    q.open();
    return Texto(q, 0);
}

void TConsultasPrincipal::GravaIPFuncionario(int idFuncionario, const QString &ip) const
{
    Query q(m_conexao, QStringLiteral("update TB_FUNCIONARIO set IP = :IP where ID_FUNCIONARIO = :ID"));
    q.param(QStringLiteral("IP")).setString(ip);
    q.param(QStringLiteral("ID")).setInteger(idFuncionario);
    q.execute();
}

QList<QPair<int, QString>> TConsultasPrincipal::FuncionariosAtivos() const
{
    QList<QPair<int, QString>> r;
    Query q(
        m_conexao,
        QStringLiteral("select ID_FUNCIONARIO, NOME from TB_FUNCIONARIO where STATUS = 'A' order by NOME"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), q.field(1).asString().trimmed()});
    return r;
}

QList<TContaMenu> TConsultasPrincipal::ContasAtivas() const
{
    QList<TContaMenu> r;
    using F = shared::TFiltroContasBancarias;
    // Selection and order are left to the shared account reader. An account "Banco", agency "12",
    // number "345" becomes "Banco ag.12 cta. 345"; the outer trim removes the leading space left
    // by an empty description.
    for (const shared::TContaBancariaLida &c :
         shared::LeContasBancarias(m_conexao, {.situacao = F::Situacao::Ativas, .ordem = F::Ordem::Conta}))
        r.push_back({c.id, (c.descricao.trimmed() + QStringLiteral(" ag.") + c.agencia.trimmed() +
                            QStringLiteral(" cta. ") + c.conta.trimmed())
                               .trimmed()});
    return r;
}

// The path goes from wallet to account-wallet link to account, and the inner joins give no row
// when a link is missing.
int TConsultasPrincipal::AgenteFinanceiroDaCarteira(int idCarteira) const
{
    Query q(m_conexao, QStringLiteral("select coalesce(C.ID_AGENTE_FINANCEIRO, 0) from TB_BANCO_CTA C "
                                      "join TB_BANCO_CTA_CART CC on CC.ID_CONTA = C.ID_CONTA "
                                      "join TB_BANCO_CARTEIRA BC on BC.ID_CTA_CART = CC.ID_CTA_CART "
                                      "where BC.ID_CTA_CART = :CARTEIRA"));
    q.param(QStringLiteral("CARTEIRA")).setInteger(idCarteira);
    q.open();
    return q.eof() ? 0 : int(q.field(0).asInteger());
}

std::optional<QDate> TConsultasPrincipal::UltimoMovimentoDiario() const
{
    Query q(m_conexao, QStringLiteral("select max(DT_MOVTO) from TB_MOVDIARIO"));
    q.open();
    // max() over an empty table still returns one row holding null, so the null test is what
    // detects that there are no movements.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asDate();
}

} // namespace tavil::backoffice
