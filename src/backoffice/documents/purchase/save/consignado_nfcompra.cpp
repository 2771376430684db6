/*
 * Records what becomes of a consigned sale when goods come back through a purchase: it marks the
 * consignment, writes a new sales order with the goods that were kept and, for a partial return,
 * replaces the sale's receivables with one for that order. Grava runs these steps in order, and
 * each relies on the ids and sale numbers that earlier ones left in the object's members. The rows
 * are written in the caller's transaction, which is neither committed nor rolled back here. A step
 * that fails throws TFalhaConsignado, which Grava turns into the falha text of the result.
 */
#include "backoffice/documents/purchase/save/consignado_nfcompra.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/finance/receivables.h"

namespace tavil::backoffice::purchase_save {

using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The consignment's chart entry of the kept goods' first movement (a fixed entry of the seeded chart).
constexpr int kContaPendenciaConsignado = 22;

// The module of a sales order among the DAV registers.
constexpr int kModuloPedidoVenda = 4;

// Carries the user's message from a failed step up to Grava. The steps wrap database errors in it,
// adding which table or account was being written.
struct TFalhaConsignado
{
    QString mensagem;
};

// Serves a single call: the result and the sale's numbers build up in the members and are not
// reset. It holds references to the transaction and the return data, so both must outlive it.
class TConsignado
{
public:
    TConsignado(Transaction &t, const TDevolucaoConsignado &d) : m_t(t), m_c(t.connection()), m_d(d) {}

    TResultadoConsignado Grava(int idNFCompra, const QDateTime &entrada);

private:
    void gravaPedido(int idPedidoConsignado);
    Currency gravaItens(int idPedidoConsignado, Currency *ipi);
    void ajustaFinanceiro(const QDateTime &entrada);

    // Binds each query to the caller's transaction, so that later steps can read the rows earlier
    // ones wrote before anything is committed.
    Query consulta(const QString &sql) { return Query(m_c, sql, &m_t); }

    Transaction &m_t;
    platform::db::Connection &m_c;
    const TDevolucaoConsignado &m_d;
    TResultadoConsignado m_r;
    // Number, series and model of the consigned sale. Grava fills them before the steps that build
    // the order's note, the receivable's reference and its history from them.
    int m_numeroVenda = 0;
    QString m_serieVenda, m_modeloVenda;
};

// Loads the consignment, marks it, and runs the order and finance steps that the type of return
// calls for. Without a consignment row for the sale, the result comes back empty and nothing is
// written.
TResultadoConsignado TConsignado::Grava(int idNFCompra, const QDateTime &entrada)
{
    // The left join keeps the consignment even when its sale invoice row is absent.
    Query q = consulta(QStringLiteral(
        "select C.ID_NFCOMPRA_DEVOL, C.STATUS_DEVOLUCAO, C.ID_PED_VENDA, N.NF_NUMERO, N.NF_SERIE, N.NF_MODELO "
        "from TB_CONSIGNADO C left join TB_NFVENDA N on N.ID_NFVENDA = C.ID_NFCE where C.ID_NFCE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(m_d.idNFVenda);
    q.open();
    if (q.eof())
        return m_r;
    const bool jaDevolvido = !q.field(QStringLiteral("ID_NFCOMPRA_DEVOL")).isNull();
    const QString status = q.field(QStringLiteral("STATUS_DEVOLUCAO")).asString().trimmed();
    const int pedido = q.field(QStringLiteral("ID_PED_VENDA")).asInteger();
    m_numeroVenda = q.field(QStringLiteral("NF_NUMERO")).asInteger();
    m_serieVenda = q.field(QStringLiteral("NF_SERIE")).asString().trimmed();
    m_modeloVenda = q.field(QStringLiteral("NF_MODELO")).asString().trimmed();
    q.close();
    // A consignment returned whole is never touched again.
    if (status == QLatin1String("T"))
        return m_r;
    // Re-instalment overrides the type given: it is recorded as R, which leads to a new order but
    // leaves the finances alone.
    const QString tipo = m_d.reparcelar ? QStringLiteral("R") : m_d.tipo;
    try {
        // Only the first return sets the purchase link and the status. A later one keeps both as
        // they were and still goes through the steps below.
        if (!jaDevolvido) {
            Query u = consulta(QStringLiteral("update TB_CONSIGNADO set ID_NFCOMPRA_DEVOL = :NFC, STATUS_DEVOLUCAO "
                                              "= :S where ID_NFCE = :ID"));
            u.param(QStringLiteral("NFC")).setInteger(idNFCompra);
            u.param(QStringLiteral("S")).setString(tipo);
            u.param(QStringLiteral("ID")).setInteger(m_d.idNFVenda);
            u.execute();
        }
        // P and R write an order for the kept goods; another type, such as a whole return, only
        // marks the consignment.
        if (tipo == QLatin1String("P") || tipo == QLatin1String("R"))
            gravaPedido(pedido);
        // gravaPedido leaves idPedidoNovo at zero when there is no consigned order to copy, and
        // then there is no value to charge.
        if (tipo == QLatin1String("P") && m_r.idPedidoNovo > 0)
            ajustaFinanceiro(entrada);
    } catch (const TFalhaConsignado &f) {
        // Rows written before the failure remain in the transaction, and the result may already
        // hold the new order's or receivable's id. It is falha that tells whether the work was
        // completed.
        m_r.falha = f.mensagem;
    }
    return m_r;
}

// Copies the consigned order's header under a new id, then writes its items, its integrity key,
// its totals and the row linking it to the original. The header goes first because gravaItens
// files the items under m_r.idPedidoNovo.
void TConsignado::gravaPedido(int idPedidoConsignado)
{
    Query existe = consulta(QStringLiteral("select 1 from TB_PEDIDO_VENDA where ID_PEDIDO = :ID"));
    existe.param(QStringLiteral("ID")).setInteger(idPedidoConsignado);
    existe.open();
    if (idPedidoConsignado <= 0 || existe.eof())
        return; // no consigned order: nothing to keep
    existe.close();
    const QString falha = QStringLiteral("Não foi possível gravar os dados.\rTB_PEDIDO_VENDA");
    try {
        m_r.idPedidoNovo = shared::GeraNovoCodigo(m_c, QStringLiteral("GEN_TB_DAV_ID"), 1);
        // The copy takes today's date, status 1 and one day of validity. The literal 4 is the
        // module, the same value as kModuloPedidoVenda, and the two must change together because
        // the keys are taken with the constant.
        Query i = consulta(QStringLiteral(
            "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_CLIENTE, DT_PEDIDO, HR_PEDIDO, COMPRADOR, ID_FORMA_PAGTO, "
            "ID_VENDEDOR, ID_PARCELAMENTO, ID_STATUS, ID_MODULO, DT_VALIDA, OBSERVACAO) select :NOVO, ID_CLIENTE, "
            "current_date, cast(current_time as time), COMPRADOR, ID_FORMA_PAGTO, ID_VENDEDOR, ID_PARCELAMENTO, 1, 4, "
            "current_date + 1, :OBS from TB_PEDIDO_VENDA where ID_PEDIDO = :ORIGEM"));
        i.param(QStringLiteral("NOVO")).setInteger(m_r.idPedidoNovo);
        // A re-instalment order gets no note, since the text speaks of goods left over from a
        // partial return.
        if (m_d.reparcelar)
            i.param(QStringLiteral("OBS")).setNull();
        else
            i.param(QStringLiteral("OBS")).setString(
                QStringLiteral("Pedido de venda gerado com os itens não devolvidos da venda consignada nº ") +
                QString::number(m_numeroVenda));
        i.param(QStringLiteral("ORIGEM")).setInteger(idPedidoConsignado);
        i.execute();
    } catch (const platform::db::DbError &e) {
        throw TFalhaConsignado{falha + QStringLiteral("\r") + e.message()};
    }
    Currency ipi;
    const Currency total = gravaItens(idPedidoConsignado, &ipi);
    try {
        // The order's integrity key is taken once its items are in, since the order's register carries the
        // items' total: a key taken on the bare order would mark every untouched order as altered.
        shared::TrataChavePAFNaTransacao(m_c, m_t, QStringLiteral("D2"), m_r.idPedidoNovo, shared::kModoGrava,
                                         kModuloPedidoVenda);
    } catch (const platform::db::DbError &e) {
        throw TFalhaConsignado{falha + QStringLiteral("\r") + e.message()};
    }
    try {
        // The order's totals row is written with the order (nothing else writes it).
        Query t = consulta(QStringLiteral(
            "update or insert into TB_PEDIDO_VENDA_TOT (ID_PEDIDO, VLR_TOTAL, IPI_TOTAL) values (:ID, :T, :I) "
            "matching (ID_PEDIDO)"));
        t.param(QStringLiteral("ID")).setInteger(m_r.idPedidoNovo);
        // Amounts are rounded to two places here, after summing, and not item by item. The total
        // is net of discounts and leaves the IPI to its own column.
        t.param(QStringLiteral("T")).setCurrency(total.rounded(2));
        t.param(QStringLiteral("I")).setCurrency(ipi.rounded(2));
        t.execute();
    } catch (const platform::db::DbError &e) {
        throw TFalhaConsignado{QStringLiteral("Erro ao atualizar os valores na TB_PEDIDO_VENDA_TOT\r") + e.message()};
    }
    try {
        // ID_CTAREC is not set here: ajustaFinanceiro fills it later, finding the row by
        // ID_PEDVENDA_NOVO.
        Query l = consulta(QStringLiteral(
            "insert into TB_CONSIGNADO_DEVOL_PARCIAL (ID_DEVOL_PARCIAL, ID_PEDVENDA_ORIGEM, ID_PEDVENDA_NOVO) values "
            "(:ID, :ORIGEM, :NOVO)"));
        l.param(QStringLiteral("ID")).setInteger(shared::GeraNovoCodigo(m_c, QStringLiteral("GEN_TB_CONSIG_DEVOL_PARCIAL"), 1));
        l.param(QStringLiteral("ORIGEM")).setInteger(idPedidoConsignado);
        l.param(QStringLiteral("NOVO")).setInteger(m_r.idPedidoNovo);
        l.execute();
    } catch (const platform::db::DbError &e) {
        throw TFalhaConsignado{QStringLiteral("Não foi possível gravar os dados.\rTB_CONSIGNADO_DEVOL_PARCIAL\r") +
                               e.message()};
    }
}

// Copies the kept items into the new order and returns their total net of discounts, adding the
// IPI to *ipi. The pointer must be valid and start from zero, as the sum is added to what it
// holds.
Currency TConsignado::gravaItens(int idPedidoConsignado, Currency *ipi)
{
    struct TItem
    {
        int id, identificador;
        Currency qtd, unitario, total, desconto, ipi;
    };
    // The source items are read into memory and the query closed before new rows go into the same
    // table.
    std::vector<TItem> itens;
    Query q = consulta(QStringLiteral("select ID_ITEMPED, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_TOTAL, VLR_DESC, "
                                      "VLR_IPI from TB_PED_VENDA_ITEM where ID_PEDIDO = :ID order by ID_ITEMPED"));
    q.param(QStringLiteral("ID")).setInteger(idPedidoConsignado);
    for (q.open(); !q.eof(); q.next())
        itens.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asCurrency(),
                         q.field(3).asCurrency(), q.field(4).asCurrency(), q.field(5).asCurrency(),
                         q.field(6).asCurrency()});
    q.close();
    // Each kept entry serves one source item. With two items of the same product sold at 10 each
    // and entries keeping 4 and 6, the first item by ID_ITEMPED takes the first entry and the
    // second takes the other; without the marks both would take 4.
    std::vector<bool> usados(m_d.itensNovoPedido.size(), false);
    Currency total;
    for (const TItem &i : itens) {
        // The kept goods of that product and quantity sold; an item returned whole is not in the order.
        int achado = -1;
        for (int n = 0; n < int(m_d.itensNovoPedido.size()) && achado < 0; ++n)
            if (!usados[size_t(n)] && m_d.itensNovoPedido[size_t(n)].idIdentificador == i.identificador &&
                m_d.itensNovoPedido[size_t(n)].qtdOriginal == i.qtd)
                achado = n;
        if (achado < 0)
            continue;
        usados[size_t(achado)] = true;
        const Currency qtd = m_d.itensNovoPedido[size_t(achado)].qtd;
        Currency valor = i.total, desconto = i.desconto;
        // An item kept in full keeps its stored total and discount. Otherwise both are worked out
        // again: 10 sold at 5.00 with a discount of 2.00, of which 4 are kept, give 20.00 and 2.00
        // x 4 / 10 = 0.80, so 19.20 goes into the total. The zero test avoids dividing by an empty
        // quantity.
        if (qtd != i.qtd) {
            valor = i.unitario * qtd;
            desconto = i.qtd.isZero() ? Currency() : (i.desconto * qtd) / i.qtd;
        }
        try {
            Query w = consulta(QStringLiteral(
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_IDENTIFICADOR, ID_PEDIDO, DESCRICAO, UNI_MEDIDA, "
                "QTD_ITEM, VLR_UNIT, VLR_TOTAL, PRC_CUSTO, PRC_LISTA, VLR_DESC, ITEM_CANCEL, DT_LACTO, CASAS_QTD, "
                "CASAS_VLR, ST, ALIQUOTA, CHAVE, COD_BARRA, EFETUOU_DESCONTO, VLR_IPI) select :NOVO, ID_IDENTIFICADOR, "
                ":PED, DESCRICAO, UNI_MEDIDA, :QTD, VLR_UNIT, :TOTAL, PRC_CUSTO, PRC_LISTA, :DESC, ITEM_CANCEL, "
                "current_date, CASAS_QTD, CASAS_VLR, ST, ALIQUOTA, '', COD_BARRA, EFETUOU_DESCONTO, VLR_IPI from "
                "TB_PED_VENDA_ITEM where ID_ITEMPED = :ORIGEM"));
            const int idItem = shared::GeraNovoCodigo(m_c, QStringLiteral("GEN_TB_PED_VENDA_ITEM_ID"), 1);
            w.param(QStringLiteral("NOVO")).setInteger(idItem);
            w.param(QStringLiteral("PED")).setInteger(m_r.idPedidoNovo);
            w.param(QStringLiteral("QTD")).setCurrency(qtd);
            w.param(QStringLiteral("TOTAL")).setCurrency(valor);
            w.param(QStringLiteral("DESC")).setCurrency(desconto);
            w.param(QStringLiteral("ORIGEM")).setInteger(i.id);
            w.execute();
            // The item's key is taken after its insert, in the same transaction, so the row it
            // refers to already exists.
            shared::TrataChavePAFNaTransacao(m_c, m_t, QStringLiteral("D3"), idItem, shared::kModoGrava,
                                             kModuloPedidoVenda);
        } catch (const platform::db::DbError &e) {
            throw TFalhaConsignado{QStringLiteral("Não foi possível gravar os dados.\rTB_PED_VENDA_ITEM\r") + e.message()};
        }
        total += valor - desconto;
        *ipi += i.ipi;
    }
    return total;
}

// Moves the debt from the consigned sale to the new order: it reverses the old receivables,
// creates one for the kept goods, links it to the order and posts two daily movements. It must
// follow gravaPedido, whose order supplies the customer and the value.
void TConsignado::ajustaFinanceiro(const QDateTime &entrada)
{
    // What was received of the consigned sale goes back; its receivables are closed.
    const QString referencia =
        shared::MontaDocumentoConta(m_numeroVenda, m_modeloVenda, m_serieVenda, QStringLiteral("NFVENDA"));
    Query r = consulta(QStringLiteral("select first 1 1 from V_CONTAS_RECEBER where INV_REFERENCIA starting with :REF"));
    r.param(QStringLiteral("REF")).setString(referencia);
    r.open();
    const bool recebiveis = !r.eof();
    r.close();
    // The reversal is called only if a receivable's reference begins with the sale's document; a
    // sale without one goes straight on to the new receivable.
    if (recebiveis && !shared::EstornaRecebimentosDaNota(m_t, referencia, false, true, 0))
        throw TFalhaConsignado{QStringLiteral("Erro ao cancelar conta a receber do consignado")};
    const QString erro = QStringLiteral("Erro ao criar conta com valor de produtos não devolvidos (consignado).");
    try {
        const int idConta = shared::GeraNovoCodigo(m_c, QStringLiteral("GEN_TB_CTAREC_ID"), 1);
        const QString documento = DocumentoPendenciaConsignado(m_r.idPedidoNovo);
        const QString historico = HistoricoPendenciaConsignado(m_numeroVenda, m_serieVenda, m_modeloVenda);
        // The view is read inside the transaction, so it can see the order just written and not
        // yet committed.
        Query p = consulta(QStringLiteral("select ID_CLIENTE, CLIENTE, VLR_TOTAL from V_PEDIDO_VENDA where ID_PEDIDO = :ID"));
        p.param(QStringLiteral("ID")).setInteger(m_r.idPedidoNovo);
        p.open();
        const int cliente = p.field(0).asInteger();
        const QString nome = p.field(1).asString().trimmed();
        const Currency valor = p.field(2).asCurrency();
        p.close();
        // The due date is the entry date plus this many days: an INTERVALO of 30 falls due 30 days
        // after entry. One day applies when the parameter is not a number or names no instalment
        // plan.
        int intervalo = 1;
        bool numero = false;
        const int plano =
            shared::LeParametro(m_c, QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO")).trimmed().toInt(&numero);
        if (numero) {
            Query i = consulta(QStringLiteral("select INTERVALO from TB_PARCELAMENTO where ID_PARCELA = :ID"));
            i.param(QStringLiteral("ID")).setInteger(plano);
            i.open();
            if (!i.eof())
                intervalo = i.field(0).asInteger();
        }
        const QDate emissao = entrada.date();
        const int idVendas = shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_VENDA_MERC"));
        // A result of zero or less means the receivable was not written. The failure thrown here
        // is not a DbError, so it passes the catch below and reaches Grava with its own text.
        if (shared::GravaContaReceber(m_t, idConta, cliente, 1, idVendas, 0, documento, historico,
                                      QStringLiteral("D"), ReferenciaPendenciaConsignado(idConta, documento), emissao,
                                      emissao.addDays(intervalo), valor, 0, QString(), QString()) <= 0)
            throw TFalhaConsignado{erro + QStringLiteral("\r") + shared::UltimoErroFinanceiro()};
        m_r.idContaReceber = idConta;
        Query u = consulta(QStringLiteral("update TB_CONSIGNADO_DEVOL_PARCIAL set ID_CTAREC = :C where ID_PEDVENDA_NOVO = :P"));
        u.param(QStringLiteral("C")).setInteger(idConta);
        u.param(QStringLiteral("P")).setInteger(m_r.idPedidoNovo);
        u.execute();
        // The kept goods' two movements, each linked to the receivable.
        const platform::TDateTime hoje = platform::TDateTime::fromDate(shared::financeiro::DataServidor(m_c));
        const QString hora = shared::financeiro::HoraServidor(m_c);
        // Both movements carry the same value, one of type C on the consignment's account and one
        // of type D on the receivables account, so they must be posted as a pair. The cut at 45
        // characters holds the whole history at its normal width: 29 of text and 16 for number,
        // series and model.
        const struct
        {
            int conta;
            const char *tipo;
            QString historico;
        } movimentos[] = {
            {kContaPendenciaConsignado, "C", historico.left(45).trimmed() + QStringLiteral(" doc.") + documento},
            {shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_CTAS_RECEBER")), "D",
             QStringLiteral("doc.") + documento + QStringLiteral("-") + nome},
        };
        for (const auto &m : movimentos) {
            const int mov = shared::InsereMovimentoDiario(m_c, m.conta, hora, hoje, m.historico,
                                                          QString::fromLatin1(m.tipo), valor, -1, QString(), &m_t);
            // A movement that is not written, or not linked, stops the loop with a failure, so
            // success means that both are posted and tied to the receivable.
            if (mov <= 0)
                throw TFalhaConsignado{QStringLiteral("O sistema não gravou o lançamento no movimento diário.")};
            if (!shared::VinculaMovimentoContaReceber(m_t, idConta, mov))
                throw TFalhaConsignado{erro};
        }
    } catch (const platform::db::DbError &e) {
        throw TFalhaConsignado{erro + QStringLiteral("\r") + e.message()};
    }
}

} // namespace

// Pads the parts with zeros to 9, 3 and 2 digits: number 123, series "1" and model "55" give
// 000000123/001/55. Longer numbers are not cut, and a series or model that is not numeric becomes
// zeros.
QString HistoricoPendenciaConsignado(int numero, const QString &serie, const QString &modelo)
{
    return QStringLiteral("Ref. pendência NF consignada %1/%2/%3")
        .arg(numero, 9, 10, QLatin1Char('0'))
        .arg(serie.toInt(), 3, 10, QLatin1Char('0'))
        .arg(modelo.toInt(), 2, 10, QLatin1Char('0'));
}

// A purchase that returns no consigned sale has idNFVenda at zero or below and gets an empty
// result without touching the database.
TResultadoConsignado GravaControlesConsignado(Transaction &t, const TDevolucaoConsignado &d, int idNFCompra,
                                              const QDateTime &entrada)
{
    if (d.idNFVenda <= 0)
        return {};
    return TConsignado(t, d).Grava(idNFCompra, entrada);
}

} // namespace tavil::backoffice::purchase_save
