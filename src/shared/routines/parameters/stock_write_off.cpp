/*
 * Moves a product's stock for a document item and stamps the kind of write-off on sale and
 * purchase items. The kind given by the caller, or else the CFOP's row, decides whether stock
 * moves, with certain stocks and CFOPs excluded. The quantity is added with its sign and the
 * result checked against the negative-stock setting. GR record, movement and stamp share one
 * transaction and one savepoint, so a refusal or a caught database error undoes them together and
 * leaves a caller's earlier work in place.
 */
#include "shared/routines/parameters/stock_write_off.h"

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/parameters/general_parameters.h"
#include "shared/routines/system/program_values.h"

#include <atomic>
#include <optional>

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Off until DefineDocumentosGRAtivos turns it on; atomic, so one thread may set it while others
// read it.
std::atomic<bool> g_documentosGRAtivos{false};

// Stocks that take no movement whatever their CFOP.
bool estoqueSemMovimento(const QString &descricao)
{
    // Letter case and blanks around the name do not matter, but accents and inner spacing must
    // match.
    const QString nome = descricao.trimmed().toUpper();
    return nome == QStringLiteral("COMPLEMENTO DE ICMS") || nome == QStringLiteral("DIFERENCIAL DE ALÍQUOTA");
}

// CFOPs x351 to x356 (transport services) move no stock.
bool cfopDeServicoDeTransporte(const QString &cfop)
{
    bool ok = false;
    // Skips the first character and reads the next three: "5353" gives 353 and is a transport
    // service, "5102" gives 102 and is not. With a dot, "5.353" yields ".35", which is no integer,
    // so the answer is false.
    const int operacao = cfop.mid(1, 3).toInt(&ok);
    return ok && operacao >= 351 && operacao <= 356;
}

// The savepoint that a refused or failed movement is rolled back to.
const QString kPontoBaixa = QStringLiteral("BAIXA_ESTOQUE_CFOP");

// Adds the quantity to the stock and answers whether the new stock is acceptable. The update holds the
// product's row until the transaction ends, so the stock read back is this movement's own: another station's
// movement of the product waits for it and then sees it. A refusal tells the stock the movement found.
bool movimentaEstoque(Connection &conexao, Transaction *transacao, int idIdentificador, Currency quantidade,
                      bool permiteNegativo, std::optional<Currency> &saldoEncontrado)
{
    // The update comes before the read on purpose. Checking first would let another station change
    // the row between the check and the write.
    Query atualiza(conexao,
                   QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = QTD_ATUAL + :QTD_ITEM "
                                  "where ID_IDENTIFICADOR = :ID_IDENTIFICADOR"),
                   transacao);
    atualiza.param(QStringLiteral("QTD_ITEM")).setCurrency(quantidade);
    atualiza.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
    ExecSQLAposOutraEstacao(atualiza);

    // Uses the same transaction as the update, so it sees the new quantity before any commit.
    Query saldo(conexao, QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"),
                transacao);
    saldo.param(QStringLiteral("ID")).setInteger(idIdentificador);
    saldo.open();
    const Currency atual = saldo.eof() ? Currency() : saldo.field(QStringLiteral("QTD_ATUAL")).asCurrency();
    if (permiteNegativo || atual >= Currency())
        return true;
    // Taking the movement off again gives the earlier stock: with 3 in stock and a quantity of -5,
    // `atual` is -2 and -2 - (-5) reports 3. The update itself is undone by the caller's rollback
    // to the savepoint.
    saldoEncontrado = atual - quantidade;
    return false;
}

// Writes the write-off kind into the document item (an item that already holds it is left as it is).
void marcaItem(Connection &conexao, Transaction *transacao, const QString &modulo, int idItem,
               const QString &tipo)
{
    // "Is distinct from" treats null as a value, so an item without a kind yet is written, where
    // "<>" would pass it over. Modules other than these two have no item to stamp and return
    // without an error.
    QString sql;
    if (modulo == QLatin1String("NFVENDA"))
        sql = QStringLiteral("update TB_NFV_ITEM set EST_BX = :EST_BX where ID_NFVITEM = :ID_ITEM and EST_BX "
                             "is distinct from :EST_BX");
    else if (modulo == QLatin1String("NFCOMPRA"))
        sql = QStringLiteral("update TB_NFC_ITEM set EST_BX = :EST_BX where ID_NFCITEM = :ID_ITEM and EST_BX "
                             "is distinct from :EST_BX");
    else
        return;
    Query query(conexao, sql, transacao);
    query.param(QStringLiteral("EST_BX")).setString(tipo);
    query.param(QStringLiteral("ID_ITEM")).setInteger(idItem);
    query.execute();
}

} // namespace

bool DocumentosGRAtivos()
{
    return g_documentosGRAtivos.load();
}

void DefineDocumentosGRAtivos(bool ativos)
{
    g_documentosGRAtivos.store(ativos);
}

namespace {

// The write-off kind of a CFOP's row: "N" for EST_BX "N", its EST_BX_AMBOS for EST_BX "A", else "S".
QString tipoBaixaDaLinhaCFOP(const Query &linha)
{
    const QString estBx = linha.field(QStringLiteral("EST_BX")).asString();
    if (estBx == QLatin1String("N"))
        return estBx;
    if (estBx == QLatin1String("A"))
        return linha.field(QStringLiteral("EST_BX_AMBOS")).asString();
    return QStringLiteral("S");
}

} // namespace

// Answers "S" both for a CFOP without a row and after a database error, so an unlisted CFOP counts
// as moving stock here. BaixaEstoquePorCFOP differs: it refuses an unknown CFOP.
QString TipoBaixaEstoqueCFOP(const QString &cfop, Connection &conexao, platform::db::Transaction *transacao)
{
    try {
        Query query(
            conexao,
            QStringLiteral("select EST_BX, EST_BX_AMBOS, DEV_RET from TB_CFOP_SIS where CFOP = :CFOP"),
            transacao);
        query.param(QStringLiteral("CFOP")).setString(cfop);
        query.open();
        if (query.eof())
            return QStringLiteral("S");
        return tipoBaixaDaLinhaCFOP(query);
    } catch (const platform::db::DbError &erro) {
        RelataErroBanco(QStringLiteral("TipoBaixaEstoqueCFOP"), erro, &conexao);
        return QStringLiteral("S");
    }
}

// False means either that GR documents are off or that the insert failed; only the failure leaves
// an audit entry.
bool RegistraBaixaEstoqueGR(Connection &conexao, int idItem, Currency quantidade, int idIdentificador,
                            Transaction *transacao)
{
    if (!DocumentosGRAtivos())
        return false;
    // The record carries the opposite sign of the movement: -5 on the stock is recorded as 5.
    const Currency registrada = -quantidade;
    try {
        Query query(conexao,
                    QStringLiteral("insert into TB_EST_BX_GR (ID, ID_NFVITEM, ID_IDENTIFICADOR, QTD, MODELO) "
                                   "values (:ID, :ID_NFVITEM, :ID_IDENTIFICADOR, :QTD, :MODELO)"),
                    transacao);
        query.param(QStringLiteral("ID"))
            .setInteger(GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_EST_BX_GR_ID"), 1));
        query.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
        query.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
        query.param(QStringLiteral("QTD")).setCurrency(registrada);
        query.param(QStringLiteral("MODELO")).setString(QStringLiteral("GR"));
        query.execute();
        return true;
    } catch (const platform::db::DbError &) {
        GravaAuditoria(conexao,
                       QStringLiteral("Erro ao gravar na TB_EST_BX_GR -> ID_NF=%1, ID_IDENT=%2, Qtd=%3, "
                                      "Modelo=GR")
                           .arg(idItem)
                           .arg(idIdentificador)
                           .arg(platform::FormatCurr(QStringLiteral("\"R$ \"#,##0.00"), registrada)),
                       VersaoBuildAtual(), 10, CodigoFuncionarioLogado);
        return false;
    }
}

bool PermiteEstoqueNegativo(Connection &conexao, Transaction *transacao)
{
    // A group without a loader serves only to supply the key text and the built-in value; the row
    // is then read directly, inside the given transaction.
    TGerais padrao(nullptr);
    TCampos campo = padrao.GetVENDAS_ESTOQUE_NEGATIVO();
    Query query(conexao,
                QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = :INFORMACAO "
                               "and ID_FUNCIONARIO = 0"),
                transacao);
    query.param(QStringLiteral("INFORMACAO")).setString(campo.Informacao);
    query.open();
    if (!query.eof())
        campo.Conteudo = query.field(QStringLiteral("CONTEUDO")).asString();
    // Only an exact "N" forbids negative stock; any other content, an empty one included, allows
    // it.
    return campo.Conteudo != QLatin1String("N");
}

// Works in three steps: read the setting and the CFOP, decide whether to move and whether to
// stamp, then do both under a savepoint. True means that nothing was refused, not that stock
// moved: a kind of "N" moves nothing and still answers true. `falha`, when given, tells a database
// error from insufficient stock.
bool BaixaEstoquePorCFOP(Connection &conexao, int idIdentificador, const QString &cfop, Currency quantidade,
                         const QString &modulo, int idItem, const QString &tipoBaixa, bool transacaoPropria,
                         const QString &modelo, Transaction *transacao,
                         std::optional<bool> permiteEstoqueNegativo, TFalhaBaixaEstoque *falha)
{
    const auto falhou = [falha](const platform::db::DbError &e) {
        if (falha)
            falha->erroBanco = e;
    };
    std::optional<Transaction> propria;
    Transaction *emUso = transacao;
    bool achou = false;
    QString descricaoEstoque;
    QString tipo = tipoBaixa;
    bool permiteNegativo = true;
    try {
        // Without a transaction from the caller one is opened even if transacaoPropria is false,
        // since the savepoint needs one.
        if (transacaoPropria || !transacao) {
            propria.emplace(conexao, platform::db::TransactionOptions::readWrite());
            emUso = &*propria;
        }
        // A caller that already knows the setting passes it and saves a query, for instance when
        // writing off many items.
        permiteNegativo =
            permiteEstoqueNegativo ? *permiteEstoqueNegativo : PermiteEstoqueNegativo(conexao, emUso);
        // The stock's description is a subselect, so the CFOP's row comes back even when the
        // identifier matches no stock.
        Query query(
            conexao,
            QStringLiteral("select CFS.CFOP, CFS.EST_BX, CFS.EST_BX_AMBOS, (select TEB.DESCRICAO from "
                           "TB_EST_IDENTIFICADOR EID "
                           "join TB_ESTOQUE TEB on TEB.ID_ESTOQUE = EID.ID_ESTOQUE "
                           "where EID.ID_IDENTIFICADOR = :ID_IDENTIFICADOR) as DESCRICAO "
                           "from TB_CFOP_SIS CFS where CFS.CFOP = :CFOP"),
            emUso);
        query.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
        query.param(QStringLiteral("CFOP")).setString(cfop);
        query.open();
        achou = !query.eof();
        if (achou) {
            descricaoEstoque = query.field(QStringLiteral("DESCRICAO")).asString();
            // an item without a kind of its own takes its CFOP's
            if (tipo.isEmpty())
                tipo = tipoBaixaDaLinhaCFOP(query);
        }
    } catch (const platform::db::DbError &e) {
        falhou(e);
        return false; // the CFOP or the setting could not be read: nothing moved, nothing stamped
    }

    // All conditions must hold for stock to move; a kind given by the caller does not override the
    // excluded stocks and CFOPs.
    const bool movimenta = achou && tipo == QLatin1String("S") && !estoqueSemMovimento(descricaoEstoque) &&
                           !cfopDeServicoDeTransporte(cfop);
    const bool marca = !modulo.isEmpty() && idItem > 0;

    try {
        if (!achou) {
            // An unknown CFOP moves nothing and answers false; the item keeps the kind it was given.
            if (marca) {
                marcaItem(conexao, emUso, modulo, idItem, tipo);
                // Only a transaction opened here is committed; one passed in stays open for its
                // owner to finish.
                if (propria)
                    propria->commit();
            }
            return false;
        }

        // Lets this item be undone alone, without losing what the caller did earlier in the same
        // transaction.
        emUso->setSavepoint(kPontoBaixa);
        bool aceito = true;
        std::optional<Currency> saldoEncontrado;
        try {
            if (movimenta) {
                // The result is not looked at: a GR record that fails with a database error is
                // audited inside, and the stock still moves.
                if (modelo == QLatin1String("GR"))
                    RegistraBaixaEstoqueGR(conexao, idItem, quantidade, idIdentificador, emUso);
                aceito = movimentaEstoque(conexao, emUso, idIdentificador, quantidade, permiteNegativo,
                                          saldoEncontrado);
            }
            // The stamp follows an accepted movement. An item that moves nothing is stamped too,
            // because `aceito` starts true.
            if (aceito && marca)
                marcaItem(conexao, emUso, modulo, idItem, tipo);
        } catch (const platform::db::DbError &e) {
            falhou(e);
            aceito = false;
        }
        if (!aceito) {
            // Takes back the stock update, the GR record and the stamp in one go.
            emUso->rollbackToSavepoint(kPontoBaixa);
            // Filled only when the stock was too low; after a database error `saldoEncontrado` is
            // empty and erroBanco holds the cause.
            if (falha && saldoEncontrado)
                falha->saldoInsuficiente = saldoEncontrado;
            return false;
        }
        emUso->releaseSavepoint(kPontoBaixa);
        if (propria)
            propria->commit();
        return true;
    } catch (const platform::db::DbError &e) {
        falhou(e);
        return false; // a transaction of its own is rolled back on the way out
    }
}

} // namespace tavil::shared
