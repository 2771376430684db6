// GravaCabecalhoVenda and GravaDocumentoVenda: the sale's header and its document row from the value.
#include "pos/sale_data/grava_cabecalho_venda.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/parametros_gravacao.h"

namespace tavil::pos {

using platform::db::Param;
using platform::db::Query;

namespace {

// The columns the till records, each bound from the value (the dates and time are the server's).
constexpr const char *kColunas[] = {"ID_NATOPE",
                                    "ID_VENDEDOR",
                                    "ID_CLIENTE",
                                    "NF_NUMERO",
                                    "NF_SERIE",
                                    "NF_MODELO",
                                    "DT_EMISSAO",
                                    "DT_SAIDA",
                                    "HR_SAIDA",
                                    "ESPECIE",
                                    "TIPO_FRETE",
                                    "PES_LIQUID",
                                    "PES_BRUTO",
                                    "STATUS",
                                    "ENT_SAI",
                                    "ID_FMAPGTO",
                                    "ID_PARCELA",
                                    "MARCA",
                                    "QTD_VOLUM",
                                    "NUM_VOLUM",
                                    "PROD_REV",
                                    "VLR_TROCO",
                                    "INF_COMP_EDIT",
                                    "DESCONTO_CONDICIONAL",
                                    "VLR_JUROS_PARCELAMENTO",
                                    "SUBTRAI_ICMS_DESON",
                                    "IND_INTERMED",
                                    "ID_INTERMED",
                                    "ID_TAB_PRECO",
                                    "IND_PRES",
                                    "INF_COMP_FIXA"};

// Both statements come from the one list kColunas, so the insert and the rewrite cover the same
// columns. For NF_SERIE the insert gets the column NF_SERIE and the value :NF_SERIE, and the
// update gets NF_SERIE = :NF_SERIE. A column added to the list also needs its parameter bound in
// GravaCabecalhoVenda, unless it gets a server expression here.
QString ComandoCabecalho(bool nova)
{
    // The three lists grow together, one entry per column, so the column and value at the same
    // position in the insert belong to each other.
    QStringList colunas, valores, atribuicoes;
    for (const char *c : kColunas) {
        const QString n = QString::fromLatin1(c);
        // The parameter carries the column's own name. For the two dates and the time the server
        // expression replaces it, so these three have no parameter and must not be bound.
        QString v = QLatin1Char(':') + n;
        if (n == QStringLiteral("DT_EMISSAO") || n == QStringLiteral("DT_SAIDA"))
            v = QStringLiteral("CAST(CURRENT_DATE AS DATE)");
        else if (n == QStringLiteral("HR_SAIDA"))
            v = QStringLiteral("CAST(CURRENT_TIME AS TIME)");
        colunas << n;
        valores << v;
        atribuicoes << n + QStringLiteral(" = ") + v;
    }
    // ID_NFVENDA stays out of kColunas because it is the key: the insert writes it, while the
    // update only filters by it and leaves it unchanged. Both forms name the parameter
    // :ID_NFVENDA, so the caller binds it the same way.
    const QString sql =
        nova ? QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, %1) values (:ID_NFVENDA, %2)")
                   .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")))
             : QStringLiteral("update TB_NFVENDA set %1 where ID_NFVENDA = :ID_NFVENDA")
                   .arg(atribuicoes.join(QStringLiteral(", ")));
    // GravaCabecalhoVenda reads these columns by position (0 issue date, 1 time, 2 exit date), so
    // a change of order here must be made there too.
    return sql + QStringLiteral(" returning DT_EMISSAO, HR_SAIDA, DT_SAIDA");
}

} // namespace

// `nova` changes only the statement's text; the binding below is the same for a new sale and for a
// rewritten one. A rewrite therefore also puts the fixed values back over whatever the row held in
// those columns.
TCabecalhoVendaPdv GravaCabecalhoVenda(platform::db::Transaction &transacao, const TCabecalhoVendaPdv &c,
                                       bool nova)
{
    Query q(transacao.connection(), ComandoCabecalho(nova), &transacao);
    // Gives the parameters by their column names, which must match the names ComandoCabecalho
    // wrote into the statement.
    const auto p = [&q](const char *n) -> Param & { return q.param(QString::fromLatin1(n)); };
    p("ID_NFVENDA").setInteger(c.id);
    p("ID_NATOPE").setInteger(c.idNaturezaOperacao);
    p("ID_VENDEDOR").setInteger(c.idVendedor);
    p("ID_CLIENTE").setInteger(c.idCliente);
    p("NF_NUMERO").setInteger(c.numero);
    p("NF_SERIE").setString(c.serie);
    p("NF_MODELO").setString(c.modelo);
    // The value has no fields for these volume and weight columns, so the till writes an empty
    // text here and a zero amount for the numeric ones below.
    for (const char *n : {"ESPECIE", "MARCA", "NUM_VOLUM"})
        p(n).setString(QString());
    p("TIPO_FRETE").setString(QStringLiteral("9"));
    for (const char *n : {"PES_LIQUID", "PES_BRUTO", "QTD_VOLUM"})
        p(n).setCurrency(Currency());
    p("STATUS").setString(c.status);
    p("ENT_SAI").setString(QStringLiteral("1"));
    p("ID_FMAPGTO").setInteger(c.idFormaPagamento);
    // The payment plan is optional, unlike the payment method above, which is bound as it comes.
    InteiroPositivoOuNulo(p("ID_PARCELA"), c.idParcelamento);
    p("PROD_REV").setString(QStringLiteral("N"));
    p("VLR_TROCO").setCurrency(c.troco);
    p("INF_COMP_EDIT").setTextBlob(c.informacaoComplementar);
    p("DESCONTO_CONDICIONAL").setString(c.descontoCondicional);
    p("VLR_JUROS_PARCELAMENTO").setCurrency(c.jurosParcelamento);
    p("SUBTRAI_ICMS_DESON").setString(c.subtraiIcmsDesonerado);
    p("IND_INTERMED").setString(c.indicadorIntermediador);
    if (c.indicadorIntermediador == QStringLiteral("1") && c.idIntermediador >= 0)
        p("ID_INTERMED").setInteger(c.idIntermediador);
    else
        p("ID_INTERMED").setNull();
    InteiroPositivoOuNulo(p("ID_TAB_PRECO"), c.idTabelaPreco);
    p("IND_PRES").setString(c.indicadorPresenca);
    p("INF_COMP_FIXA").setTextBlob(c.informacaoFixa);
    // The statement is opened, not just executed, because its returning clause yields the row with
    // the dates and the time the server stored.
    q.open();
    // The caller's header is const and stays without the server's date and time, so code that
    // needs the issue day, such as the `emissao` of GravaDocumentoVenda, has to take it from the
    // returned copy.
    TCabecalhoVendaPdv gravado = c;
    gravado.emissao = q.field(0).asDate();
    gravado.hora = q.field(1).asTime();
    gravado.saida = q.field(2).asDate();
    q.close();
    return gravado;
}

// Only the type "SAT" goes to TB_SAT; any other type is written as a row of TB_NFE. Both branches
// are plain inserts, meant for a sale whose document row does not exist yet.
void GravaDocumentoVenda(platform::db::Transaction &transacao, int idNFVenda,
                         const TDocumentoVendaPdv &documento, QDate emissao, const QString &ambiente)
{
    if (documento.tipo == QStringLiteral("SAT")) {
        // The row starts with nothing but the sale's id. GravaSessaoSAT, GravaRecusaSAT and
        // GravaAutorizacaoSAT later update it by that id, so it has to exist before they run.
        Query q(transacao.connection(),
                QStringLiteral("insert into TB_SAT (ID_NFVENDA) values (:ID_NFVENDA)"), &transacao);
        q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
        q.execute();
        return;
    }
    // The row's own key is drawn from the generator inside the statement and is not handed back;
    // later writers find the row by ID_NFVENDA.
    Query q(
        transacao.connection(),
        QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, EMISSAO, TIPO, AMBIENTE) values "
                       "(next value for GEN_TB_NFE_ID, :ID_NFE, :ID_NFVENDA, :EMISSAO, :TIPO, :AMBIENTE)"),
        &transacao);
    // The key stored here is not final: GravaChaveNFCe can replace it while the document is being
    // issued.
    q.param(QStringLiteral("ID_NFE")).setString(documento.chave);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    q.param(QStringLiteral("EMISSAO")).setDate(emissao);
    q.param(QStringLiteral("TIPO")).setString(QStringLiteral("1"));
    q.param(QStringLiteral("AMBIENTE")).setString(ambiente);
    q.execute();
}

// Touches the status alone, unlike a rewrite through GravaCabecalhoVenda, which also renews the
// dates. The number of rows changed is not reported, so an id without a header passes without
// notice.
void GravaStatusVenda(platform::db::Transaction &transacao, int idNFVenda, const QString &status)
{
    Query q(transacao.connection(),
            QStringLiteral("update TB_NFVENDA set STATUS = :STATUS where ID_NFVENDA = :ID_NFVENDA"),
            &transacao);
    q.param(QStringLiteral("STATUS")).setString(status);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    q.execute();
}

} // namespace tavil::pos
