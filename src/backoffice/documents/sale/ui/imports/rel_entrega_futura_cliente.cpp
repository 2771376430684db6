/*
 * Runs the future delivery report either for one selected customer or for a whole list of filtered
 * customers. The constructor builds the options and the report layout, FormShow resets the period
 * and the filter choice, and CarregaConsultas turns the options into a query and loads its result
 * into the report. The customer list comes in as variants through setIdentificadoresVariant and
 * has to be set before FormShow, which enables the filter box only when the list has entries.
 */
#include "rel_entrega_futura_cliente.h"

#include "backoffice/documents/sale/imports/documentos_importaveis.h"
#include "backoffice/documents/sale/imports/relatorio_entrega_futura.h"
#include "platform/db/query.h"
#include "platform/report/report_definition.h"
#include "shared/routines/reports/ui/report_form_registry.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

namespace tavil::backoffice::sale_imports {

TformRelEntregaFuturaCliente::TformRelEntregaFuturaCliente(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("TformRelEntregaFuturaCliente"));
    setWindowTitle(QStringLiteral("Relatório de Entregas Futuras"));
    // Names are read as Latin-1 and captions as UTF-8, so captions may carry accents. The group
    // box is the parent and so owns each check box.
    auto caixa = [this](const char *nome, const char *texto, int topo) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), GroupBoxPrincipal1);
        c->setObjectName(QString::fromLatin1(nome));
        c->setGeometry(10, topo, 280, 24);
        return c;
    };
    chkSaldoPositivo = caixa("chkSaldoPositivo", "Apenas produtos com saldo positivo", 20);
    chkDetalhado = caixa("chkDetalhado", "Detalhado", 46);
    chbClientesFiltrados = caixa("chbClientesFiltrados", "Considerar clientes filtrados", 72);
    chbProdDevolvidos = caixa("chbProdDevolvidos", "Considerar produtos devolvidos", 98);
    gbData = new QGroupBox(GroupBoxPrincipal1);
    gbData->setObjectName(QStringLiteral("gbData"));
    gbData->setGeometry(10, 126, 280, 56);
    auto *de = new QLabel(QStringLiteral("Período de:"), gbData);
    de->setGeometry(6, 6, 80, 20);
    dtpInicial = new QDateEdit(gbData);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpInicial->setGeometry(6, 26, 110, 24);
    auto *ate = new QLabel(QStringLiteral("Até:"), gbData);
    ate->setGeometry(140, 6, 40, 20);
    dtpFinal = new QDateEdit(gbData);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    dtpFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFinal->setGeometry(140, 26, 110, 24);
    gbData->hide();
    // Visibility depends on the filter box alone, whichever box was clicked.
    auto periodo = [this] { gbData->setVisible(chbClientesFiltrados->isChecked()); };
    // the filtered customers bring the period and the note that the report covers what the browse filtered
    connect(chbClientesFiltrados, &QCheckBox::clicked, this, [this, periodo] {
        btnInfo->setVisible(chbClientesFiltrados->isChecked());
        periodo();
    });
    connect(chkDetalhado, &QCheckBox::clicked, this, periodo);
    connect(chbProdDevolvidos, &QCheckBox::clicked, this, periodo);
    MontaRelatorioEntregaFutura(*frxReportPrincipal);
}

void TformRelEntregaFuturaCliente::FormShow()
{
    TformRelPadraoFast::FormShow();
    // The period starts as today plus 30 days: opened on 10 March, it runs to 9 April.
    dtpInicial->setDate(QDate::currentDate());
    dtpFinal->setDate(QDate::currentDate().addDays(30));
    // setChecked does not emit clicked, so the handlers connected in the constructor do not run
    // here; the period and the note are hidden explicitly below.
    chbClientesFiltrados->setChecked(false);
    chbClientesFiltrados->setEnabled(!FClientesFiltrados.empty());
    gbData->hide();
    btnInfo->hide();
}

void TformRelEntregaFuturaCliente::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    FEntregaFutura = std::make_unique<TEntregaFutura>(Conexao());
    TDadosConsultaEntregasFuturas d;
    d.Detail = chkDetalhado->isChecked();
    d.FiltraSaldoPositivo = chkSaldoPositivo->isChecked();
    // A ticked box with an empty list still counts as the single customer case. This one flag
    // drives grouping, use of the dates, the choice of query and the report heading, which keeps
    // them consistent.
    const bool filtrados = chbClientesFiltrados->isChecked() && !FClientesFiltrados.empty();
    d.AgruparCliente = filtrados;
    d.bUsaData = filtrados;
    d.dt_ini = dtpInicial->date();
    d.dt_fim = dtpFinal->date();
    d.bConsiderarProdDevolv = chbProdDevolvidos->isChecked();
    TDataSetsEntregasFuturas r;
    if (!filtrados) {
        d.ID_Clientes_IN = QString::number(FID_ClienteSelec);
        r = FEntregaFutura->ConsultaEntregasFuturas(d);
    } else {
        // The options in d must be complete by now, since both the SQL built for the customer list
        // and the query itself take them.
        const TConsultasClientes c = CompactaClientes(FClientesFiltrados, d);
        r = FEntregaFutura->ConsultaEntregasFuturas(c.sql, c.sqlDetail, d);
    }
    TOpcoesRelatorioEntregaFutura o;
    o.bAgruparCliente = filtrados;
    o.detalhado = chkDetalhado->isChecked();
    o.Filtro = filtrados ? FFiltros : QString();
    if (filtrados) {
        o.nome_cliente = QStringLiteral("CLIENTES FILTRADOS");
    } else if (FID_ClienteSelec > 0) {
        o.nome_cliente = TDocumentosImportaveis(Conexao()).NomeCliente(FID_ClienteSelec);
    }
    CarregaRelatorioEntregaFutura(*frxReportPrincipal, *FEntregaFutura, r.QueryEntregasFuturas, o);
}

QVariantList TformRelEntregaFuturaCliente::identificadoresVariant() const
{
    QVariantList r;
    for (int id : FClientesFiltrados)
        r << id;
    return r;
}

void TformRelEntregaFuturaCliente::setIdentificadoresVariant(const QVariantList &ids)
{
    // Replaces the previous list. Order and duplicates are kept, and a value that does not convert
    // becomes 0: 7, "12", "x" gives 7, 12, 0.
    FClientesFiltrados.clear();
    for (const QVariant &v : ids)
        FClientesFiltrados.push_back(v.toInt());
}

void TformRelEntregaFuturaCliente::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
}

void InstalaRelatorioEntregaFutura()
{
    shared::RegistraRelatorio<TformRelEntregaFuturaCliente>("TformRelEntregaFuturaCliente");
}

} // namespace tavil::backoffice::sale_imports
