/*
 * Turns the controls of a two-page price list form into a TOpcoesListaPrecos and prints the list
 * it selects. Validacoes takes the checked snapshot m_opcoes, CarregaConsultas stores those values
 * and fills m_lista from them, and ConfiguraRelatorio builds the report from both, so the three
 * have to run in that order. The tab in front decides whether the sort, grouping and status
 * controls of tsPrazos or of tsEstoque count. FormShow refills the days and surcharges from the
 * stored parameters.
 */
#include "backoffice/reports/stock/ui/rel_lista_precos_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice {

namespace {

// The Qt parent `pai` owns the new widget and deletes it, so callers keep plain pointers. The
// object name is set here too, which lets findChild reach the control.
template <typename W> W *novo(QWidget *pai, const QString &nome, int x, int y, int w, int h = 22)
{
    auto *c = new W(pai);
    c->setObjectName(nome);
    c->setGeometry(x, y, w, h);
    return c;
}

QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto, int x, int y)
{
    auto *b = novo<QRadioButton>(pai, QLatin1String(nome), x, y, 160, 20);
    b->setText(texto);
    return b;
}

// The order of the items is a contract with statusDe, which reads the index and not the text. A
// new entry or another order has to be made in both places.
QComboBox *status(QWidget *pai, const char *nome, int y)
{
    auto *c = novo<QComboBox>(pai, QLatin1String(nome), 8, y, 120, 24);
    c->addItems({QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")});
    return c;
}

TStatusListaPrecos statusDe(const QComboBox *c)
{
    return c->currentIndex() == 1   ? TStatusListaPrecos::Ativos
           : c->currentIndex() == 2 ? TStatusListaPrecos::Inativos
                                    : TStatusListaPrecos::Todos;
}

} // namespace

TformRelListadeprecosfast::TformRelListadeprecosfast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelListadeprecosfast"));
    setWindowTitle(QStringLiteral("Lista de preços"));
    AmpliaCaixaFiltros(*this, 440, 320);
    PageControl = novo<QTabWidget>(GroupBoxPrincipal1, QStringLiteral("PageControl"), 6, 20, 428, 292);
    // The pages start without a parent; addTab below hands them to the tab widget, which then owns
    // them together with their controls.
    tsPrazos = new QWidget;
    tsPrazos->setObjectName(QStringLiteral("tsPrazos"));
    tsEstoque = new QWidget;
    tsEstoque->setObjectName(QStringLiteral("tsEstoque"));
    PageControl->addTab(tsPrazos, QStringLiteral("Lista Prazos/Juros"));
    PageControl->addTab(tsEstoque, QStringLiteral("Lista Preços Estoque"));
    auto *linha = new QLabel(QStringLiteral("Informe os dias e as porcentagens para acréscimo:"), tsPrazos);
    linha->setGeometry(8, 6, 400, 20);
    (new QLabel(QStringLiteral("Dias:"), tsPrazos))->setGeometry(8, 30, 80, 20);
    (new QLabel(QStringLiteral("% acréscimo:"), tsPrazos))->setGeometry(8, 56, 80, 20);
    // Accepts zero to four digits, so an empty day is allowed, "1234" fits and a fifth digit or a
    // sign cannot be typed. The surcharge edits get no validator; their text is checked and
    // normalised in Validacoes.
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this);
    for (int i = 0; i < 3; ++i) {
        // The columns are 80 apart and the edits 70 wide, so they start at x 96, 176 and 256 with
        // a gap of 10. The object names count from 1 while the arrays count from 0: eDia[0] is
        // "eDia1".
        eDia[std::size_t(i)] =
            novo<QLineEdit>(tsPrazos, QStringLiteral("eDia%1").arg(i + 1), 96 + i * 80, 28, 70);
        eDia[std::size_t(i)]->setValidator(digitos);
        eAcresc[std::size_t(i)] =
            novo<QLineEdit>(tsPrazos, QStringLiteral("eAcresc%1").arg(i + 1), 96 + i * 80, 54, 70);
    }
    cbExibir = CaixaFiltro(tsPrazos, "cbExibir", QStringLiteral("Exibir totais"), 8, 86);
    cbExibir->setChecked(true);
    (new QLabel(QStringLiteral("Ordenar por:"), tsPrazos))->setGeometry(8, 112, 100, 20);
    rdbOrdenarIdentificador =
        opcao(tsPrazos, "rdbOrdenarIdentificador", QStringLiteral("Identificador"), 16, 132);
    rdbOrdenarDescricao = opcao(tsPrazos, "rdbOrdenarDescricao", QStringLiteral("Descrição"), 16, 152);
    rdbOrdenarIdentificador->setChecked(true);
    auto *ordem = new QButtonGroup(this);
    ordem->addButton(rdbOrdenarIdentificador);
    ordem->addButton(rdbOrdenarDescricao);
    chkImprimeFoto = CaixaFiltro(tsPrazos, "chkImprimeFoto", QStringLiteral("Foto do produto"), 8, 178);
    ckFotoMaior =
        CaixaFiltro(tsPrazos, "ckFotoMaior", QStringLiteral("Foto em dimenções original"), 200, 178);
    // toggled fires only when the state changes, so the starting state, hidden beside an unticked
    // photo box, has to be set by hand.
    ckFotoMaior->hide();
    connect(chkImprimeFoto, &QCheckBox::toggled, this, [this] { chkImprimeFotoClick(); });
    chbxAgrupaGrupoPrazo =
        CaixaFiltro(tsPrazos, "chbxAgrupaGrupoPrazo", QStringLiteral("Agrupar por Grupo de Produto"), 8, 202);
    chbxAgrupaGrupoPrazo->resize(300, chbxAgrupaGrupoPrazo->height());
    cbStatusPrazo = status(tsPrazos, "cbStatusPrazo", 226);
    (new QLabel(QStringLiteral("Ordenar por:"), tsEstoque))->setGeometry(8, 8, 100, 20);
    rdbOrdenarEstIdentificador =
        opcao(tsEstoque, "RadioGroupOrdenarEstIdentificador", QStringLiteral("Identificador"), 16, 28);
    rdbOrdenarEstDescricao =
        opcao(tsEstoque, "RadioGroupOrdenarEstDescricao", QStringLiteral("Descrição"), 16, 48);
    rdbOrdenarEstIdentificador->setChecked(true);
    // A group of its own keeps this page's sort choice independent of the one on tsPrazos; both
    // pages have an option ticked from the start.
    auto *ordemEst = new QButtonGroup(this);
    ordemEst->addButton(rdbOrdenarEstIdentificador);
    ordemEst->addButton(rdbOrdenarEstDescricao);
    chbxAgrupaGrupo =
        CaixaFiltro(tsEstoque, "chbxAgrupaGrupo", QStringLiteral("Agrupar por Grupo de Produto"), 8, 78);
    cbStatusPreco = status(tsEstoque, "cbStatusPreco", 104);
}

// The stored values are put in after the base FormShow has run, so they are what the user finds in
// the six edits.
void TformRelListadeprecosfast::FormShow()
{
    TformRelPadraoFast::FormShow();
    const TOpcoesListaPrecos guardadas = LeParametrosLista(Conexao());
    for (std::size_t i = 0; i < 3; ++i) {
        eDia[i]->setText(guardadas.dias[i]);
        eAcresc[i]->setText(guardadas.acrescimos[i]);
    }
}

void TformRelListadeprecosfast::chkImprimeFotoClick()
{
    ckFotoMaior->setVisible(chkImprimeFoto->isChecked());
}

// Reads the controls as they stand, without checking them. Days and surcharges are taken whichever
// page is in front, while grouping, order and status come from the current page alone.
TOpcoesListaPrecos TformRelListadeprecosfast::Opcoes() const
{
    TOpcoesListaPrecos o;
    o.prazos = PageControl->currentWidget() == tsPrazos;
    for (std::size_t i = 0; i < 3; ++i) {
        o.dias[i] = eDia[i]->text();
        o.acrescimos[i] = eAcresc[i]->text();
    }
    o.agrupar = o.prazos ? chbxAgrupaGrupoPrazo->isChecked() : chbxAgrupaGrupo->isChecked();
    o.porDescricao = o.prazos ? rdbOrdenarDescricao->isChecked() : rdbOrdenarEstDescricao->isChecked();
    o.status = statusDe(o.prazos ? cbStatusPrazo : cbStatusPreco);
    o.ids = IdentificadoresDe(m_identificadores);
    // Photos belong to the page tsPrazos. With tsEstoque in front and chkImprimeFoto still ticked,
    // fotos is false and so is fotoMaior.
    o.fotos = o.prazos && chkImprimeFoto->isChecked();
    // Hiding ckFotoMaior does not untick it, so its state counts only together with fotos.
    o.fotoMaior = o.fotos && ckFotoMaior->isChecked();
    return o;
}

// An error is a non-empty text. NormalizaAcrescimos changes m_opcoes in place and runs only when
// ValidaListaPrecos found nothing; either message is shown and then Abort is thrown, which leaves
// the edits as the user typed them.
void TformRelListadeprecosfast::Validacoes()
{
    TformRelPadraoFast::Validacoes();
    m_opcoes = Opcoes();
    QString erro = ValidaListaPrecos(m_opcoes);
    if (erro.isEmpty())
        erro = NormalizaAcrescimos(m_opcoes);
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, shared::MessageKind::Information);
        throw platform::dataset::Abort();
    }
    // The normalised surcharges go back into the edits, so the screen shows the same values the
    // report will use.
    for (std::size_t i = 0; i < 3; ++i)
        eAcresc[i]->setText(m_opcoes.acrescimos[i]);
}

// Works from m_opcoes and not from the controls, so Validacoes must have filled it first. The
// parameters are written before the query and the row check, so they are already stored when the
// list turns out to be empty.
void TformRelListadeprecosfast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    GravaParametrosLista(Conexao(), m_opcoes);
    {
        // The inner block ends the life of aguarde before AbortaSeVazio runs, so the wait
        // indicator is not held during the empty check.
        TAguardeRelatorio aguarde;
        m_lista = CarregaListaPrecos(Conexao(), m_opcoes);
    }
    AbortaSeVazio(m_lista.linhas->rowCount() == 0);
}

// The layout depends on the page, so a new report replaces the previous one on every run. Pointers
// into the old report are dangling after the assignment.
void TformRelListadeprecosfast::ConfiguraRelatorio()
{
    // a report of the page chosen, on the base design
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*frxReportPrincipal);
    MontaRelListaPrecos(*frxReportPrincipal, m_opcoes.prazos);
    // The base step ran once already in CarregaConsultas, but against the report that has just
    // been replaced; it is repeated here so that it meets the new one before the base
    // ConfiguraRelatorio.
    TformRelPadraoFast::CarregaConsultas();
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelListaPrecos(*frxReportPrincipal, m_opcoes, m_lista, OpcoesRelatorio.mascaraQuant,
                            OpcoesRelatorio.mascaraPreco);
}

} // namespace tavil::backoffice
