/*
 * Builds the document searches of the import window as SQL text, runs them and copies the rows
 * into plain structs. Both searches take the same path: the typed number is checked, a paged
 * select is written, AcrescentaCondicoes appends the filter and returns which kind it chose, and
 * that kind then decides the ordering and what LigaValores binds. A placeholder put into the text
 * therefore has to be bound between the construction of the query and its open. The two instalment
 * readers stand apart: they run a fixed select for one document and number the rows by position.
 */
#include "pos/sale/imports/order_search.h"

#include <QStringList>

#include "platform/db/query.h"
#include "pos/sale/imports/import_steps.h"

namespace tavil::pos {

namespace {

// An empty text is refused too, so callers test for "no number typed" first. The limit of 11
// characters keeps the later toLongLong far from overflow.
bool SoDigitos(const QString &texto)
{
    if (texto.isEmpty() || texto.size() > 11)
        return false;
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

// The conditions every document search shares: the documents of the open sale left out by their ids,
// then the number, the name (with the dates in multiple selection) or the dates; `semFiltro` is added
// when none of them is typed. Returns the bound values' kind through `modo`.
enum class ModoBusca { Numero, Nome, Datas, Nenhum };

// Only one main condition is chosen, in the order number, name, dates, none: with a number typed,
// the name and the dates are ignored. The text in `sql` must already have its where clause,
// because each piece starts with " and ". For service orders the number 123 adds " and O.ID_OS =
// :NUMERO".
ModoBusca AcrescentaCondicoes(QString &sql, const TFiltroPedidos &f, const QString &numero, const QString &prefixo,
                              const QString &colunaId, const QString &colunaData, const QString &semFiltro)
{
    // An empty list has to be skipped, since "not in ()" is not valid SQL. The exclusion holds for
    // every kind of search, so typing the number of an order already in the sale finds nothing.
    if (!f.jaImportados.isEmpty()) {
        QStringList ids; // integers only
        for (int id : f.jaImportados)
            ids << QString::number(id);
        sql += QStringLiteral(" and ") + prefixo + colunaId + QStringLiteral(" not in (") + ids.join(QStringLiteral(", ")) +
               QStringLiteral(")");
    }
    // Both ends are needed: with only one valid date the search behaves as if no date had been
    // typed.
    const bool datas = f.inicial.isValid() && f.final.isValid();
    const QString entreDatas = QStringLiteral(" and ") + prefixo + colunaData + QStringLiteral(" between :INICIAL and :FINAL");
    if (!numero.isEmpty()) {
        sql += QStringLiteral(" and ") + prefixo + colunaId + QStringLiteral(" = :NUMERO");
        return ModoBusca::Numero;
    }
    if (!f.nome.trimmed().isEmpty()) {
        sql += QStringLiteral(" and ") + prefixo + QStringLiteral("CLIENTE like :NOME");
        // Outside multiple selection a name search covers all dates, even when both are filled in.
        if (f.multiplos && datas)
            sql += entreDatas;
        return ModoBusca::Nome;
    }
    if (datas) {
        sql += entreDatas;
        return ModoBusca::Datas;
    }
    // Reached only with no number, name or complete date range. Orders pass a validity condition
    // here, service orders an empty text.
    sql += semFiltro;
    return ModoBusca::Nenhum;
}

// Binds what AcrescentaCondicoes wrote, so `modo` must be the value it returned for this same
// text. The name matches anywhere in the column: "SILVA" is bound as "%SILVA%". :HOJE is not
// handled here; PesquisaPedidos binds it.
void LigaValores(platform::db::Query &q, const TFiltroPedidos &f, const QString &numero, ModoBusca modo)
{
    if (modo == ModoBusca::Numero)
        q.param(QStringLiteral("NUMERO")).setInteger(numero.toLongLong());
    if (modo == ModoBusca::Nome)
        q.param(QStringLiteral("NOME")).setString(QStringLiteral("%") + f.nome + QStringLiteral("%"));
    // The query is asked for its parameters because `modo` is not enough: a name search has the
    // dates only in multiple selection. INICIAL and FINAL come from one piece of text, so finding
    // the first proves the second.
    if (q.paramNames().contains(QStringLiteral("INICIAL"), Qt::CaseInsensitive)) {
        q.param(QStringLiteral("INICIAL")).setDate(f.inicial);
        q.param(QStringLiteral("FINAL")).setDate(f.final);
    }
}

// Reads a null column as 0, for the ids a document may lack.
int Inteiro(platform::db::Query &q, const QString &campo)
{
    const auto c = q.field(campo);
    return c.isNull() ? 0 : c.asInteger();
}

} // namespace

std::vector<TPedidoEncontrado> PesquisaPedidos(platform::db::Connection &conexao, const TFiltroPedidos &f,
                                               platform::db::Transaction *transacao)
{
    std::vector<TPedidoEncontrado> r;
    const QString numero = f.numero.trimmed();
    // A number with anything but digits ends the search before the database is used. An empty one
    // goes on to the other filters.
    if (!numero.isEmpty() && !SoDigitos(numero))
        return r;
    const int tamanho = f.tamanhoPagina > 0 ? f.tamanhoPagina : 200;
    // Page 2 with 50 rows per page gives "first 50 skip 100"; a negative page counts as page 0.
    // The where clause tests the view's own VLR_TOTAL, while the column returned under that name
    // is VLT_TOTAL_FRETE_IPI, so the amount filtered and the amount shown are different columns.
    // The status list leaves out 2, 9, 11, values below 1 and null.
    QString sql = QStringLiteral("select first %1 skip %2 ID_PEDIDO, DT_PEDIDO, ID_VENDEDOR, VENDEDOR, CLIENTE, "
                                 "VLT_TOTAL_FRETE_IPI as VLR_TOTAL, ID_MODULO, DT_VALIDA, FORMA_PAGTO as PARCELAMENTO "
                                 "from V_PEDIDO_VENDA where VLR_TOTAL > 0 and (ID_STATUS in (1, 3, 4, 5, 6, 7, 8, "
                                 "10, 12, 13, 14, 15, 16) or ID_STATUS > 16)")
                      .arg(tamanho)
                      .arg(qMax(0, f.pagina) * tamanho);
    switch (f.filtro) {
    case FiltroDav::Pedidos:
        sql += QStringLiteral(" and ID_MODULO = 4");
        break;
    case FiltroDav::Orcamentos:
        sql += QStringLiteral(" and ID_MODULO = 17");
        break;
    default:
        sql += QStringLiteral(" and ID_MODULO in (4, 17)");
    }
    // The validity is checked only when nothing is typed, so an expired quote can still be found
    // by number, name or dates.
    const ModoBusca modo = AcrescentaCondicoes(sql, f, numero, QString(), QStringLiteral("ID_PEDIDO"), QStringLiteral("DT_PEDIDO"),
                                               QStringLiteral(" and DT_VALIDA >= :HOJE"));
    // Paging depends on a fixed order: without one, first/skip could repeat or lose rows between
    // pages. The unfiltered list starts at the highest id, typed searches at the lowest.
    sql += modo == ModoBusca::Nenhum ? QStringLiteral(" order by ID_PEDIDO desc") : QStringLiteral(" order by ID_PEDIDO");
    platform::db::Query q(conexao, sql, transacao);
    LigaValores(q, f, numero, modo);
    // :HOJE is in the text only in this case, so it is bound only here. An invalid `hoje` falls
    // back to the computer's current date.
    if (modo == ModoBusca::Nenhum)
        q.param(QStringLiteral("HOJE")).setDate(f.hoje.isValid() ? f.hoje : QDate::currentDate());
    for (q.open(); !q.eof(); q.next()) {
        TPedidoEncontrado p;
        p.idPedido = q.field(QStringLiteral("ID_PEDIDO")).asInteger();
        p.dtPedido = q.field(QStringLiteral("DT_PEDIDO")).asDate();
        p.dtValida = q.field(QStringLiteral("DT_VALIDA")).asDate();
        p.cliente = q.field(QStringLiteral("CLIENTE")).asString();
        p.vendedor = q.field(QStringLiteral("VENDEDOR")).asString();
        p.parcelamento = q.field(QStringLiteral("PARCELAMENTO")).asString();
        p.idVendedor = Inteiro(q, QStringLiteral("ID_VENDEDOR"));
        p.idModulo = Inteiro(q, QStringLiteral("ID_MODULO"));
        p.vlrTotal = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        r.push_back(p);
    }
    return r;
}

std::vector<TPedidoEncontrado> PesquisaOrdensServico(platform::db::Connection &conexao, const TFiltroPedidos &f,
                                                     platform::db::Transaction *transacao)
{
    std::vector<TPedidoEncontrado> r;
    const QString numero = f.numero.trimmed();
    if (!numero.isEmpty() && !SoDigitos(numero))
        return r;
    const int tamanho = f.tamanhoPagina > 0 ? f.tamanhoPagina : 200;
    // The coalesce calls keep rows whose IMPORTADO or ID_STATUS is null; a bare "not in" would
    // drop them, as a comparison with null is not true. The left joins keep service orders that
    // have no seller or payment plan.
    QString sql = QStringLiteral("select first %1 skip %2 O.ID_OS, O.DT_OS, O.ID_VENDEDOR, F.NOME as VENDEDOR, "
                                 "O.CLIENTE, O.VLR_TOTAL, PA.DESCRICAO as PARCELAMENTO from V_OS O "
                                 "left join TB_FUNCIONARIO F on F.ID_FUNCIONARIO = O.ID_VENDEDOR "
                                 "left join TB_PARCELAMENTO PA on PA.ID_PARCELA = O.ID_PARCELA "
                                 "where O.VLR_TOTAL > 0 and coalesce(O.IMPORTADO, '') not in ('P', 'T') and "
                                 "coalesce(O.ID_STATUS, 0) not in (2, 5, 9)")
                      .arg(tamanho)
                      .arg(qMax(0, f.pagina) * tamanho);
    // The "O." prefix ties the conditions to the view, so a column of the same name in a joined
    // table cannot make them ambiguous.
    const ModoBusca modo =
        AcrescentaCondicoes(sql, f, numero, QStringLiteral("O."), QStringLiteral("ID_OS"), QStringLiteral("DT_OS"), QString());
    sql += modo == ModoBusca::Nenhum ? QStringLiteral(" order by O.ID_OS desc") : QStringLiteral(" order by O.ID_OS");
    platform::db::Query q(conexao, sql, transacao);
    LigaValores(q, f, numero, modo);
    for (q.open(); !q.eof(); q.next()) {
        TPedidoEncontrado p;
        p.idPedido = q.field(QStringLiteral("ID_OS")).asInteger();
        p.dtPedido = q.field(QStringLiteral("DT_OS")).asDate();
        p.cliente = q.field(QStringLiteral("CLIENTE")).asString();
        p.vendedor = q.field(QStringLiteral("VENDEDOR")).asString();
        p.parcelamento = q.field(QStringLiteral("PARCELAMENTO")).asString();
        p.idVendedor = Inteiro(q, QStringLiteral("ID_VENDEDOR"));
        p.vlrTotal = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        r.push_back(p);
    }
    return r;
}

// The document number comes from the row's position, not from a stored value: for order 123 the
// first row becomes "0000123-01". Changing the order by would renumber the instalments.
std::vector<TParcelaPedido> ParcelasPedido(platform::db::Connection &conexao, int idPedido,
                                           const QString &planoPedido, platform::db::Transaction *transacao)
{
    std::vector<TParcelaPedido> r;
    platform::db::Query q(conexao,
                          QStringLiteral("select P.DT_VENCTO, P.VALOR, C.DESCRICAO as PORTADOR, PA.DESCRICAO as "
                                         "PARCELAMENTO from TB_PED_VENDA_PARCELAS P "
                                         "left join TB_CONTA_PORTADOR C on C.ID_PORTADOR = P.ID_PORTADOR "
                                         "left join TB_PARCELAMENTO PA on PA.ID_PARCELA = P.ID_PARCELA "
                                         "where P.ID_PEDIDO = :PEDIDO order by P.ID_PED_VENDA_PARCELA"),
                          transacao);
    q.param(QStringLiteral("PEDIDO")).setInteger(idPedido);
    // Upper-casing makes the test ignore case, but the accent counts: "Múltiplas" matches and
    // "Multiplas" does not.
    const bool multiplas = planoPedido.toUpper() == QStringLiteral("MÚLTIPLAS");
    int n = 0;
    for (q.open(); !q.eof(); q.next()) {
        TParcelaPedido p;
        p.documento = NumeroParcelaDocumento(idPedido, ++n);
        p.vencimento = q.field(QStringLiteral("DT_VENCTO")).asDate();
        p.valor = q.field(QStringLiteral("VALOR")).asCurrency();
        p.portador = q.field(QStringLiteral("PORTADOR")).asString();
        // For any other plan the field stays empty, even if the row has a plan of its own.
        if (multiplas)
            p.parcelamentoMultiplas = q.field(QStringLiteral("PARCELAMENTO")).asString();
        r.push_back(p);
    }
    return r;
}

// Numbers the rows by position like ParcelasPedido, with the service order's id as the base. No
// plan is read, so `parcelamentoMultiplas` stays empty.
std::vector<TParcelaPedido> ParcelasOrdemServico(platform::db::Connection &conexao, int idOs,
                                                 platform::db::Transaction *transacao)
{
    std::vector<TParcelaPedido> r;
    platform::db::Query q(conexao,
                          QStringLiteral("select P.DT_VENCTO, P.VALOR, C.DESCRICAO as PORTADOR from TB_OS_PARCELAS P "
                                         "left join TB_CONTA_PORTADOR C on C.ID_PORTADOR = P.ID_PORTADOR "
                                         "where P.ID_OS = :OS order by P.ID_OS_PARCELA"),
                          transacao);
    q.param(QStringLiteral("OS")).setInteger(idOs);
    int n = 0;
    for (q.open(); !q.eof(); q.next()) {
        TParcelaPedido p;
        p.documento = NumeroParcelaDocumento(idOs, ++n);
        p.vencimento = q.field(QStringLiteral("DT_VENCTO")).asDate();
        p.valor = q.field(QStringLiteral("VALOR")).asCurrency();
        p.portador = q.field(QStringLiteral("PORTADOR")).asString();
        r.push_back(p);
    }
    return r;
}

} // namespace tavil::pos
