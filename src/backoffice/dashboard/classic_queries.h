#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include "platform/core/currency.h"
#include "platform/db/connection.h"

// The classic dashboard's figures without widgets: the query of each kind and what its worker thread
// computes from it, and the worker thread that runs one kind on a connection of its own and hands the
// result over on the main thread.
namespace tavil::backoffice {

enum class TTipoConsultaDashboard { Recebidas, Pagas, Contas, Receber, Pagar, Vendas, Estoque };

// "Recebidas", "Pagas", "Contas", "Receber", "Pagar", "Vendas", "Estoque".
QString NomeTipoConsulta(TTipoConsultaDashboard tipo);

struct TContaDashboard
{
    QString COD_BANCO;
    QString DESCRICAO;
    platform::Currency SALDO;
};

struct TPontoVendasDashboard
{
    QDate DataV;
    platform::Currency Valor;
};

struct TItemEstoqueDashboard
{
    int ID_IDENTIFICADOR = 0;
    QString PROD_SERV;
    platform::Currency QTD_ATUAL;
    platform::Currency QTD_MINIM;
};

// What a thread is given before it starts: its kind, "today" (the server's date) and the month.
struct TConsultaDashboard
{
    TTipoConsultaDashboard tipo = TTipoConsultaDashboard::Vendas;
    QDate dDataServidor;
    QDate dDtInicio, dDtFim;
};

// What a thread hands over.
struct TResultadoConsultaDashboard
{
    TTipoConsultaDashboard tipo = TTipoConsultaDashboard::Vendas;
    platform::Currency dia, mes;                   // Recebidas, Pagas, Receber, Pagar, Vendas
    QList<TContaDashboard> cdsContas;              // Contas ("Vazio": empty)
    QList<TPontoVendasDashboard> cdsGraficoVendas; // Vendas: every day of the month, 0 without sales
    QList<TItemEstoqueDashboard> cdsEstoque;       // Estoque ("Vazio": empty)
    bool contasVazio() const { return cdsContas.isEmpty(); }
    bool estoqueVazio() const { return cdsEstoque.isEmpty(); }
};

// Runs one kind on the connection (ThreadDashboard.Execute without the hand-over). Database errors rise.
TResultadoConsultaDashboard ExecutaConsultaDashboard(platform::db::Connection &conn,
                                                     const TConsultaDashboard &consulta);

// The worker thread of one figure: opens a connection of its own from `parametros`, runs the kind and,
// when nothing failed, hands the result to `entrega` on the main thread, through `receptor`'s event loop.
// A hand-over for a receiver that is gone is dropped; a failure (also of the connection) hands nothing
// over and ends nothing else.
class ThreadDashboard
{
public:
    static void Inicia(const platform::db::ConnectionParams &parametros, const TConsultaDashboard &consulta,
                       QObject *receptor, std::function<void(const TResultadoConsultaDashboard &)> entrega);
};

} // namespace tavil::backoffice
