/*
 * Holds the decisions taken before an invoice is altered, cancelled or printed, apart from the
 * windows that act on them. A row is first read from the database into a plain struct, and the
 * decision functions then test that struct from the cheapest check to the ones that need a query.
 * The outcome is returned as data, a refusal with its text and kind or the route to follow, and
 * the caller shows it. NF-e codes for late events are folded into their ordinary codes, or listed
 * beside them where SQL compares the stored text.
 */
#include "backoffice/document_actions/invoice_action_rules.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::document_actions {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

const QString kNaoAlteraConvertida =
    QStringLiteral("Não é possível alterar nota fiscal importada de arquivo XML no Conversor Tavil.");
const QString kNaoAlteraAnterior = QStringLiteral(
    "Não é possível alterar nota fiscal emitida anteriormente a conversão do banco de dados para o Tavil.");
// Ends open because the callers append the status code as stored, so a late authorisation shows
// "150" and not "100".
const QString kNaoAlteraNFe = QStringLiteral("Não é possível alterar nota fiscal eletrônica.\rStatus da nota: ");

// The settled statuses as stored, the late ones included.
const QString kStatusDefinitivos =
    QStringLiteral("'100', '101', '102', '110', '301', '302', '150', '151', '155'");

TRecusa aviso(const QString &texto)
{
    return {texto, MessageKind::Warning};
}

TRecusa informacao(const QString &texto)
{
    return {texto, MessageKind::Information};
}

} // namespace

// Other codes pass through trimmed: " 155 " gives "101", "110" stays "110" and an empty text stays
// empty.
QString StatusNFeEfetivo(const QString &status)
{
    const QString s = status.trimmed();
    if (s == QLatin1String("150"))
        return QStringLiteral("100");
    if (s == QLatin1String("151") || s == QLatin1String("155"))
        return QStringLiteral("101");
    return s;
}

// Six codes are enough here because the status is folded first: "151" becomes "101" and is found.
// The SQL list above compares stored codes and so needs the late ones too; a new settled code
// belongs in both.
bool StatusNFeDefinitivo(const QString &status)
{
    static const QStringList definitivos{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"),
                                         QStringLiteral("110"), QStringLiteral("301"), QStringLiteral("302")};
    return definitivos.contains(StatusNFeEfetivo(status));
}

// Only the first letter counts, in either case, so "c" and "Cancelada" both give "Cancelada". An
// unknown letter returns the trimmed text itself.
QString StatusVisualizarNFVenda(const QString &status)
{
    const QString letra = status.trimmed().left(1).toUpper();
    if (letra == QLatin1String("E"))
        return QStringLiteral("Emitida");
    if (letra == QLatin1String("I"))
        return QStringLiteral("Impressa");
    if (letra == QLatin1String("C"))
        return QStringLiteral("Cancelada");
    if (letra == QLatin1String("X"))
        return QStringLiteral("Inutilizada");
    return status.trimmed();
}

std::optional<TLinhaNFVenda> LeLinhaNFVenda(Connection &conexao, int idNFVenda)
{
    // Declared before the query that uses it, so that the query is destroyed first and never
    // outlives its transaction.
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("select V.NF_NUMERO, V.NF_SERIE, V.NF_MODELO, V.ENT_SAI, V.STATUS, (select first 1 "
                           "trim(N.STATUS) from TB_NFE N where N.ID_NFVENDA = V.ID_NFVENDA order by "
                           "N.ID_REGISTRO desc) from TB_NFVENDA V where V.ID_NFVENDA = :ID"),
            &t);
    // The inner select takes the NF-e row with the highest ID_REGISTRO whatever its status, so
    // statusNFe may hold an unsettled code. The fields below are read by position: a change in the
    // column order must be made in both places.
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    if (q.eof())
        return std::nullopt;
    TLinhaNFVenda l;
    l.id = idNFVenda;
    l.numero = q.field(0).asString();
    l.serie = q.field(1).asString().trimmed();
    l.modelo = q.field(2).asString().trimmed();
    l.entSai = q.field(3).asString().trimmed();
    l.status = q.field(4).asString().trimmed();
    // Derived from the letter at once, because the cancellation decision compares the words
    // "Emitida" and "Impressa", not the letters.
    l.statusVisualizar = StatusVisualizarNFVenda(l.status);
    l.statusNFe = q.field(5).asString().trimmed();
    return l;
}

std::optional<TLinhaNFCompra> LeLinhaNFCompra(Connection &conexao, int idNFCompra)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("select ID_FORNEC, NF_MODELO, STATUS from TB_NFCOMPRA where ID_NFCOMPRA = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idNFCompra);
    q.open();
    if (q.eof())
        return std::nullopt;
    TLinhaNFCompra l;
    l.id = idNFCompra;
    l.idFornecedor = q.field(0).asInteger();
    l.modelo = q.field(1).asString().trimmed();
    l.status = q.field(2).asString().trimmed();
    return l;
}

// The whole text must be a number in int range: " 120 " gives 120, while "12a" and an overflowing
// value give 0. As the conversion limit, 0 switches that check off.
int ParametroInteiro(const QString &valor)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Skips unsettled rows instead of reading just the latest: if the newest row is unsettled and an
// older one holds "100", the answer is "100". The code comes back unfolded.
QString StatusNFeDefinitivoDaVenda(Connection &conexao, int idNFVenda)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("select first 1 trim(STATUS) from TB_NFE where ID_NFVENDA = :ID and trim(STATUS) in "
                           "(%1) order by ID_REGISTRO desc")
                .arg(kStatusDefinitivos),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

std::optional<TRecusa> RecusaAlteracaoNFVenda(Connection &conexao, const TLinhaNFVenda &linha,
                                             int idUltimaConvertida)
{
    // Comes from the list, not from the stored row; it stays 0, and the check passes, when the
    // list has no such column.
    if (linha.idConversao >= 1)
        return aviso(kNaoAlteraConvertida);
    // An entry document is refused on both paths; the NF-e status only chooses which message
    // explains it.
    if (linha.entSai.trimmed() == QLatin1String("0")) {
        const QString status = StatusNFeDefinitivoDaVenda(conexao, linha.id);
        if (!status.isEmpty())
            return informacao(kNaoAlteraNFe + status);
        return informacao(QStringLiteral("Esta nota é de entrada e não pode ser alterada pelo módulo de venda.\r"
                                         "Utilize o módulo de compra para realizar o procedimento."));
    }
    const QString modelo = linha.modelo.trimmed();
    if (modelo == QLatin1String("65"))
        return aviso(QStringLiteral("Não é possível alterar nota fiscal de consumidor - NFC-e."));
    if (modelo == QLatin1String("59"))
        return aviso(QStringLiteral("Não é possível alterar cupom fiscal eletrônico - SAT."));
    // The limit itself is included: with a limit of 500, sale 500 is refused and sale 501 goes on.
    // A limit of 0 means that no conversion is recorded.
    if (idUltimaConvertida > 0 && idUltimaConvertida >= linha.id)
        return aviso(kNaoAlteraAnterior);
    const QString situacao = linha.status.trimmed().left(1).toUpper();
    if (situacao == QLatin1String("C"))
        return informacao(QStringLiteral("Esta nota fiscal já foi cancelada."));
    if (situacao == QLatin1String("I"))
        return informacao(QStringLiteral("Esta nota fiscal já foi impressa."));
    if (situacao == QLatin1String("X"))
        return informacao(QStringLiteral("Esta nota fiscal foi inutilizada e não pode ser alterada."));
    // Left for last because it costs a query. It catches a sale whose own status letter raises no
    // objection although an NF-e of it is settled.
    const QString status = StatusNFeDefinitivoDaVenda(conexao, linha.id);
    if (!status.isEmpty())
        return informacao(kNaoAlteraNFe + status);
    return std::nullopt;
}

// The result starts as Recusado, so each early return needs to set only the message. Past those
// returns `recusa` stays empty and one of the three working routes is chosen.
TCancelamentoNFVenda DecideCancelamentoNFVenda(const TLinhaNFVenda &linha, bool senhaCancelamento)
{
    TCancelamentoNFVenda d;
    const QString modelo = linha.modelo.trimmed();
    if (modelo == QLatin1String("77")) {
        d.recusa = aviso(QStringLiteral(
            "Não é permitido cancelar venda rápida. Utilize o módulo de Venda Rápida para isso."));
        return d;
    }
    if (linha.entSai.trimmed() == QLatin1String("0")) {
        d.recusa = aviso(QStringLiteral("Esta nota é de entrada e não pode ser cancelada.\rEfetue o cancelamento "
                                        "da nota fiscal de entrada com o mesmo número."));
        return d;
    }
    if (modelo == QLatin1String("65")) {
        d.recusa = aviso(QStringLiteral(
            "Não é permitido cancelar nota fiscal de consumidor - NFC-e.\rUtilize o módulo de NFC-e."));
        return d;
    }
    if (modelo == QLatin1String("59")) {
        d.recusa = aviso(QStringLiteral(
            "Não é permitido cancelar cupom fiscal eletrônico - SAT.\rUtilize o módulo SAT."));
        return d;
    }
    const QString visualizar = linha.statusVisualizar.trimmed();
    // Independent of the route: an "Emitida" invoice of model 55 or 1 asks for the password when
    // the parameter is on, a "Cancelada" one does not.
    d.pedeSupervisor = senhaCancelamento &&
                       (visualizar == QLatin1String("Emitida") || visualizar == QLatin1String("Impressa")) &&
                       (modelo == QLatin1String("55") || modelo == QLatin1String("1"));
    // Model 1 goes to the database route whatever its NF-e status. For model 55, "150" folds to
    // "100" and so leads to cancellation at the authority.
    if (modelo != QLatin1String("55"))
        d.via = TViaCancelamento::BancoDeDados;
    else if (StatusNFeEfetivo(linha.statusNFe) == QLatin1String("100"))
        d.via = TViaCancelamento::CancelamentoNFe;
    else
        d.via = TViaCancelamento::Inutilizacao;
    return d;
}

// Reads the folded status, so "150" and "155" are let through like "100" and "101". The message
// ends with number and series, as in "123/1".
std::optional<TRecusa> RecusaDanfe(const TLinhaNFVenda &linha)
{
    const QString status = StatusNFeEfetivo(linha.statusNFe);
    if (status == QLatin1String("100") || status == QLatin1String("101"))
        return std::nullopt;
    return informacao(QStringLiteral("Atenção:\r\rNota Fiscal não autorizada.\rNota Fiscal/Série: ") +
                      linha.numero.trimmed() + QLatin1Char('/') + linha.serie.trimmed());
}

TAlteracaoNFCompra VerificaAlteracaoNFCompra(Connection &conexao, const TLinhaNFCompra &linha,
                                             int idUltimaConvertida)
{
    // Starts as not permitted and without a message, which is the silent refusal; an early return
    // must add a text to be heard.
    TAlteracaoNFCompra r;
    // Precedes the test for cancellation, so a converted purchase gets its message even when it is
    // also cancelled.
    if (linha.idConversao >= 1) {
        r.recusa = aviso(kNaoAlteraConvertida);
        return r;
    }
    if (linha.status.trimmed().left(1).toUpper() == QLatin1String("C"))
        return r;
    if (idUltimaConvertida > 0 && idUltimaConvertida >= linha.id) {
        r.recusa = aviso(kNaoAlteraAnterior);
        return r;
    }
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query fornecedor(conexao, QStringLiteral("select 1 from TB_FORNECEDOR where ID_FORNEC = :ID"), &t);
    fornecedor.param(QStringLiteral("ID")).setInteger(linha.idFornecedor);
    fornecedor.open();
    if (fornecedor.eof())
        return r;
    // the settled NF-e of the store's own entry documents for this purchase (its stored number, series,
    // model, date and supplier: nothing joined into the text)
    Query nfe(conexao,
              QStringLiteral(
                  "select first 1 trim(N.STATUS) from TB_NFE N where N.TIPO = '0' and trim(N.STATUS) in (%1) "
                  "and N.ID_NFVENDA in (select V.ID_NFVENDA from TB_NFCOMPRA C join TB_FORNECEDOR F on "
                  "F.ID_FORNEC = C.ID_FORNEC join TB_NFVENDA V on V.NF_NUMERO = C.NF_NUMERO and V.NF_SERIE = "
                  "C.NF_SERIE and V.NF_MODELO = C.NF_MODELO and V.DT_EMISSAO = C.DT_EMISSAO join V_CLIENTES CL "
                  "on CL.ID_CLIENTE = V.ID_CLIENTE and CL.CPF_CNPJ = F.CNPJ where C.ID_NFCOMPRA = :ID and not "
                  "exists (select 1 from TB_NFE U where U.ID_NFVENDA = V.ID_NFVENDA and U.TIPO = '1')) "
                  "order by N.ID_REGISTRO desc")
                  .arg(kStatusDefinitivos),
              &t);
    // The match runs from the purchase to rows of the sale table, and the supplier's CNPJ must
    // equal the client's CPF_CNPJ. A matching row that also has an NF-e of TIPO '1' is left out by
    // the "not exists" part.
    nfe.param(QStringLiteral("ID")).setInteger(linha.id);
    nfe.open();
    if (!nfe.eof()) {
        r.recusa = informacao(kNaoAlteraNFe + nfe.field(0).asString() + QLatin1Char('.'));
        return r;
    }
    // The only place that grants permission, so a check added above refuses simply by returning.
    r.permitida = true;
    return r;
}

} // namespace tavil::backoffice::document_actions
