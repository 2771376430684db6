/*
 * Builds and runs the SQL that sets what was sold for future delivery against what was delivered,
 * per product and customer. SQLEntregasFuturas and SQLEntregasFuturasDetail yield inner selects,
 * which CompactaClientes can chain for many customers; ConsultaEntregasFuturas wraps them, binds
 * the values and reads the balances. That call also stores the detail text and the period, so
 * RecarregaDetalhe gives lines only after it. TSaldosEntregaFutura keeps the balances in memory
 * and lowers them as items of the current invoice are added.
 */
#include "entrega_futura.h"

#include "platform/db/query.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::db::Query;

namespace {

// Returned quantities summed per sale line, so a line returned in several documents counts once.
const QString kDevolvidos =
    QStringLiteral("(select id_item, sum(qtd_item) as qtd_item from tb_nfc_item_devolucao group by id_item)");

QString NfeAutorizada(const QString &nfvenda)
{
    return QStringLiteral("(exists (select 1 from tb_nfe n where n.id_nfvenda = %1.id_nfvenda and n.status = "
                          "'100') or %1.status = 'I')")
        .arg(nfvenda);
}

// Delivery of goods sold for future delivery (x116, x117) and its billing (x922); joined, never passed to
// arg().
QString CfopEntrega(const QString &item)
{
    // The first CFOP digit is left open, so 5116 and 6116 both match. If this text were part of an
    // arg() template, '%116' would be read as place marker %11.
    return QStringLiteral("(") + item + QStringLiteral(".cfop like '%116' or ") + item +
           QStringLiteral(".cfop like '%117')");
}

QString CfopFuturo(const QString &item)
{
    return item + QStringLiteral(".cfop like '%922'");
}

// dev must be an alias of kDevolvidos that the caller has joined. A line never returned has no row
// there, and the coalesce keeps 10 - null from becoming null; 10 sold with 3 returned gives 7.
QString Quantidade(const QString &item, const QString &dev, bool devolvidos)
{
    if (!devolvidos)
        return item + QStringLiteral(".qtd_item");
    return QStringLiteral("(%1.qtd_item - coalesce(%2.qtd_item, 0))").arg(item, dev);
}

QString MontaParteDetalhe(const TDadosConsultaEntregasFuturas &dados, bool entregue)
{
    const QString qtd =
        Quantidade(QStringLiteral("nfv_item"), QStringLiteral("dev"), dados.bConsiderarProdDevolv);
    // An :id_cliente of 0 switches the customer test off, which fits the 0 that EnvolveSQLSaldos
    // puts on rows not split by customer. The cast gives both halves of the union one type, wide
    // enough for the 8 letters of 'Entregue'.
    QString sql =
        QStringLiteral("select nfvenda.nf_numero, nfvenda.nf_serie, nfvenda.dt_emissao, %1 as qtd_item, "
                       "cast('%2' as varchar(8)) as tipo "
                       "from tb_nfv_item nfv_item "
                       "join tb_nfvenda nfvenda on nfvenda.id_nfvenda = nfv_item.id_nfvenda "
                       "left join %3 dev on dev.id_item = nfv_item.id_nfvitem "
                       "where %4nfv_item.id_identificador = :id_identificador "
                       "and (nfvenda.id_cliente = :id_cliente or :id_cliente = 0) ")
            .arg(qtd, entregue ? QStringLiteral("Entregue") : QStringLiteral("Futuro"), kDevolvidos,
                 TEntregaFutura::MontaFiltroClientes(QStringLiteral("nfvenda"), dados));
    if (dados.bConsiderarProdDevolv)
        sql += QStringLiteral("and %1 > 0 ").arg(qtd);
    if (entregue)
        sql += QStringLiteral("and ") + CfopEntrega(QStringLiteral("nfv_item")) +
               QStringLiteral(" and nfvenda.status in ('E', 'I')");
    else
        sql += QStringLiteral("and ") + CfopFuturo(QStringLiteral("nfv_item")) + QStringLiteral(" and ") +
               NfeAutorizada(QStringLiteral("nfvenda"));
    return sql;
}

// The period and the order go on an outer select so that they apply to the union as a whole,
// deliveries and sales alike.
QString EnvolveSQLDetalhe(const QString &inner, bool usaData)
{
    QString sql = QStringLiteral("select * from (") + inner + QStringLiteral(")");
    if (usaData)
        sql += QStringLiteral(" where dt_emissao between :dt_ini and :dt_fim");
    return sql + QStringLiteral(" order by dt_emissao, nf_numero");
}

QString EnvolveSQLSaldos(const QString &inner, bool agrupar)
{
    const QString cliente = agrupar ? QStringLiteral("futuro_entregue.id_cliente, cli.nome as cliente")
                                    : QStringLiteral("0 as id_cliente, cast('' as varchar(100)) as cliente");
    // arg() is applied to this first piece alone and inner is joined afterwards, because inner
    // holds texts such as '%116' that arg() would take for markers. The case expressions skip null
    // levels, since joining a null makes the whole text null: "Camisa", "Azul" and "M" give
    // "Camisa - Azul / M".
    QString sql =
        QStringLiteral("select futuro_entregue.id_identificador, futuro_entregue.id_estoque, %1, "
                       "trim(futuro_entregue.prod_serv "
                       "|| case when futuro_entregue.nivel1 is not null then ' - ' || futuro_entregue.nivel1 "
                       "else '' end "
                       "|| case when futuro_entregue.nivel2 is not null then ' / ' || futuro_entregue.nivel2 "
                       "else '' end) as descricao, "
                       "sum(futuro_entregue.qtd_entrega_futura) as qtd_entrega_futura, "
                       "sum(futuro_entregue.qtd_entregue) as qtd_entregue, "
                       "sum(futuro_entregue.qtd_entrega_futura - futuro_entregue.qtd_entregue) as saldo, "
                       "coalesce(tep.qtd_atual, 0) as qtd_atual "
                       "from (")
            .arg(cliente) +
        inner +
        QStringLiteral(
            ") futuro_entregue "
            "left join tb_est_produto tep on tep.id_identificador = futuro_entregue.id_identificador ");
    if (agrupar)
        sql += QStringLiteral("left join tb_cliente cli on cli.id_cliente = futuro_entregue.id_cliente ");
    sql += QStringLiteral(
        "where futuro_entregue.qtd_entrega_futura > 0 "
        "group by futuro_entregue.id_identificador, futuro_entregue.id_estoque, "
        "futuro_entregue.prod_serv, futuro_entregue.nivel1, futuro_entregue.nivel2, tep.qtd_atual");
    if (agrupar)
        sql += QStringLiteral(", futuro_entregue.id_cliente, cli.nome order by futuro_entregue.id_cliente, "
                              "futuro_entregue.prod_serv");
    else
        sql += QStringLiteral(" order by futuro_entregue.prod_serv");
    return sql;
}

} // namespace

// 3 and 8 give "3, 8", a form MontaFiltroClientes accepts. No ids give an empty text, which it
// reads as no restriction, so a caller that means "no customer" must stop earlier.
QString ListaClientesIN(const std::vector<int> &ids)
{
    QStringList partes;
    partes.reserve(int(ids.size()));
    for (int id : ids)
        partes << QString::number(id);
    return partes.join(QStringLiteral(", "));
}

// The %s stays in the text until MontaFiltroClientes puts the alias there; arg() replaces numbered
// markers only. (1, 3) and (7, 9) give two between conditions joined by "or", in parentheses so
// that a following "and" covers both.
QString FaixasClientesBETWEEN(const std::vector<std::pair<int, int>> &faixas)
{
    QStringList partes;
    for (const auto &[de, ate] : faixas)
        partes << QStringLiteral("%s.id_cliente between %1 and %2").arg(de).arg(ate);
    if (partes.isEmpty())
        return {};
    return QStringLiteral("(") + partes.join(QStringLiteral("\n or ")) + QStringLiteral(")");
}

// Gives a condition ending in "and ", ready to stand before the caller's next one, or nothing when
// customers are not restricted. The text goes into the SQL unbound, so each form has to match its
// pattern in full or the call throws.
QString TEntregaFutura::MontaFiltroClientes(const QString &alias, const TDadosConsultaEntregasFuturas &dados)
{
    static const QRegularExpression lista(QStringLiteral("^\\s*-?\\d+(\\s*,\\s*-?\\d+)*\\s*$"));
    static const QRegularExpression faixas(
        QStringLiteral("^\\(\\s*%s\\.id_cliente between -?\\d+ and -?\\d+"
                       "(\\s+or\\s+%s\\.id_cliente between -?\\d+ and -?\\d+)*\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    QString filtro;
    const QString in = dados.ID_Clientes_IN.trimmed();
    if (!in.isEmpty() && in != QLatin1String("0")) {
        if (!lista.match(in).hasMatch())
            throw std::invalid_argument("ID_Clientes_IN is not a list of ids");
        filtro = QStringLiteral("%1.id_cliente in (%2) and ").arg(alias, in);
    }
    const QString between = dados.ID_Clientes_BETWEEN.trimmed();
    if (!between.isEmpty()) {
        // A list of just "0" restricts nothing and leaves filtro empty, so it may come together
        // with ranges; any other list may not.
        if (!filtro.isEmpty())
            throw std::logic_error(
                "Programador, utilize apenas \"ID_Clientes_IN\" ou \"ID_Clientes_BETWEEN\".");
        if (!faixas.match(between).hasMatch())
            throw std::invalid_argument("ID_Clientes_BETWEEN is not a range condition on ids");
        QString texto = between;
        texto.replace(QStringLiteral("%s"), alias, Qt::CaseInsensitive);
        filtro = texto + QStringLiteral(" and ");
    }
    return filtro;
}

// One row per product and customer, with the deliveries summed by a subquery tied to those two
// columns. The invoice :id_nfvenda is left out of the delivered sum, so an invoice being edited
// doesn't count against itself. The coalesce makes the delivered sum 0 when there is no delivery;
// a null would make the balance null.
QString TEntregaFutura::SQLEntregasFuturas(const TDadosConsultaEntregasFuturas &dados)
{
    const bool dev = dados.bConsiderarProdDevolv;
    // The markers are filled by a single arg() call, which doesn't scan the inserted texts again.
    // With chained calls, the '%116' from CfopEntrega would be taken for a marker by the next one.
    QString sql =
        QStringLiteral(
            "select v_estoque_futuro.id_identificador, v_estoque_futuro.id_estoque, "
            "v_estoque_futuro.prod_serv, "
            "v_estoque_futuro.nivel1, v_estoque_futuro.nivel2, nfvenda_futuro.id_cliente, "
            "sum(%1) as qtd_entrega_futura, "
            "coalesce((select sum(%2) from tb_nfv_item nfv_item_entregue "
            "join tb_nfvenda nfvenda_entregue on nfvenda_entregue.id_nfvenda = nfv_item_entregue.id_nfvenda "
            "left join %3 dev_entregue on dev_entregue.id_item = nfv_item_entregue.id_nfvitem "
            "where %4nfv_item_entregue.id_identificador = v_estoque_futuro.id_identificador "
            "and nfvenda_entregue.id_cliente = nfvenda_futuro.id_cliente "
            "and %7 "
            "and nfvenda_entregue.status in ('E', 'I') "
            "and nfvenda_entregue.id_nfvenda <> :id_nfvenda), 0) as qtd_entregue "
            "from tb_nfv_item nfv_item_futuro "
            "join tb_nfvenda nfvenda_futuro on nfvenda_futuro.id_nfvenda = nfv_item_futuro.id_nfvenda "
            "join v_estoque_niveis v_estoque_futuro on v_estoque_futuro.id_identificador = "
            "nfv_item_futuro.id_identificador "
            "left join %3 dev on dev.id_item = nfv_item_futuro.id_nfvitem "
            "where %5%8 and %6 ")
            .arg(Quantidade(QStringLiteral("nfv_item_futuro"), QStringLiteral("dev"), dev),
                 Quantidade(QStringLiteral("nfv_item_entregue"), QStringLiteral("dev_entregue"), dev),
                 kDevolvidos, MontaFiltroClientes(QStringLiteral("nfvenda_entregue"), dados),
                 MontaFiltroClientes(QStringLiteral("nfvenda_futuro"), dados),
                 NfeAutorizada(QStringLiteral("nfvenda_futuro")),
                 CfopEntrega(QStringLiteral("nfv_item_entregue")),
                 CfopFuturo(QStringLiteral("nfv_item_futuro")));
    // The period limits the future sales only: a delivery made after dt_fim still lowers the
    // balance of a sale inside the period.
    if (dados.bUsaData)
        sql += QStringLiteral("and nfvenda_futuro.dt_emissao between :dt_ini and :dt_fim ");
    sql += QStringLiteral("group by v_estoque_futuro.id_identificador, v_estoque_futuro.id_estoque, "
                          "v_estoque_futuro.prod_serv, v_estoque_futuro.nivel1, v_estoque_futuro.nivel2, "
                          "nfvenda_futuro.id_cliente");
    return sql;
}

QString TEntregaFutura::SQLEntregasFuturasDetail(const TDadosConsultaEntregasFuturas &dados)
{
    return MontaParteDetalhe(dados, true) + QStringLiteral(" union ") + MontaParteDetalhe(dados, false);
}

TDataSetsEntregasFuturas TEntregaFutura::ConsultaEntregasFuturas(const TDadosConsultaEntregasFuturas &dados)
{
    return ConsultaEntregasFuturas(SQLEntregasFuturas(dados), SQLEntregasFuturasDetail(dados), dados);
}

namespace {
// The period of the last consultation, shared by every instance for the detail refresh.
bool g_usaData = false;
QDate g_dtIni, g_dtFim;

// The SQL names dt_ini and dt_fim only when the period is in use, so without it there is nothing
// to bind.
void AplicaPeriodo(Query &q)
{
    if (!g_usaData)
        return;
    q.param(QStringLiteral("dt_ini")).setDate(g_dtIni);
    q.param(QStringLiteral("dt_fim")).setDate(g_dtFim);
}
} // namespace

// Both texts are inner selects, and bUsaData must be the one they were built with, since it
// decides whether dates are bound. The period and FSQLDetalhe are set before any reading because
// AplicaPeriodo and RecarregaDetalhe, called below, depend on them.
TDataSetsEntregasFuturas TEntregaFutura::ConsultaEntregasFuturas(const QString &sql, const QString &sqlDetail,
                                                                 const TDadosConsultaEntregasFuturas &dados)
{
    g_usaData = dados.bUsaData;
    g_dtIni = dados.dt_ini;
    g_dtFim = dados.dt_fim;

    TDataSetsEntregasFuturas r;
    r.sqlDetalhe = EnvolveSQLDetalhe(sqlDetail, dados.bUsaData);
    r.sqlSaldos = EnvolveSQLSaldos(sql, dados.AgruparCliente);
    FSQLDetalhe = r.sqlDetalhe;

    Query q(FConexao, r.sqlSaldos);
    q.param(QStringLiteral("id_nfvenda")).setInteger(dados.ID_NFVenda);
    AplicaPeriodo(q);
    for (q.open(); !q.eof(); q.next()) {
        TSaldoEntregaFutura s;
        s.id_identificador = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        s.id_estoque = q.field(QStringLiteral("ID_ESTOQUE")).asInteger();
        s.id_cliente = q.field(QStringLiteral("ID_CLIENTE")).asInteger();
        s.cliente = q.field(QStringLiteral("CLIENTE")).asString();
        s.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        s.qtd_entrega_futura = q.field(QStringLiteral("QTD_ENTREGA_FUTURA")).asCurrency();
        s.qtd_entregue = q.field(QStringLiteral("QTD_ENTREGUE")).asCurrency();
        s.saldo = q.field(QStringLiteral("SALDO")).asCurrency();
        s.qtd_atual = q.field(QStringLiteral("QTD_ATUAL")).asCurrency();
        if (dados.FiltraSaldoPositivo && s.saldo <= Currency())
            continue;
        r.QueryEntregasFuturas.push_back(s);
    }
    // The detail starts on the first row left after the balance filter. Its id_cliente is 0 when
    // rows are not split by customer, and the detail then spans the customers the text allows.
    if (dados.Detail && !r.QueryEntregasFuturas.empty())
        r.QueryEntregasFuturasDetail = RecarregaDetalhe(r.QueryEntregasFuturas.front().id_identificador,
                                                        r.QueryEntregasFuturas.front().id_cliente);
    return r;
}

std::vector<TDetalheEntregaFutura> TEntregaFutura::RecarregaDetalhe(int idIdentificador, int idCliente) const
{
    std::vector<TDetalheEntregaFutura> linhas;
    if (FSQLDetalhe.isEmpty())
        return linhas;
    Query q(FConexao, FSQLDetalhe);
    q.param(QStringLiteral("id_identificador")).setInteger(idIdentificador);
    q.param(QStringLiteral("id_cliente")).setInteger(idCliente);
    AplicaPeriodo(q);
    for (q.open(); !q.eof(); q.next()) {
        TDetalheEntregaFutura d;
        d.nf_numero = q.field(QStringLiteral("NF_NUMERO")).asInteger();
        d.nf_serie = q.field(QStringLiteral("NF_SERIE")).asString();
        d.dt_emissao = q.field(QStringLiteral("DT_EMISSAO")).asDate();
        d.qtd_item = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        d.tipo = q.field(QStringLiteral("TIPO")).asString().trimmed();
        linhas.push_back(d);
    }
    return linhas;
}

// Splits the customers into runs of consecutive ids and single ones, so that a long list becomes
// short conditions: 5, 1, 2, 3, 9 give the range 1 to 3 and the list "5, 9". Sorting and removing
// duplicates come first, as the run test compares neighbours. No ids give empty texts.
TConsultasClientes CompactaClientes(std::vector<int> ids, const TDadosConsultaEntregasFuturas &base,
                                    int maxIN)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    TConsultasClientes r;
    QStringList saldos, detalhes;
    auto acrescenta = [&](const TDadosConsultaEntregasFuturas &d) {
        saldos << TEntregaFutura::SQLEntregasFuturas(d);
        detalhes << TEntregaFutura::SQLEntregasFuturasDetail(d);
    };
    std::vector<std::pair<int, int>> faixas;
    std::vector<int> isolados;
    // Works on a copy of base with the ranges cleared, since MontaFiltroClientes throws when both
    // forms are set. The early return matters: an empty list would lift the restriction on
    // customers.
    auto fechaLista = [&] {
        if (isolados.empty())
            return;
        TDadosConsultaEntregasFuturas d = base;
        d.ID_Clientes_IN = ListaClientesIN(isolados);
        d.ID_Clientes_BETWEEN.clear();
        r.listasIN << d.ID_Clientes_IN;
        acrescenta(d);
        isolados.clear();
    };
    for (size_t i = 0; i < ids.size();) {
        size_t j = i;
        // Only a positive id starts a run: 0, 1, 2 give a single 0 and the range 1 to 2.
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1 && ids[i] > 0)
            ++j;
        if (j > i) {
            faixas.emplace_back(ids[i], ids[j]);
        } else {
            isolados.push_back(ids[i]);
            // With maxIN = 2, the singles 5, 9 and 14 give "5, 9" here and "14" in the call after
            // the loop.
            if (int(isolados.size()) >= maxIN)
                fechaLista();
        }
        i = j + 1;
    }
    fechaLista();
    if (!faixas.empty()) {
        TDadosConsultaEntregasFuturas d = base;
        d.ID_Clientes_IN.clear();
        d.ID_Clientes_BETWEEN = FaixasClientesBETWEEN(faixas);
        r.faixas = d.ID_Clientes_BETWEEN;
        acrescenta(d);
    }
    const QString uniao = QStringLiteral("\nunion all\n");
    r.sql = saldos.join(uniao);
    r.sqlDetail = detalhes.join(uniao);
    return r;
}

// Replaces the lines, and with them what AddItemNotaAtual added, so the current invoice's items
// must be added again after each load. idNFVenda is kept out of the delivered sum, so its stored
// items are not counted twice.
void TSaldosEntregaFutura::CarregaSaldos(TEntregaFutura &entrega, int idCliente, int idNFVenda,
                                         bool considerarDevolvidos)
{
    linhas.clear();
    TDadosConsultaEntregasFuturas d;
    d.ID_Clientes_IN = QString::number(idCliente);
    d.ID_NFVenda = idNFVenda;
    d.FiltraSaldoPositivo = true;
    d.bConsiderarProdDevolv = considerarDevolvidos;
    // The loop names a member of the returned temporary directly, which keeps that temporary alive
    // until the loop ends.
    for (const TSaldoEntregaFutura &s : entrega.ConsultaEntregasFuturas(d).QueryEntregasFuturas) {
        TLinhaEntregaFutura l;
        l.ID_Identificador = s.id_identificador;
        l.ID_Estoque = s.id_estoque;
        l.Descricao = s.descricao.left(50);
        l.Qtd_entrega_futura = s.qtd_entrega_futura;
        l.Qtd_entregue = s.qtd_entregue;
        l.Saldo = s.saldo;
        linhas.push_back(l);
    }
}

// The whole quantity goes to the first line of the product that still has a balance, without
// splitting: 10 sold, 4 delivered and 8 added give 12 delivered and a balance of -2, which hides
// the line from Visiveis. A product with no open line changes nothing.
void TSaldosEntregaFutura::AddItemNotaAtual(int idIdentificador, Currency quantidade)
{
    for (TLinhaEntregaFutura &l : linhas) {
        if (l.ID_Identificador != idIdentificador || l.Saldo <= Currency())
            continue;
        l.Qtd_entregue += quantidade;
        l.Saldo = l.Qtd_entrega_futura - l.Qtd_entregue;
        return;
    }
}

// The pointers lead into linhas, so edits made through them are what SaldosInsuficientes reads; a
// new CarregaSaldos makes them invalid.
std::vector<TLinhaEntregaFutura *> TSaldosEntregaFutura::Visiveis()
{
    std::vector<TLinhaEntregaFutura *> v;
    for (TLinhaEntregaFutura &l : linhas)
        if (l.Saldo > Currency())
            v.push_back(&l);
    return v;
}

// Judges only lines that Visiveis would show and that have a quantity to deliver. An empty result
// means none was refused.
QStringList TSaldosEntregaFutura::SaldosInsuficientes() const
{
    QStringList r;
    for (const TLinhaEntregaFutura &l : linhas)
        if (l.Saldo > Currency() && l.Qtd_entregar > Currency() && !l.SaldoSuficiente())
            r << QStringLiteral("Produto \"%1\" com saldo insuficiente.").arg(l.Descricao);
    return r;
}

} // namespace tavil::backoffice::sale_imports
