/*
 * Lets the user set up a commission report over two pages that share one rectangle, then loads the
 * data and fills the layout. The form keeps no copy of the choices: Opcoes() reads the controls
 * afresh whenever the formula label, the load or the layout needs them. FormShow has to come
 * first, because it fills the salesperson list and the m_gerenciais flag that CarregaConsultas
 * passes on; CarregaConsultas in turn fills m_dados for ConfiguraRelatorio.
 */
#include "backoffice/reports/commercial/ui/rel_comissoes_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "platform/ui/kv_num_edit.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice {

namespace {

// Fits widget classes whose constructor takes the text and then the parent; the combo box, the
// frame and the numeric edit do not, so they are built by hand below. The parent owns the returned
// widget.
template <typename T>
T *cria(QWidget *pai, const char *nome, const QString &texto, int x, int y, int w, int h = 20)
{
    auto *c = new T(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(x, y, w, h);
    return c;
}

} // namespace

// The signal handlers are connected last, so the initial setChecked calls here do not run them.
// FormShow calls the two radio handlers itself to bring the dependent controls into step.
TformRelComissoesFast::TformRelComissoesFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelComissoesFast"));
    setWindowTitle(QStringLiteral("Relatório de Comissões"));
    Recurso = shared::trec42_Rel_Vendas_Comissoes;
    AmpliaCaixaFiltros(*this, 440, 330);
    MontaRelatorioComissoes(*frxReportPrincipal);
    QWidget *g = GroupBoxPrincipal1;

    // page 2: salesperson and what the commission base takes
    cria<QLabel>(g, "lblVendedor", QStringLiteral("Vendedor:"), 10, 118, 200, 16);
    cbxVendedor = new QComboBox(g);
    cbxVendedor->setObjectName(QStringLiteral("cbxVendedor"));
    cbxVendedor->setGeometry(10, 136, 420, 24);
    grpBaseCalculo =
        cria<QGroupBox>(g, "grpBaseCalculo", QStringLiteral("Considerar para a Base de Cálculo da Comissão"),
                        10, 166, 420, 134);
    cbConsidFrete =
        cria<QCheckBox>(grpBaseCalculo, "cbConsidFrete", QStringLiteral("Frete (todos)"), 10, 20, 190);
    cbConsidFreteEmitente = cria<QCheckBox>(grpBaseCalculo, "cbConsidFreteEmitente",
                                            QStringLiteral("Frete (por conta do Emitente)"), 200, 20, 215);
    cbConsidSeguro = cria<QCheckBox>(grpBaseCalculo, "cbConsidSeguro", QStringLiteral("Seguro"), 10, 42, 190);
    cbConsidDespesas =
        cria<QCheckBox>(grpBaseCalculo, "cbConsidDespesas", QStringLiteral("Despesas"), 200, 42, 190);
    cbConsidImpostos =
        cria<QCheckBox>(grpBaseCalculo, "cbConsidImpostos", QStringLiteral("Impostos "), 10, 64, 190);
    // cbConsidFreteEmitente stays unticked because it excludes cbConsidFrete. On the first show
    // these ticks are also the starting values that FormShow hands to LeOpcoesBase.
    for (QCheckBox *c : {cbConsidFrete, cbConsidSeguro, cbConsidDespesas, cbConsidImpostos})
        c->setChecked(true);
    lblFormula = cria<QLabel>(grpBaseCalculo, "lblFormula", QString(), 10, 86, 400, 44);
    lblFormula->setWordWrap(true);
    // The lowest control of page 2: it ends at y 328 (302 + 26), just inside the 330 passed to
    // AmpliaCaixaFiltros, so a control added below it needs a larger box.
    lblInfo = cria<QLabel>(g, "lblInfo",
                           QStringLiteral("* Considera somente vendas cuja Base de Comissão da Natureza de "
                                          "Operação for maior que zero"),
                           10, 302, 420, 26);
    lblInfo->setWordWrap(true);
    lblInfo->setVisible(false);

    // page 1: base and accounts, in the period box's place (the box hidden while it is shown)
    pnlPrincipal = new QFrame(this);
    pnlPrincipal->setObjectName(QStringLiteral("pnlPrincipal"));
    pnlPrincipal->setAutoFillBackground(true);
    // The geometry is copied once, so this must follow the enlarging of the box; a later change to
    // GroupBoxPrincipal1 would not reach the panel.
    pnlPrincipal->setGeometry(g->geometry());
    rdgrpApartir =
        cria<QGroupBox>(pnlPrincipal, "rdgrpApartir", QStringLiteral("A partir das:"), 6, 6, 420, 50);
    rdgrpApartirComissoes =
        cria<QRadioButton>(rdgrpApartir, "rdgrpApartirComissoes", QStringLiteral("Comissões"), 10, 22, 190);
    rdgrpApartirVendas =
        cria<QRadioButton>(rdgrpApartir, "rdgrpApartirVendas", QStringLiteral("Vendas"), 210, 22, 190);
    rdgrpApartirComissoes->setChecked(true);
    // Qt makes radio buttons exclusive among the children of one parent. The accounts therefore
    // need their own box: sharing a parent with rdgrpApartir's buttons, choosing Vendas would
    // clear the account choice.
    auto *contas = cria<QGroupBox>(pnlPrincipal, "grpContas", QString(), 6, 62, 420, 96);
    rbRecebidos = cria<QRadioButton>(contas, "rbRecebidos", QStringLiteral("Contas Recebidas"), 10, 8, 400);
    rbNaoRecebidas =
        cria<QRadioButton>(contas, "rbNaoRecebidas", QStringLiteral("Contas Não Recebidas"), 10, 30, 400);
    rbTodas = cria<QRadioButton>(contas, "rbTodas", QStringLiteral("Todas as contas (por data de emissão)"),
                                 10, 52, 400);
    rbTodas->setChecked(true);
    CheckBoxVlrReceb = cria<QCheckBox>(pnlPrincipal, "CheckBoxVlrReceb",
                                       QStringLiteral("Considerar Juros e Acréscimo"), 16, 164, 400);
    CheckBoxVlrReceb->setChecked(true);
    chbxItemPorItem = cria<QCheckBox>(pnlPrincipal, "chbxItemPorItem",
                                      QStringLiteral("Discriminado item por item"), 16, 186, 400);
    lblComissao = cria<QLabel>(pnlPrincipal, "lblComissao", QStringLiteral("% de comissão (opcional):"), 16,
                               214, 200, 16);
    KvnedtComissaoPercentual = new platform::ui::TKvNumEdit(pnlPrincipal);
    KvnedtComissaoPercentual->setObjectName(QStringLiteral("KvnedtComissaoPercentual"));
    KvnedtComissaoPercentual->setLength(11);
    KvnedtComissaoPercentual->setDecimals(2);
    KvnedtComissaoPercentual->setGeometry(220, 210, 110, 24);
    // Agrees with Comissões being the initial base; from then on rdgrpApartirClick switches both
    // controls.
    lblComissao->setEnabled(false);
    KvnedtComissaoPercentual->setEnabled(false);
    chbxDocGR = cria<QCheckBox>(pnlPrincipal, "chbxDocGR", QStringLiteral("Totalizar documentos cancelados"),
                                16, 242, 400);
    chbxDocGR->setVisible(false);

    btnVisualizar->setText(QStringLiteral("Próximo"));
    btnAnterior = new QPushButton(QStringLiteral("Anterior"), this);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    // 111 is the button's width of 105 plus a gap of 6. With btnVisualizar at x 400, btnAnterior
    // covers 289 to 394 and the combo box, shrunk below, ends at 283.
    btnAnterior->setGeometry(btnVisualizar->x() - 111, btnVisualizar->y(), 105, btnVisualizar->height());
    btnAnterior->setAutoDefault(false);
    btnAnterior->setEnabled(false);
    cbTipoVisualizacao->resize(btnAnterior->x() - cbTipoVisualizacao->x() - 6, cbTipoVisualizacao->height());

    // Drops the connections from the button to this form before adding its own. Otherwise a
    // handler connected earlier would run as well, and a click on "Próximo" could start the
    // report.
    disconnect(btnVisualizar, &QPushButton::clicked, this, nullptr);
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { btnAnteriorClick(); });
    // toggled also fires for changes made in code, which rdgrpApartirClick relies on when it ticks
    // rbTodas. A switch fires it for the button going off and the one going on, so the handlers
    // run twice; they only read the current state, so the repeat changes nothing.
    for (QRadioButton *r : {rdgrpApartirComissoes, rdgrpApartirVendas})
        connect(r, &QRadioButton::toggled, this, [this] { rdgrpApartirClick(); });
    for (QRadioButton *r : {rbRecebidos, rbNaoRecebidas, rbTodas})
        connect(r, &QRadioButton::toggled, this, [this] { rbRecebidosClick(); });
    // clicked, unlike toggled, is not emitted by setChecked, so restoring the ticks in FormShow or
    // clearing the other freight box does not call the handler again.
    for (QCheckBox *c :
         {cbConsidFrete, cbConsidFreteEmitente, cbConsidSeguro, cbConsidDespesas, cbConsidImpostos})
        connect(c, &QCheckBox::clicked, this, [this, c] { cbConsidFreteClick(c); });
}

// Puts the form in its opening state: saved base ticks, page 1 in front, the current month and a
// fresh salesperson list.
void TformRelComissoesFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    m_gerenciais = shared::DocumentosGRAtivos();
    chbxDocGR->setVisible(m_gerenciais);
    // Starts from the ticks on screen and lets the stored text overwrite them. Only the five base
    // flags are copied back; the choices of page 1 are not restored.
    TOpcoesComissao o = Opcoes();
    LeOpcoesBase(shared::LeParametro(Conexao(), QLatin1String(ChaveOpcoesComissao)), o);
    cbConsidFrete->setChecked(o.frete);
    cbConsidFreteEmitente->setChecked(o.freteEmitente);
    cbConsidSeguro->setChecked(o.seguro);
    cbConsidDespesas->setChecked(o.despesas);
    cbConsidImpostos->setChecked(o.impostos);
    // Must come after the ticks are restored: setChecked emits no clicked, so this call is what
    // rebuilds lblFormula from the restored values.
    rdgrpApartirClick();
    rbRecebidosClick();
    pnlPrincipal->setVisible(true);
    GroupBoxPrincipal1->setVisible(false);
    pnlPrincipal->raise();
    const QDate hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    {
        // Keeps handlers of the start date from running while the end date still belongs to the
        // old period. The end date is set unblocked. A server date of 15 February 2024 gives 1 to
        // 29 February.
        const QSignalBlocker bloqueio(dtpInicial);
        dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    }
    dtpFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    m_vendedores = VendedoresComissao(Conexao());
    cbxVendedor->clear();
    cbxVendedor->addItem(QStringLiteral("Todos os Vendedores"));
    // The id travels inside the item text: the name is cut or padded to 80 characters and the id
    // follows in six digits, so id 42 ends the text as "000042". CarregaConsultas reads it back
    // from there, so both must change together.
    for (const TVendedorComissao &v : m_vendedores)
        cbxVendedor->addItem(v.nome.trimmed().left(80).leftJustified(80, QLatin1Char(' ')) +
                             QStringLiteral("%1").arg(v.id, 6, 10, QLatin1Char('0')));
    cbxVendedor->setCurrentIndex(0);
}

TOpcoesComissao TformRelComissoesFast::Opcoes() const
{
    TOpcoesComissao o;
    o.base = rdgrpApartirVendas->isChecked() ? BaseComissao::Vendas : BaseComissao::Comissoes;
    // Todas is what remains when neither of the other two buttons is ticked.
    o.contas = rbRecebidos->isChecked()      ? ContasComissao::Recebidas
               : rbNaoRecebidas->isChecked() ? ContasComissao::NaoRecebidas
                                             : ContasComissao::Todas;
    o.jurosAcrescimo = CheckBoxVlrReceb->isChecked();
    o.itemPorItem = chbxItemPorItem->isChecked();
    o.frete = cbConsidFrete->isChecked();
    o.freteEmitente = cbConsidFreteEmitente->isChecked();
    o.seguro = cbConsidSeguro->isChecked();
    o.despesas = cbConsidDespesas->isChecked();
    o.impostos = cbConsidImpostos->isChecked();
    o.percentual = platform::Currency::fromDouble(KvnedtComissaoPercentual->NumericValue());
    o.totalizarCancelados = chbxDocGR->isChecked();
    return o;
}

// The percentage applies to the Vendas base only, and that base works with all accounts, so the
// two narrower account choices are closed. Going back to Comissões reopens them but leaves rbTodas
// ticked.
void TformRelComissoesFast::rdgrpApartirClick()
{
    const bool vendas = rdgrpApartirVendas->isChecked();
    lblComissao->setEnabled(vendas);
    KvnedtComissaoPercentual->setEnabled(vendas);
    rbRecebidos->setEnabled(!vendas);
    rbNaoRecebidas->setEnabled(!vendas);
    // When this changes the choice, toggled runs rbRecebidosClick, which frees chbxItemPorItem and
    // clears CheckBoxVlrReceb.
    if (vendas)
        rbTodas->setChecked(true);
    lblInfo->setVisible(vendas);
    lblFormula->setText(MontaFormula(Opcoes()));
}

// Itemising needs all accounts, and interest needs received ones. A box that is closed is also
// unticked, so Opcoes() does not report a choice the user can no longer change; when it opens
// again it stays unticked.
void TformRelComissoesFast::rbRecebidosClick()
{
    chbxItemPorItem->setEnabled(rbTodas->isChecked());
    if (!chbxItemPorItem->isEnabled())
        chbxItemPorItem->setChecked(false);
    CheckBoxVlrReceb->setEnabled(rbRecebidos->isChecked());
    if (!CheckBoxVlrReceb->isEnabled())
        CheckBoxVlrReceb->setChecked(false);
}

// Only ticking a freight box clears the other. Unticking leaves the other alone, so the base may
// take no freight at all.
void TformRelComissoesFast::cbConsidFreteClick(QCheckBox *caixa)
{
    // the two freight choices exclude each other
    if (caixa == cbConsidFrete && cbConsidFrete->isChecked())
        cbConsidFreteEmitente->setChecked(false);
    else if (caixa == cbConsidFreteEmitente && cbConsidFreteEmitente->isChecked())
        cbConsidFrete->setChecked(false);
    lblFormula->setText(MontaFormula(Opcoes()));
}

// The panel's visibility is the only record of the current page. On page 1 the click just turns
// the page; on page 2 it goes on to the base class, which runs the report.
void TformRelComissoesFast::btnVisualizarClick()
{
    if (pnlPrincipal->isVisible()) {
        btnVisualizar->setText(QStringLiteral("Visualizar"));
        btnAnterior->setEnabled(true);
        pnlPrincipal->setVisible(false);
        GroupBoxPrincipal1->setVisible(true);
        return;
    }
    TformRelPadraoPeriodoFast::btnVisualizarClick();
}

// Only visibility and the buttons change, so what was entered on page 2 is still there on the next
// "Próximo".
void TformRelComissoesFast::btnAnteriorClick()
{
    pnlPrincipal->setVisible(true);
    GroupBoxPrincipal1->setVisible(false);
    btnVisualizar->setText(QStringLiteral("Próximo"));
    btnAnterior->setEnabled(false);
}

// Loads m_dados for the chosen salespeople and leaves by exception when there is nothing to show.
void TformRelComissoesFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    QList<TVendedorComissao> vendedores = m_vendedores;
    if (cbxVendedor->currentIndex() > 0) {
        const int id = cbxVendedor->currentText().right(6).toInt();
        vendedores.clear();
        for (const TVendedorComissao &v : m_vendedores)
            if (v.id == id)
                vendedores << v;
    }
    {
        // an error reaches the global handler; only a real empty result is "no data"
        TAguardeRelatorio aguarde;
        m_dados = CarregaComissoes(Conexao(), Opcoes(), dtpInicial->date(), dtpFinal->date(), vendedores,
                                   m_gerenciais);
    }
    // The wait object's block has ended by now, so it is gone before the message box opens.
    if (m_dados.vazio()) {
        shared::MostraMensagem(
            QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."),
            shared::MessageKind::Information);
        throw platform::dataset::Abort();
    }
}

// Needs the m_dados of the preceding load, and reads the options again from the controls.
void TformRelComissoesFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelatorioComissoes(*frxReportPrincipal, Opcoes(), m_dados, m_gerenciais);
    // The base ticks are stored here, once a load has found data, and not when the window closes.
    // FormShow reads them back under the same key.
    shared::GravaParametro(Conexao(), QLatin1String(ChaveOpcoesComissao), TextoOpcoesBase(Opcoes()),
                           QStringLiteral("Opções da base de cálculo do relatório de comissões"));
}

} // namespace tavil::backoffice
