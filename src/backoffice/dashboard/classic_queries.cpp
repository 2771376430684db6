/*
 * Runs one kind of dashboard query and packs its figures into a single result struct, of which
 * only the fields of that kind are filled. The worker entry point opens its own connection on a
 * background thread, runs the query there and queues the result to the main thread. The receiver
 * is watched by a guarded pointer and looked at only on the main thread, so a closed dashboard
 * simply misses its result.
 */
#include "backoffice/dashboard/classic_queries.h"

#include <QCoreApplication>
#include <QPointer>

#include "backoffice/dashboard/dashboard_loaders.h"
#include "backoffice/dashboard/dashboard_pages.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;

QString NomeTipoConsulta(TTipoConsultaDashboard tipo)
{
    switch (tipo) {
    case TTipoConsultaDashboard::Recebidas:
        return QStringLiteral("Recebidas");
    case TTipoConsultaDashboard::Pagas:
        return QStringLiteral("Pagas");
    case TTipoConsultaDashboard::Contas:
        return QStringLiteral("Contas");
    case TTipoConsultaDashboard::Receber:
        return QStringLiteral("Receber");
    case TTipoConsultaDashboard::Pagar:
        return QStringLiteral("Pagar");
    case TTipoConsultaDashboard::Vendas:
        return QStringLiteral("Vendas");
    case TTipoConsultaDashboard::Estoque:
        return QStringLiteral("Estoque");
    }
    // Reached only by a value outside the enumeration, which gets a null string.
    return {};
}

namespace {

void contas(Connection &conn, TResultadoConsultaDashboard &r)
{
    // The left join keeps active accounts whose bank is not found, and a null balance is read as
    // 0.
    Query q(conn,
            QStringLiteral("select C.DESCRICAO, coalesce(C.SD_TALAO, 0), B.COD_BANCO from TB_BANCO_CTA C "
                           "left join TB_BANCO_SIS B on B.ID_BANCO = C.ID_BANCO "
                           "where C.STATUS = 'A' order by C.DESCRICAO"));
    for (q.open(); !q.eof(); q.next())
        r.cdsContas.append({q.field(2).asString().trimmed().left(5), q.field(0).asString().trimmed().left(50),
                            q.field(1).asCurrency()});
}

void estoque(Connection &conn, TResultadoConsultaDashboard &r)
{
    // The last sale's date is the product's (TB_ESTOQUE), beside the view's quantities.
    Query q(conn, QStringLiteral(
                      "select V.ID_IDENTIFICADOR, V.PROD_SERV, V.QTD_ATUAL, V.QTD_MINIM from V_ESTOQUE V "
                      "left join TB_ESTOQUE E on E.ID_ESTOQUE = V.ID_ESTOQUE "
                      "where V.QTD_ATUAL <= V.QTD_MINIM and V.QTD_MINIM > 0 and V.STATUS = 'A' "
                      "order by E.ULT_VENDA desc, V.QTD_MINIM, V.PROD_SERV"));
    // The select leaves out products without a minimum: 0 in stock with a minimum of 0 is not
    // listed, 2 in stock with a minimum of 5 is.
    for (q.open(); !q.eof(); q.next())
        r.cdsEstoque.append({q.field(0).asInteger(), q.field(1).asString().left(60), q.field(2).asCurrency(),
                             q.field(3).asCurrency()});
}

void vendas(Connection &conn, const TConsultaDashboard &c, TResultadoConsultaDashboard &r)
{
    // One row per day in ascending order, which the merge below depends on. The day's figure comes
    // from the same rows, so it stays 0 when the server's date lies outside the period.
    const auto dias = VendasPorDia(conn, c.dDtInicio, c.dDtFim);
    for (const auto &[data, valor] : dias) {
        const Currency v = Currency::fromDouble(valor);
        r.mes += v;
        if (data == c.dDataServidor)
            r.dia += v;
    }
    if (dias.isEmpty())
        return; // a month without sales leaves the chart empty
    // One point per day of the month: the day's sales, 0 for a day without them.
    int i = 0;
    // The validity test also ends the loop for an invalid start: a null QDate sorts before valid
    // dates and stays null after addDays, so the comparison alone would never stop it.
    for (QDate d = c.dDtInicio; d.isValid() && d <= c.dDtFim; d = d.addDays(1)) {
        Currency valor;
        while (i < dias.size() && dias[i].first < d)
            ++i;
        if (i < dias.size() && dias[i].first == d)
            valor = Currency::fromDouble(dias[i].second);
        r.cdsGraficoVendas.append({d, valor});
    }
}

} // namespace

TResultadoConsultaDashboard ExecutaConsultaDashboard(Connection &conn, const TConsultaDashboard &c)
{
    // Starts from zero totals and empty lists, so the caller can tell by `tipo` which fields carry
    // data.
    TResultadoConsultaDashboard r;
    r.tipo = c.tipo;
    switch (c.tipo) {
    case TTipoConsultaDashboard::Recebidas:
        SomaResumoConta(conn, TResumoConta::Recebidas, c.dDtInicio, c.dDtFim, c.dDataServidor, &r.dia,
                        &r.mes);
        break;
    case TTipoConsultaDashboard::Pagas:
        SomaResumoConta(conn, TResumoConta::Pagas, c.dDtInicio, c.dDtFim, c.dDataServidor, &r.dia, &r.mes);
        break;
    case TTipoConsultaDashboard::Receber:
        SomaResumoConta(conn, TResumoConta::Receber, c.dDtInicio, c.dDtFim, c.dDataServidor, &r.dia, &r.mes);
        break;
    case TTipoConsultaDashboard::Pagar:
        SomaResumoConta(conn, TResumoConta::Pagar, c.dDtInicio, c.dDtFim, c.dDataServidor, &r.dia, &r.mes);
        break;
    case TTipoConsultaDashboard::Vendas:
        vendas(conn, c, r);
        break;
    case TTipoConsultaDashboard::Contas:
        contas(conn, r);
        break;
    case TTipoConsultaDashboard::Estoque:
        estoque(conn, r);
        break;
    }
    return r;
}

void ThreadDashboard::Inicia(const platform::db::ConnectionParams &parametros,
                             const TConsultaDashboard &consulta, QObject *receptor,
                             std::function<void(const TResultadoConsultaDashboard &)> entrega)
{
    // Taken before the thread starts, while the caller still holds the receiver; it turns null by
    // itself when the object is destroyed.
    QPointer<QObject> alvo(receptor);
    // The parameters and the query are captured by value because the caller's objects may be gone
    // when the thread runs. The lambda is mutable so that the moves further down really move; in a
    // const lambda they would copy.
    ExecutaEmSegundoPlano(
        [parametros, consulta, alvo = std::move(alvo), entrega = std::move(entrega)]() mutable {
            TResultadoConsultaDashboard resultado;
            try {
                // Created, opened and destroyed inside the thread, so no connection is shared with
                // the main thread.
                Connection conexao(parametros);
                conexao.open();
                resultado = ExecutaConsultaDashboard(conexao, consulta);
            } catch (...) {
                return; // the figure keeps "Carregando..."
            }
            // Null once the application object has been destroyed at shutdown; the result is then
            // dropped.
            QCoreApplication *aplicacao = QCoreApplication::instance();
            if (!aplicacao)
                return;
            // Posted to the application object, which lives on the main thread, and not to the
            // receiver, which this thread must not touch.
            QMetaObject::invokeMethod(
                aplicacao,
                [alvo = std::move(alvo), entrega = std::move(entrega), resultado = std::move(resultado)] {
                    // Tested at delivery time: the receiver may have been destroyed while the
                    // query ran or while the call waited in the queue.
                    if (alvo)
                        entrega(resultado);
                },
                Qt::QueuedConnection);
        });
}

} // namespace tavil::backoffice
