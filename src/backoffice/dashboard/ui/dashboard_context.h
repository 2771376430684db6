#pragma once

#include <functional>

#include <QDate>
#include <QSize>
#include <QString>

#include "backoffice/dashboard/dashboard_address.h"

class QWidget;

namespace tavil::platform::db {
class Connection;
}

// What the dashboard windows take from the program: the main connection, the logged-in employee, the
// folders and addresses, and the main window's state they read and set. The program fills it for each
// window it creates (`ContextoDashboardPadrao` gives the parts that need no main window).
namespace tavil::backoffice {

struct TContextoDashboard
{
    platform::db::Connection *conexao = nullptr; // the main connection (parameters, the employee's setting)
    int iFuncionarioLogado = 0;
    int iContaIntegracaoCAIXA = 0;       // the cash account of the balances
    QString pastaPrograma;               // the static files: load.html, css, js, imagens
    QString pastaPagina;                 // the user's private folder where "dashboard.html" is built
    QString enderecoPortal;              // the customer portal (banner, "#REDIDAVI"); empty: nothing opens
    QString enderecoRequisitos;          // the support article on the minimum requirements
    std::function<QDate()> hoje;         // the local date
    std::function<QDate()> dataServidor; // the database server's date (the classic dashboard's "today")
    QString formatoQtde = QStringLiteral(",0.###"); // the display mask of quantities
    std::function<QSize()> tamanhoTela;             // the screen's size (the classic layout)
    // The main window's state: dashboardAtivo, bIniciou := true when a page build begins, bdeactive (read)
    // and its setting when the dashboard loses the focus after a build began.
    std::function<void(bool)> defineAtivo;
    std::function<void()> marcaIniciou;
    std::function<bool()> desativado;
    std::function<void()> marcaDesativado;
    // The main window's menu items ("ContasaPagar1" ...), whose state carries the rights (classic areas).
    std::function<bool(const QString &item)> itemHabilitado;
    // The employee's rights in a module by name, full rights kept (reports), and whether the employee has
    // any right in it (the HTML page's panels).
    TPermissoesRelatorio permissoesRelatorio;
    std::function<bool(const QString &modulo)> acessoModulo;
    // Opens an address in the default browser (with the address check).
    std::function<void(const QString &endereco)> abreNavegador;
};

// The parts that need no main window: the main connection and employee of the program, the program
// folder, the user's dashboard folder, the addresses of the settings ([CONFIG] PORTAL_CLIENTE and
// REQUISITOS_SISTEMA), today, the server's date, the primary screen, the rights read on the main connection
// and AbreURL.
TContextoDashboard ContextoDashboardPadrao();

// Opens a report the dashboard asked for: the form of the registry, owned by `dono`, given its settings
// (a property, or the tick of a check box child of that name), shown modally and freed. A form not
// installed opens nothing.
void AbreRelatorioDashboard(const TPedidoRelatorio &pedido, QWidget *dono);

} // namespace tavil::backoffice
