/*
 * Places, polls, refreshes and cancels PIX orders through a remote service and mirrors their state
 * in TB_PEDIDO_CONEXAO_ITAU. Requests on an existing order go through one helper that sends the
 * stored token and parses the answer; the caller then writes the resulting status to the table.
 * The service's ORDER_ID ties an answer to its row. The refresh and the cancellation renew the
 * token first, while the poll and the creation use it as stored. List rows carry a translated
 * status, and the refusal rules at the end test that text.
 */
#include "pos/payments/pix/itau_orders.h"

#include <exception>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/le_resumo_vendas.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::pos::pix {

using namespace shared::pix;

// An exception from LerJson becomes false plus its text, so callers test one result and need no
// try around the parsing. An answer of blanks only counts as empty.
bool LeRetornoPedidoItau(const QString &resposta, TRetornoPagPIX &estado, QString &erro)
{
    if (resposta.trimmed().isEmpty()) {
        erro = QStringLiteral("a Conexão Itaú não devolveu o pedido.");
        return false;
    }
    try {
        estado.LerJson(resposta.toUtf8());
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

namespace {

// A request on an order with the stored token, its answer read into `estado`.
bool pedeSobrePedido(platform::db::Connection &conexao, const QString &metodo, const QString &caminho,
                     TRetornoPagPIX &estado, QString &erro)
{
    TAPI api;
    api.Method = metodo;
    // Reads the token as stored and does not renew it, so a caller that needs a fresh one must
    // call AtualizaTokenItau before coming here.
    api.AccessToken = LeTokenItau(conexao);
    // Cleared before the request, so a failed call cannot leave the state of an earlier order in
    // the caller's variable.
    estado = TRetornoPagPIX();
    return LeRetornoPedidoItau(api.APIEnv(EnderecoConexaoItau() + caminho), estado, erro);
}

} // namespace

bool ConsultaPedidoItau(platform::db::Connection &conexao, const QString &orderId, TRetornoPagPIX &estado,
                        QString &erro)
{
    return pedeSobrePedido(conexao, QStringLiteral("GET"), QStringLiteral("/order/") + orderId, estado, erro);
}

bool PedidoItauAprovado(platform::db::Connection &conexao, const QString &orderId)
{
    TRetornoPagPIX estado;
    QString erro;
    // The status is looked at only after a successful read, and the match is exact. Any other
    // status, "pending" included, returns false and writes nothing.
    if (!ConsultaPedidoItau(conexao, orderId, estado, erro) || estado.status != QLatin1String("approved"))
        return false;
    // Not inside a try: an exception while writing the state reaches the caller instead of
    // becoming false.
    GravaEstadoPedidoItau(conexao, estado);
    return true;
}

// RecusaCancelamentoItau and RecusaEstornoItau compare against "Pendente" and "Aprovado" as
// returned here, so a change of wording must be made there too.
QString DescricaoStatusItau(const QString &status)
{
    if (status == QLatin1String("pending"))
        return QStringLiteral("Pendente");
    if (status == QLatin1String("approved"))
        return QStringLiteral("Aprovado");
    if (status == QLatin1String("cancelled"))
        return QStringLiteral("Cancelado");
    if (status == QLatin1String("expired"))
        return QStringLiteral("Expirado");
    if (status == QLatin1String("refunded"))
        return QStringLiteral("Estornado");
    return status;
}

std::vector<TLinhaPedidoItau> ListaPedidosItau(platform::db::Connection &conexao)
{
    platform::db::Query q(
        conexao, QStringLiteral("select P.ID_NFCE, P.ORDER_ID, P.STATUS, P.VALOR, P.DATA, P.ORDERREF from "
                                "TB_PEDIDO_CONEXAO_ITAU P order by P.ID desc nulls last, P.ORDER_ID desc"));
    q.open();
    std::vector<TLinhaPedidoItau> linhas;
    // Runs parallel to `linhas`: both grow once per row, so the same index means the same order in
    // the loop that fills in the sales.
    QList<int> vendas; // each order's sale key; 0: none
    for (; !q.eof(); q.next()) {
        TLinhaPedidoItau l;
        const auto venda = q.field(QStringLiteral("ID_NFCE"));
        vendas << (venda.isNull() ? 0 : venda.asInteger());
        l.orderId = q.field(QStringLiteral("ORDER_ID")).asString();
        // Trimmed because the later comparisons are exact; a padded "pending  " would otherwise
        // get no translation and be skipped by the refresh.
        l.status = q.field(QStringLiteral("STATUS")).asString().trimmed();
        l.statusDesc = DescricaoStatusItau(l.status);
        l.valor = q.field(QStringLiteral("VALOR")).asCurrency();
        l.dtEmissao = q.field(QStringLiteral("DATA")).asDate();
        l.orderref = q.field(QStringLiteral("ORDERREF")).asString();
        linhas.push_back(l);
    }
    q.close();
    // The sale each order paid, as the sale's value reads it.
    QList<int> chaves;
    // Collects each sale key once and drops the zeros, so the summaries are fetched in a single
    // call. Sales 12, 0, 12, 7 give the keys 12, 7.
    for (const int id : vendas)
        if (id != 0 && !chaves.contains(id))
            chaves << id;
    const QHash<int, TResumoVenda> resumos = ResumoVendas(conexao, chaves);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const auto r = resumos.constFind(vendas[qsizetype(i)]);
        // An order without a sale summary keeps idNfVenda 0 and an empty nfNumero, which
        // RecusaEstornoItau takes as not linked to an NFC-e.
        if (r == resumos.constEnd())
            continue;
        linhas[i].idNfVenda = r.key();
        linhas[i].nfNumero = r->numero.trimmed();
        linhas[i].totNf = r->total;
    }
    return linhas;
}

bool AtualizaPedidosPendentesItau(platform::db::Connection &conexao)
{
    TAPI token;
    // Must come before the loop, since each request there reads the token from storage again.
    token.AtualizaTokenItau(conexao);
    // The list is complete in memory and its query closed before the first pass, so the writes
    // below do not run under an open cursor.
    for (const TLinhaPedidoItau &l : ListaPedidosItau(conexao)) {
        if (l.status != QLatin1String("pending"))
            continue;
        TRetornoPagPIX estado;
        QString erro;
        bool lido = ConsultaPedidoItau(conexao, l.orderId, estado, erro);
        if (lido) {
            try {
                GravaEstadoPedidoItau(conexao, estado);
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
                // A failed write is handled like a failed read, so both reach the one message and
                // exit below.
                lido = false;
            }
        }
        if (!lido) {
            MensagemAtencao(
                QStringLiteral("Erro ao atualizar lista. Verifique e atualize novamente \rErro: ") + erro);
            // Closed here only on failure; on success this function leaves the wait popup alone.
            shared::FechaAguardeBancos();
            return false;
        }
    }
    return true;
}

// The row's current status is not checked here; RecusaCancelamentoItau holds that rule and has to
// be asked beforehand.
bool CancelaPedidoItau(platform::db::Connection &conexao, const QString &orderId, const QString &aviso)
{
    TAPI token;
    token.AtualizaTokenItau(conexao);
    TRetornoPagPIX estado;
    QString erro;
    bool lido =
        pedeSobrePedido(conexao, QStringLiteral("DELETE"), QStringLiteral("/order/") + orderId, estado, erro);
    if (lido) {
        try {
            platform::db::Transaction t(conexao);
            platform::db::Query u(
                conexao,
                QStringLiteral("update TB_PEDIDO_CONEXAO_ITAU set STATUS = :STATUS where ORDER_ID = :ID"),
                &t);
            // Stores the status the service answered, not a fixed "cancelled", so the row follows
            // what the service reports.
            u.param(QStringLiteral("STATUS")).setString(estado.status);
            u.param(QStringLiteral("ID")).setString(orderId);
            u.execute();
            t.commit();
            return true;
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    // Reached by a failed request and by a failed write alike; `erro` holds the reason of
    // whichever happened.
    MensagemAtencao(aviso + erro);
    return false;
}

bool CriaPedidoItau(platform::db::Connection &conexao, platform::Currency valor, TPIXRet &pedido)
{
    TPIX ordem;
    // The order's reference is the next sale key (a key, not a row).
    ordem.order_ref = QString::number(shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFVENDA_ID")));
    ordem.total = valor.toDouble();
    ordem.wallet = QStringLiteral("pix");
    TItems item;
    item.item_title = QStringLiteral("Produto");
    // One unit carries the whole amount, so the order does not list the products of the sale.
    item.quantity = 1;
    item.unit_price = valor.rounded(2).toDouble();
    ordem.items.push_back(item);
    TAPI api;
    api.Method = QStringLiteral("POST");
    api.URL = EnderecoConexaoItau() + QStringLiteral("/order");
    api.AccessToken = LeTokenItau(conexao);
    api.Json = ordem.AsJson();
    // Sent before the transaction below is opened, so no database transaction waits on the
    // network.
    const QString resposta = api.APIEnv();
    pedido = TPIXRet();
    try {
        if (resposta.trimmed().isEmpty())
            return false;
        pedido.LerJson(resposta.toUtf8());
        // Without an order_id the row could not be found again by the poll, the cancellation or
        // LePedidoItau. The throw lands in the catch below, which shows the message.
        if (pedido.order_id.isEmpty())
            throw std::runtime_error("a Conexão Itaú não devolveu o pedido.");
        QString qr = pedido.qr_code;
        const int virgula = qr.indexOf(QLatin1String("base64,"));
        // Drops a data URI prefix; 7 is the length of "base64,". In "data:image/png;base64,ABC"
        // the marker is at 15, so the text from 22 on, "ABC", is kept. Without the marker the text
        // stays whole. `pedido.qr_code` keeps its original form, as `qr` is a copy.
        if (virgula >= 0)
            qr = qr.mid(virgula + 7);
        platform::db::Transaction t(conexao);
        // ID_NFCE is not among the columns set, so this statement links the order to no sale.
        platform::db::Query q(conexao,
                              QStringLiteral("insert into TB_PEDIDO_CONEXAO_ITAU (ID, ORDER_ID, STATUS, DATA, QR_CODE, "
                                             "ORDERREF, VALOR) values (:ID, :ORDER_ID, :STATUS, :DATA, :QR_CODE, "
                                             ":ORDERREF, :VALOR)"),
                              &t);
        q.param(QStringLiteral("ID")).setInteger(
            shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_PEDIDO_CONEXAO_ITAU_ID")));
        q.param(QStringLiteral("ORDER_ID")).setString(pedido.order_id);
        q.param(QStringLiteral("STATUS")).setString(pedido.status);
        q.param(QStringLiteral("DATA")).setDate(QDate::currentDate());
        q.param(QStringLiteral("QR_CODE")).setString(qr);
        q.param(QStringLiteral("ORDERREF")).setString(ordem.order_ref);
        // The amount asked for by the caller is stored, not one read back from the answer.
        q.param(QStringLiteral("VALOR")).setCurrency(valor);
        q.execute();
        t.commit();
        return true;
    } catch (const std::exception &e) {
        MensagemAtencao(QStringLiteral("Erro ao registrar o pedido PIX.\rErro: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

bool LePedidoItau(platform::db::Connection &conexao, const QString &orderId, platform::Currency &valor,
                  QString &qrCodeBase64)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select VALOR, QR_CODE from TB_PEDIDO_CONEXAO_ITAU where ORDER_ID = :ORDER_ID"));
    q.param(QStringLiteral("ORDER_ID")).setString(orderId);
    q.open();
    // With no row, `valor` and `qrCodeBase64` keep what the caller had in them.
    if (q.eof())
        return false;
    valor = q.field(QStringLiteral("VALOR")).asCurrency();
    qrCodeBase64 = q.field(QStringLiteral("QR_CODE")).asString();
    return true;
}

// Tests the translated text, not `status`, so a row built without filling in statusDesc is
// refused.
QString RecusaCancelamentoItau(const TLinhaPedidoItau &linha)
{
    if (linha.statusDesc != QLatin1String("Pendente"))
        return QStringLiteral("Apenas é possível cancelar registros pendentes.");
    return {};
}

// The status is tested first: a pending order with a sale gets the first message. An approved
// order with nfNumero "123" gets the second, and with an empty nfNumero it may be refunded.
QString RecusaEstornoItau(const TLinhaPedidoItau &linha)
{
    if (linha.statusDesc != QLatin1String("Aprovado"))
        return QStringLiteral("Apenas é possível estornar registros aprovados.");
    if (!linha.nfNumero.isEmpty())
        return QStringLiteral(
            "Apenas é possível estornar registros que não estejam vinculados com alguma "
            "NFC-e. Para estornar registros com NFC-e é necessário inutilizar ou cancelar o "
            "documento.");
    return {};
}

} // namespace tavil::pos::pix
