/*
 * Answers the sale invoice window's lookups against the registration tables, plus one credit
 * computation for a recorded invoice. Yes/no questions about a customer go through one existence
 * helper and single columns of a nature through another, so the handling of transactions and
 * missing rows sits there. The list loaders fill a dataset supplied by the caller. No result is
 * kept between calls, so a repeated question reads the database again.
 */
#include "backoffice/documents/sale/rules/cadastros_nfvenda.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"

namespace tavil::backoffice::sale_form {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

// Without an issuer row, cnpj and uf stay unset; with a row whose column is null they hold an
// empty string, so a caller can tell the two apart. The left join keeps the issuer even when its
// city is not found, leaving only uf empty.
TLojaNFVenda TCadastrosNFVenda::Loja() const
{
    TLojaNFVenda r;
    Transaction t(m_conexao, TransactionOptions::readOnlyCommitted());
    Query q(m_conexao,
            QStringLiteral("select first 1 E.CNPJ, C.SIGLA_UF, E.LOGO from TB_EMITENTE E left join "
                           "TB_CIDADE_SIS C on C.ID_CIDADE = E.ID_CIDADE"),
            &t);
    q.open();
    if (!q.eof()) {
        r.cnpj = q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
        r.uf = q.field(1).isNull() ? QString() : q.field(1).asString().trimmed();
        if (!q.field(2).isNull())
            r.logo = q.field(2).asBytes();
    }
    // Runs whether or not an issuer was found, inside the same transaction as the first query.
    Query m(m_conexao, QStringLiteral("select first 1 ID_NFVENDA from TB_NFVENDA where NF_MODELO = '55'"),
            &t);
    m.open();
    r.existeModelo55 = !m.eof();
    return r;
}

bool TCadastrosNFVenda::EmitenteSimples() const
{
    Transaction t(m_conexao, TransactionOptions::readOnlyCommitted());
    return shared::EmitenteOptanteSimples(m_conexao, &t);
}

bool TCadastrosNFVenda::ExisteCFOP(const QString &cfop) const
{
    Transaction t(m_conexao, TransactionOptions::readOnlyCommitted());
    Query q(m_conexao, &t);
    shared::PreparaConsulta(q, QStringLiteral("select 1 from TB_CFOP_SIS where CFOP = ?"), {cfop});
    q.open();
    return !q.eof();
}

// The column name is put into the SQL text because a column cannot be a bound parameter, so it
// must be a fixed name from the code, as the callers here pass, and not user input. No value comes
// back for an id of 0 or less, which skips the database, or for an unknown nature.
std::optional<QString> TCadastrosNFVenda::colunaNatureza(const QString &coluna, int idNatureza) const
{
    if (idNatureza <= 0)
        return std::nullopt;
    Transaction t(m_conexao, TransactionOptions::readOnlyCommitted());
    Query q(m_conexao, QStringLiteral("select %1 from TB_NAT_OPERACAO where ID_NATOPE = :ID").arg(coluna),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idNatureza);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString();
}

QString TCadastrosNFVenda::GFRNatureza(int idNatureza) const
{
    return colunaNatureza(QStringLiteral("GFR"), idNatureza).value_or(QString()).trimmed();
}

// Not trimmed, unlike GFRNatureza, so blanks around the stored value reach the caller.
QString TCadastrosNFVenda::NaoAplicaTabPrecoNatureza(int idNatureza) const
{
    return colunaNatureza(QStringLiteral("NAO_APLICA_TAB_PRECO"), idNatureza).value_or(QString());
}

// An unknown nature counts as no, as does a value other than "S" once trimmed.
bool TCadastrosNFVenda::AcrescentaDesoneracaoNatureza(int idNatureza) const
{
    return colunaNatureza(QStringLiteral("ACRES_ITEM_COMP_DESO"), idNatureza).value_or(QString()).trimmed() ==
           QLatin1String("S");
}

// The statement must hold one placeholder, which takes the id. Only the presence of a row counts;
// the selected column is not read.
bool TCadastrosNFVenda::existe(const QString &sql, int id) const
{
    Transaction t(m_conexao, TransactionOptions::readOnlyCommitted());
    Query q(m_conexao, &t);
    shared::PreparaConsulta(q, sql, {id});
    q.open();
    return !q.eof();
}

bool TCadastrosNFVenda::ClienteTemEnderecoEntrega(int idCliente) const
{
    return existe(QStringLiteral("select first 1 ID_CLIENTE from TB_CLI_END_CMPL where ID_CLIENTE = ? "
                                 "and ID_TIPOEND = '2'"),
                  idCliente);
}

bool TCadastrosNFVenda::ClienteEmAberto(int idCliente) const
{
    return existe(QStringLiteral("select first 1 ID_CLIENTE from V_CLIENTE_EM_ABERTO where ID_CLIENTE = ?"),
                  idCliente);
}

// The fields are read by position, so a change to the select list has to be matched below. A row
// with null columns gives empty strings; no value is returned only when the customer has no row.
std::optional<TClientePJ> TCadastrosNFVenda::ClientePJ(int idCliente) const
{
    Transaction t(m_conexao, TransactionOptions::readOnlyCommitted());
    Query q(m_conexao, &t);
    shared::PreparaConsulta(
        q, QStringLiteral("select CNPJ, INSC_ESTAD, IND_IE_DEST from TB_CLI_PJ where ID_CLIENTE = ?"),
        {idCliente});
    q.open();
    if (q.eof())
        return std::nullopt;
    return TClientePJ{q.field(1).isNull() ? QString() : q.field(1).asString(),
                      q.field(2).isNull() ? QString() : q.field(2).asString()};
}

// A null STATUS counts as active through the coalesce, so such salespeople are listed too.
void TCadastrosNFVenda::CarregaVendedores(platform::dataset::ClientDataSet &ds) const
{
    shared::CarregaDataSet(
        m_conexao, ds,
        QStringLiteral("select ID_FUNCIONARIO, NOME from V_FUNC_VENDEDOR where coalesce(STATUS, 'A') "
                       "= 'A' order by NOME"),
        {});
}

void TCadastrosNFVenda::CarregaTransportadoras(platform::dataset::ClientDataSet &ds) const
{
    shared::CarregaDataSet(
        m_conexao, ds,
        QStringLiteral("select ID_FORNEC, NOME, CNPJ, END_TIPO, END_LOGRAD, END_NUMERO, ID_CIDADE, "
                       "CIDADE, UF, INSC_ESTAD from V_TRANSPORTADORAS order by NOME"),
        {});
}

// STATUSGRAVACAO is a constant added by the select, not a column of the table.
void TCadastrosNFVenda::CarregaVeiculos(platform::dataset::ClientDataSet &ds, int idTransportadora) const
{
    shared::CarregaDataSet(
        m_conexao, ds,
        QStringLiteral("select VCF.ID, VCF.PLA_VEICULO, VCF.UF_VEICULO, VCF.ANTT, VCF.IDENTIFICACAO, "
                       "'X' as STATUSGRAVACAO from TB_VEICULO_CLIENTE_FORNECEDOR VCF where "
                       "VCF.ID_FORNEC = ? order by VCF.PLA_VEICULO"),
        {idTransportadora});
}

// The payment form decides the path: "M" sums the invoice's recorded payments, while another value
// looks only at the instalment plan and the total passed in.
platform::Currency LimiteDaPropriaNota(platform::db::Connection &conexao, int idNFVenda, int idFmaPgto,
                                       int idParcela, platform::Currency vlrTotal)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    QString utilizacao;
    {
        // The block ends this query before the next one opens on the same transaction; only the
        // text is kept.
        Query q(conexao, &t);
        shared::PreparaConsulta(
            q, QStringLiteral("select UTILIZACAO from TB_FORMA_PAGTO_SIS where ID_FMAPGTO = ?"), {idFmaPgto});
        q.open();
        utilizacao =
            q.eof() ? QString() : (q.field(0).isNull() ? QString() : q.field(0).asString().trimmed());
    }
    // An unknown form leaves the text empty and so takes this single-form path. With a total of
    // 500.00, a plan of 3 instalments gives 500.00; a plan of 0, a null count or an unknown plan
    // gives 0.
    if (utilizacao != QLatin1String("M")) {
        Query q(conexao, &t);
        shared::PreparaConsulta(
            q, QStringLiteral("select N_PARCELAS from TB_PARCELAMENTO where ID_PARCELA = ?"), {idParcela});
        q.open();
        return !q.eof() && (q.field(0).isNull() ? 0 : q.field(0).asInteger()) > 0 ? vlrTotal
                                                                                  : platform::Currency();
    }
    const bool cartao =
        shared::LeParametro(conexao, QStringLiteral("CARTAO_LIMITE_CREDITO")).trimmed() == QLatin1String("S");
    // Take 100.00 of kind 3, 200.00 of kind 5 and 50.00 of kind 1, each on a plan with
    // instalments: the sum is 300.00 with the card setting on and 200.00 with it off. The
    // parentheses around the "or" matter: without them, kinds above 4 would be summed from other
    // invoices as well.
    Query q(conexao, &t);
    shared::PreparaConsulta(
        q,
        QStringLiteral("select sum(coalesce(P.VLR_PAGTO, 0)) from TB_NFVENDA_FMAPAGTO_NFCE P "
                       "join TB_PARCELAMENTO TP on TP.ID_PARCELA = P.ID_PARCELA "
                       "where P.ID_NFVENDA = ? and TP.N_PARCELAS > 0 and ") +
            (cartao ? QStringLiteral("(P.ID_FMANFCE = 3 or P.ID_FMANFCE > 4)")
                    : QStringLiteral("P.ID_FMANFCE > 4")),
        {idNFVenda});
    q.open();
    // A sum over no rows still returns one row holding null, so the null test is what yields 0
    // here.
    return q.eof() || q.field(0).isNull() ? platform::Currency() : q.field(0).asCurrency();
}

} // namespace tavil::backoffice::sale_form
