#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

#include "backoffice/dashboard/classic_layout.h"
#include "backoffice/dashboard/classic_queries.h"
#include "backoffice/dashboard/ui/dashboard_context.h"
#include "platform/db/connection.h"

class QBarSeries;
class QCheckBox;
class QChartView;
class QLabel;
class QLineSeries;
class QTableWidget;
class QValueAxis;

namespace tavil::backoffice {

// The classic dashboard (Qt Charts), shown when the HTML dashboard cannot be: the current month at a
// glance. Seven worker threads, each on a connection of its own made from the main connection's
// parameters, compute the figures; each hands its result over on the main thread (Synchro), and a
// hand-over after the window is gone is dropped. A thread that fails leaves "Carregando...".
class TFormDashboard : public QWidget
{
    Q_OBJECT
public:
    explicit TFormDashboard(TContextoDashboard contexto, QWidget *parent = nullptr);
    ~TFormDashboard() override;

    QDate dDataDoServidor, dDataInicio, dDataFim;
    platform::db::ConnectionParams ParametrosConexao;
    TLayoutDashboardClassico Layout;

    // The datasets the controls show.
    QList<TContaDashboard> cdsContasLogo;
    QList<TPontoVendasDashboard> cdsGraficoVendas;
    QList<TItemEstoqueDashboard> cdsEstoque;

    void FormShow();
    // Starts the threads of the areas the user may see.
    void Consultas();
    // The hand-over of one thread (main thread).
    void Synchro(const TResultadoConsultaDashboard &r);
    void FormDeactivate();
    void chbxExibirClick();
    // The drill-down clicks (report forms, by the module's rights).
    void Label4Click();  // "Saldo das contas" and the account list
    void Label6Click();  // "Resumo do dia": "A Receber", "Recebidas"
    void Label8Click();  // "Resumo do mês": "A Receber", "Recebidas"
    void Label12Click(); // "Resumo do dia": "A Pagar", "Pagas"
    void Label13Click(); // "Resumo do mês": "A Pagar", "Pagas"
    void Label17Click(); // the stock list
    void pnlVendasDiaClick();
    void pnlVendasMesClick();
    void Label28Click(); // the banner: the customer portal
    void Label29Click(); // the requirements line

    // How many hand-overs arrived (tests wait for them).
    int Entregas = 0;

    QCheckBox *chbxExibir = nullptr;
    QBarSeries *SerieReceitasDespesas = nullptr;
    QLineSeries *SerieVendas = nullptr;
    QTableWidget *lstContas = nullptr;
    QTableWidget *gridEstoque = nullptr;

Q_SIGNALS:
    void entregue(int tipo);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void criaControles();
    void aplicaLayout();
    void inicia(TTipoConsultaDashboard tipo);
    void abreRelatorio(TCliqueDashboard clique);
    void valor(const char *nome, const platform::Currency &v);
    QLabel *rotulo(const char *nome) const;

    TContextoDashboard m_ctx;
    bool m_mostrado = false;
    QWidget *m_financeiro = nullptr, *m_financeiroSemAcesso = nullptr;
    QWidget *m_vendas = nullptr, *m_vendasSemAcesso = nullptr;
    QWidget *m_estoque = nullptr, *m_estoqueSemAcesso = nullptr;
    QWidget *m_banner = nullptr;
    QLabel *m_estoqueVazio = nullptr;
    QValueAxis *m_eixoBarras = nullptr;
    QValueAxis *m_eixoDias = nullptr, *m_eixoVendas = nullptr;
    QChartView *m_graficoBarras = nullptr, *m_graficoVendas = nullptr;
};

// The generic bank icon with the bank's code drawn on it (no code: the icon alone).
QPixmap IconeBanco(const QString &codigo);
// The logo an account of the bank code shows: the banks 001, 003, 041, 104, 237, 341, 399, 748 and 756
// have one of their own, 033 shows that of 003, any other code the generic one.
QPixmap LogoBanco(const QString &codigo);

} // namespace tavil::backoffice
