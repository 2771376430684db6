/*
 * Reports what a carrier delivers, either invoice by invoice or as a cargo list for a period. The
 * opener sets the public properties before the form is shown, since FormShow uses the carrier id
 * to fetch the carrier and put its name in the title. CarregaConsultas then fills m_dados and
 * ConfiguraRelatorio combines it with that carrier, so the order is show, load, configure.
 */
#include "backoffice/reports/commercial/ui/rel_entregas_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// Marked noreturn because it ends in a throw: code after a call to it can count on having data.
[[noreturn]] void semDados()
{
    shared::MostraMensagem(TextoSemDadosRelatorio(), shared::MessageKind::Information);
    throw platform::dataset::Abort();
}

} // namespace

// The two radio buttons share the box as parent, which makes them exclusive. They are connected
// after rbDaNF is ticked, so the first run of rbPorPeriodoClick comes from FormShow.
TformRelEntregasFast::TformRelEntregasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelEntregasFast"));
    setWindowTitle(QStringLiteral("Relatório de Entregas"));
    AmpliaCaixaFiltros(*this, 420, 180);
    QWidget *g = GroupBoxPrincipal1;
    rbDaNF = new QRadioButton(QStringLiteral("Da NF:"), g);
    rbDaNF->setObjectName(QStringLiteral("rbDaNF"));
    rbDaNF->setGeometry(10, 66, 190, 20);
    rbPorPeriodo = new QRadioButton(QStringLiteral("Por Período"), g);
    rbPorPeriodo->setObjectName(QStringLiteral("rbPorPeriodo"));
    rbPorPeriodo->setGeometry(210, 66, 190, 20);
    rbDaNF->setChecked(true);
    cbConsidDataSaida =
        CaixaFiltro(g, "cbConsidDataSaida", QStringLiteral("Considerar Data de Saída"), 10, 92);
    cbSintetico = CaixaFiltro(g, "cbSintetico", QStringLiteral("Sintético"), 10, 116);
    DesceAbaixoDoPeriodo(*this);
    for (QRadioButton *r : {rbDaNF, rbPorPeriodo})
        connect(r, &QRadioButton::toggled, this, [this] { rbPorPeriodoClick(); });
    MontaRelEntregas(*frxReportPrincipal);
}

void TformRelEntregasFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    m_transportadora = LeTransportadora(Conexao(), iTransportador);
    setWindowTitle(QStringLiteral("Relatório de Entregas - ") + m_transportadora.nome);
    // Called directly because no toggle has happened yet when the form opens on rbDaNF; without it
    // the period controls would start out enabled.
    rbPorPeriodoClick();
    // Completes the caption with the invoice number, such as "Da NF: 1234" for sNFNumero "1234".
    rbDaNF->setText(QStringLiteral("Da NF:") + QLatin1Char(' ') + sNFNumero);
}

// The dates and both check boxes belong to the period mode. Leaving it also unticks the boxes, so
// Opcoes() does not carry them into a single-invoice report; the dates are only disabled and keep
// their values.
void TformRelEntregasFast::rbPorPeriodoClick()
{
    const bool periodo = rbPorPeriodo->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{dtpInicial, dtpFinal, cbConsidDataSaida, cbSintetico})
        w->setEnabled(periodo);
    if (!periodo) {
        cbConsidDataSaida->setChecked(false);
        cbSintetico->setChecked(false);
    }
}

// Invoice id and dates are both filled in either mode; porPeriodo tells which mode was chosen.
TOpcoesEntregas TformRelEntregasFast::Opcoes() const
{
    TOpcoesEntregas o;
    o.transportador = iTransportador;
    o.idNFVenda = iIDNFVenda;
    o.porPeriodo = rbPorPeriodo->isChecked();
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.dataSaida = cbConsidDataSaida->isChecked();
    o.sintetico = cbSintetico->isChecked();
    return o;
}

void TformRelEntregasFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // One set of options serves both the load and the empty test, because vazio() judges the data
    // by the options it was loaded with.
    const TOpcoesEntregas o = Opcoes();
    {
        TAguardeRelatorio aguarde;
        m_dados = CarregaEntregas(Conexao(), o);
    }
    if (m_dados.vazio(o))
        semDados();
}

void TformRelEntregasFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // m_transportadora still holds the carrier read in FormShow; changing iTransportador
    // afterwards would not update it.
    ConfiguraRelEntregas(*frxReportPrincipal, Opcoes(), m_transportadora, m_dados);
}

TformRelRomaneioCargasFast::TformRelRomaneioCargasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelRomaneioCargasFast"));
    setWindowTitle(QStringLiteral("Romaneio de Cargas"));
    MontaRelRomaneio(*frxReportPrincipal);
}

void TformRelRomaneioCargasFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // Read once per show, so iTransportador must be set before the form opens.
    m_transportadora = LeTransportadora(Conexao(), iTransportador);
    setWindowTitle(QStringLiteral("Romaneio de Cargas - ") + m_transportadora.nome);
}

void TformRelRomaneioCargasFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_dados = CarregaRomaneio(Conexao(), iTransportador, dtpInicial->date(), dtpFinal->date());
    }
    // Tested after the block, so the wait object is gone before the message opens.
    if (m_dados.romaneio->rowCount() == 0)
        semDados();
}

void TformRelRomaneioCargasFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelRomaneio(*frxReportPrincipal, m_transportadora, m_dados);
}

} // namespace tavil::backoffice
