/*
 * Ranks products, customers or suppliers over a period and hands the curve to the report layout.
 * Each form loads m_curva in CarregaConsultas, stops there if it has no rows, and passes it on in
 * ConfiguraRelatorio, so the load must come first. The stock and customer forms share a base that
 * adds the browse filter and the chbxDocGR choice; the supplier form stands apart and works from
 * the dates alone.
 */
#include "backoffice/reports/commercial/ui/rel_curva_abc_forms.h"

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice {

namespace {

// Always leaves by exception, so a caller's remaining lines do not run on an empty curve.
void semDados()
{
    shared::MostraMensagem(TextoSemDadosRelatorio(), shared::MessageKind::Information);
    throw platform::dataset::Abort();
}

// The end date is written before and after the start date, so it finishes on today even if a
// handler of the start date moved it. Counted on the local clock: on 31 March the period runs from
// 1 to 31 March.
void ultimos30Dias(shared::TformRelPadraoPeriodoFast &f)
{
    f.dtpFinal->setDate(QDate::currentDate());
    f.dtpInicial->setDate(QDate::currentDate().addDays(-30));
    f.dtpFinal->setDate(QDate::currentDate());
}

} // namespace

// Takes the rows at y 90 and 114 and leaves y 66 free for the derived form's own check box. The
// derived constructor also sets the object name and builds the report design.
TformRelCurvaABCBase::TformRelCurvaABCBase(QWidget *parent, platform::db::Connection *conexao,
                                           const QString &titulo)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setWindowTitle(titulo);
    AmpliaCaixaFiltros(*this, 420, 204);
    QWidget *g = GroupBoxPrincipal1;
    cbConsiderarFiltros = CaixaFiltro(g, "cbConsiderarFiltros", QStringLiteral("Considerar filtros"), 10, 90);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(10, 114, 300, 20);
    // Hidden until FormShow has asked whether these documents are in use.
    chbxDocGR->setVisible(false);
}

void TformRelCurvaABCBase::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    ultimos30Dias(*this);
    chbxDocGR->setVisible(shared::DocumentosGRAtivos());
}

TOpcoesCurvaABC TformRelCurvaABCBase::Opcoes() const
{
    TOpcoesCurvaABC o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.considerarFiltros = cbConsiderarFiltros->isChecked();
    // A filter text of blanks counts as no filter.
    o.filtrada = !sFiltroCurva.trimmed().isEmpty();
    o.ids = IdentificadoresDe(m_identificadores);
    // A hidden box must not count, even if ticked. isVisible() is also false while the window
    // itself is hidden, so the options have to be read with the form on screen.
    o.gerencial = chbxDocGR->isVisible() && chbxDocGR->isChecked();
    return o;
}

// Reads through m_curva.linhas, so call it only after a load has filled the curve.
void TformRelCurvaABCBase::ExigeLinhas()
{
    if (m_curva.linhas->rowCount() == 0)
        semDados();
}

TformRelCurvaABCEstoqueFast::TformRelCurvaABCEstoqueFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelCurvaABCBase(parent, conexao, QStringLiteral("Curva ABC do Estoque"))
{
    setObjectName(QStringLiteral("formRelCurvaABCEstoqueFast"));
    CBfinanc = CaixaFiltro(GroupBoxPrincipal1, "CBfinanc",
                           QStringLiteral("Considerar apenas naturezas que geram financeiro"), 10, 66);
    CBfinanc->resize(400, CBfinanc->height());
    // Called once the form's own box at y 66 exists, so that it is there along with the base's
    // two.
    DesceAbaixoDoPeriodo(*this);
    MontaRelCurvaABCEstoque(*frxReportPrincipal);
}

void TformRelCurvaABCEstoqueFast::CarregaConsultas()
{
    TformRelCurvaABCBase::CarregaConsultas();
    TOpcoesCurvaABC o = Opcoes();
    // The shared Opcoes() knows nothing of this box, so the stock form adds its choice before
    // loading.
    o.financeiro = CBfinanc->isChecked();
    {
        TAguardeRelatorio aguarde;
        m_curva = CarregaCurvaABCEstoque(Conexao(), o);
    }
    // Outside the block, so the wait object is gone before any message appears.
    ExigeLinhas();
}

void TformRelCurvaABCEstoqueFast::ConfiguraRelatorio()
{
    TformRelCurvaABCBase::ConfiguraRelatorio();
    ConfiguraRelCurvaABCEstoque(*frxReportPrincipal, m_curva);
}

TformRelCurvaABCClientesFast::TformRelCurvaABCClientesFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelCurvaABCBase(parent, conexao, QStringLiteral("Curva ABC dos Clientes"))
{
    setObjectName(QStringLiteral("formRelCurvaABCClientesFast"));
    cbTotal = CaixaFiltro(GroupBoxPrincipal1, "cbTotal", QStringLiteral("Exibir valor do lucro"), 10, 66);
    DesceAbaixoDoPeriodo(*this);
    MontaRelCurvaABCClientes(*frxReportPrincipal);
}

void TformRelCurvaABCClientesFast::CarregaConsultas()
{
    TformRelCurvaABCBase::CarregaConsultas();
    m_curva = CarregaCurvaABCClientes(Conexao(), Opcoes());
    ExigeLinhas();
}

void TformRelCurvaABCClientesFast::ConfiguraRelatorio()
{
    TformRelCurvaABCBase::ConfiguraRelatorio();
    // cbTotal goes to the layout only; the load does not receive it, whereas CBfinanc in the stock
    // form affects what is loaded.
    ConfiguraRelCurvaABCClientes(*frxReportPrincipal, m_curva, cbTotal->isChecked());
}

// Derives straight from the period form because it takes neither ids, filter text nor the
// chbxDocGR choice.
TformRelCurvaABCFornecedoresFast::TformRelCurvaABCFornecedoresFast(QWidget *parent,
                                                                   platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelCurvaABCFornecedoresFast"));
    setWindowTitle(QStringLiteral("Curva ABC dos Fornecedores"));
    AmpliaCaixaFiltros(*this, 420, 154);
    cbExibeTotal = CaixaFiltro(GroupBoxPrincipal1, "cbExibeTotal",
                               QStringLiteral("Exibir valor total da compra"), 10, 66);
    DesceAbaixoDoPeriodo(*this);
    MontaRelCurvaABCFornecedores(*frxReportPrincipal);
}

void TformRelCurvaABCFornecedoresFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    ultimos30Dias(*this);
}

void TformRelCurvaABCFornecedoresFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    m_curva = CarregaCurvaABCFornecedores(Conexao(), dtpInicial->date(), dtpFinal->date());
    // Same test as ExigeLinhas, repeated because this form does not have that base.
    if (m_curva.linhas->rowCount() == 0)
        semDados();
}

void TformRelCurvaABCFornecedoresFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelCurvaABCFornecedores(*frxReportPrincipal, m_curva, cbExibeTotal->isChecked());
}

} // namespace tavil::backoffice
