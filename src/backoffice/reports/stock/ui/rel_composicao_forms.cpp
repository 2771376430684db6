/*
 * Two composition report forms that turn their controls into an options struct, load rows with it
 * and hand both to the report. CarregaConsultas fills the member data and ConfiguraRelatorio
 * passes it on, so the load has to come first. Opcoes reads the controls anew at both steps, and
 * they must not change in between. The handlers hang on the clicked signal, which Qt does not emit
 * for setChecked, so code that ticks a button must call the handler itself.
 */
#include "backoffice/reports/stock/ui/rel_composicao_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

namespace {

QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto, int x, int y)
{
    auto *b = new QRadioButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setGeometry(x, y, 180, 20);
    return b;
}

// The range is set before the value because QSpinBox clamps to its range, which ends at 99 by
// default.
QSpinBox *numero(QWidget *pai, const char *nome, int x, int y)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QLatin1String(nome));
    s->setRange(1, 9999999);
    s->setValue(1);
    s->setGeometry(x, y, 100, 24);
    return s;
}

} // namespace

TformRelComposicaoFast::TformRelComposicaoFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelComposicaoFast"));
    setWindowTitle(QStringLiteral("Relatório de Composições"));
    QWidget *g = GroupBoxPrincipal1;
    // These two share the parent g and have no QButtonGroup; Qt's automatic exclusion among
    // sibling radio buttons keeps just one of them ticked.
    RadioButtonTodas = opcao(g, "RadioButtonTodas", QStringLiteral("Todas"), 10, 24);
    RadioButtonIntervalo = opcao(g, "RadioButtonIntervalo", QStringLiteral("Intervalo"), 10, 46);
    RadioButtonTodas->setChecked(true);
    // No member keeps the two labels. RadioButtonClick finds them by object name, so LabelDe and
    // LabelAte must match the names used there, or findChild returns null and setVisible is called
    // on it.
    auto *rotuloDe = new QLabel(QStringLiteral("Número:"), g);
    rotuloDe->setObjectName(QStringLiteral("LabelDe"));
    rotuloDe->setGeometry(30, 74, 60, 20);
    SpinEditDe = numero(g, "SpinEditDe", 90, 72);
    auto *rotuloAte = new QLabel(QStringLiteral("Até:"), g);
    rotuloAte->setObjectName(QStringLiteral("LabelAte"));
    rotuloAte->setGeometry(200, 74, 40, 20);
    SpinEditAte = numero(g, "SpinEditAte", 240, 72);
    ChkItemPorItem = CaixaFiltro(g, "ChkItemPorItem", QStringLiteral("Item por item"), 10, 104);
    for (QRadioButton *b : {RadioButtonTodas, RadioButtonIntervalo})
        connect(b, &QRadioButton::clicked, this, [this] { RadioButtonClick(); });
    RadioButtonClick();
    MontaRelComposicoes(*frxReportPrincipal);
}

void TformRelComposicaoFast::RadioButtonClick()
{
    const bool intervalo = RadioButtonIntervalo->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(SpinEditDe), static_cast<QWidget *>(SpinEditAte),
                       GroupBoxPrincipal1->findChild<QWidget *>(QStringLiteral("LabelDe")),
                       GroupBoxPrincipal1->findChild<QWidget *>(QStringLiteral("LabelAte"))})
        w->setVisible(intervalo);
    if (intervalo)
        SpinEditDe->setFocus();
}

// The braces fill the struct by position: interval flag, first number, last number, item flag. The
// numbers go along even while their fields are hidden, with the flag false.
TOpcoesComposicoes TformRelComposicaoFast::Opcoes() const
{
    return {RadioButtonIntervalo->isChecked(), SpinEditDe->value(), SpinEditAte->value(),
            ChkItemPorItem->isChecked()};
}

void TformRelComposicaoFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaComposicoes(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelComposicaoFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelComposicoes(*frxReportPrincipal, Opcoes(), m_linhas);
}

TformRelOrdensComposicaoFast::TformRelOrdensComposicaoFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelOrdensComposicaoFast"));
    setWindowTitle(QStringLiteral("Relatório de Ordens de Composição"));
    AmpliaCaixaFiltros(*this, GroupBoxPrincipal1->width(), 300);
    QWidget *g = GroupBoxPrincipal1;
    RadioButtonProcessadas = opcao(g, "RadioButtonProcessadas", QStringLiteral("Processadas"), 10, 126);
    RadioButtonNaoProcessadas =
        opcao(g, "RadioButtonNaoProcessadas", QStringLiteral("Não Processadas"), 10, 148);
    RadioButtonProcessadas->setChecked(true);
    auto *processo = new QButtonGroup(this);
    processo->addButton(RadioButtonProcessadas);
    processo->addButton(RadioButtonNaoProcessadas);
    ChkItemPorItem = CaixaFiltro(g, "ChkItemPorItem", QStringLiteral("Item por item"), 10, 174);
    chbxExibir = CaixaFiltro(g, "chbxExibir", QStringLiteral("Exibir Valores"), 10, 198);
    rgValores = new QGroupBox(g);
    rgValores->setObjectName(QStringLiteral("rgValores"));
    rgValores->setGeometry(30, 222, 220, 66);
    rbCusto = opcao(rgValores, "rbCusto", QStringLiteral("Custo de compra"), 8, 14);
    rbVenda = opcao(rgValores, "rbVenda", QStringLiteral("Preço de venda"), 8, 38);
    m_valores = new QButtonGroup(this);
    // The ids are explicit because ValorEscolhido returns them as the option value. Left out,
    // QButtonGroup would assign negative ids from -2 down, which chbxExibirClick would take for no
    // choice.
    m_valores->addButton(rbCusto, 0);
    m_valores->addButton(rbVenda, 1);
    rgValores->setEnabled(false);
    connect(chbxExibir, &QCheckBox::clicked, this, [this] { chbxExibirClick(); });
    MontaRelOrdensComposicao(*frxReportPrincipal);
}

// The dates are set after the base FormShow so that they replace whatever it put there. Thirty
// days back plus today covers 31 days: shown on the 31st, the period starts on the 1st.
void TformRelOrdensComposicaoFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    dtpFinal->setDate(QDate::currentDate());
}

int TformRelOrdensComposicaoFast::ValorEscolhido() const
{
    return m_valores->checkedId();
}

// Flips the choice instead of deriving it from the tick, so it must run once per change of the
// box. The first tick finds checkedId at -1 and picks rbCusto (0); unticking finds 0 or 1 and
// clears both, which gives -1 again.
void TformRelOrdensComposicaoFast::chbxExibirClick()
{
    // the group is enabled exactly while the box is ticked; no choice becomes the cost, any choice none
    rgValores->setEnabled(chbxExibir->isChecked());
    if (m_valores->checkedId() < 0) {
        rbCusto->setChecked(true);
    } else {
        // An exclusive QButtonGroup refuses to uncheck its checked button, so exclusion is lifted
        // while both are cleared and then restored for the next choice.
        m_valores->setExclusive(false);
        rbCusto->setChecked(false);
        rbVenda->setChecked(false);
        m_valores->setExclusive(true);
    }
}

TOpcoesOrdensComposicao TformRelOrdensComposicaoFast::Opcoes() const
{
    return {dtpInicial->date(), dtpFinal->date(), RadioButtonProcessadas->isChecked(),
            ChkItemPorItem->isChecked(), ValorEscolhido()};
}

void TformRelOrdensComposicaoFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_dados = CarregaOrdensComposicao(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_dados.vazio());
}

void TformRelOrdensComposicaoFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelOrdensComposicao(*frxReportPrincipal, Opcoes(), m_dados, OpcoesRelatorio.mascaraQuant,
                                 OpcoesRelatorio.mascaraPreco);
}

} // namespace tavil::backoffice
