/*
 * Collects the options of a yearly results statement, keeps dependent controls consistent and
 * turns the choices into printed lines. Opcoes and AplicaOpcoes translate between the controls and
 * one options structure, which the validation, the queries, the report, the account dialog and the
 * options file all use. Showing the form applies the stored options; a preview validates, loads
 * `Linhas` and then configures the report from them. `m_executou` links that run to the saving of
 * the options: cleared at validation, set once the report is configured, read by the preview
 * button's slot.
 */
#include "backoffice/reports/accounts/ui/rel_resultados_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "backoffice/reports/accounts/results_options.h"
#include "backoffice/reports/accounts/results_sections.h"
#include "backoffice/reports/accounts/ui/selecionar_contas_dialog.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// Trimmed, so a setting of blanks counts as no article for both the button's state and its click.
QString EnderecoAjudaResultados()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"),
                                            QStringLiteral("ARTIGO_RELATORIO_RESULTADOS"))
        .trimmed();
}

QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto, int x, int y, bool negrito = false)
{
    QCheckBox *c = CaixaFiltro(pai, nome, texto, x, y);
    if (negrito) {
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
        c->resize(c->sizeHint().width(), c->height()); // the bold text wider
    }
    return c;
}

QDateEdit *campoData(QWidget *pai, const char *nome, int x, int y)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setGeometry(x, y, 100, 22);
    return d;
}

} // namespace

// `sArquivoIni` gets its default here but is first read in FormShow, so a caller can replace it in
// between. The controls are created before the signals are connected, because the slots use
// several of them at once.
TformRelResultados::TformRelResultados(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), sArquivoIni(ArquivoOpcoesResultados())
{
    setObjectName(QStringLiteral("formRelResultados"));
    setWindowTitle(QStringLiteral("Relatório de Resultados"));
    AmpliaCaixaFiltros(*this, 420, 520);
    QWidget *g = GroupBoxPrincipal1;
    auto *rotulo = new QLabel(QStringLiteral("Resultados a serem gerados:"), g);
    rotulo->setGeometry(10, 112, 300, 18);
    chbxPlanoContas = caixa(g, "chbxPlanoContas", QStringLiteral("Plano de contas"), 10, 132, true);
    sbSelecionarContas = new QToolButton(g);
    sbSelecionarContas->setObjectName(QStringLiteral("sbSelecionarContas"));
    sbSelecionarContas->setText(QStringLiteral("..."));
    sbSelecionarContas->setToolTip(QStringLiteral("Selecione as contas que deseja gerar no plano de contas"));
    sbSelecionarContas->setGeometry(170, 130, 26, 22);
    chbxAtivo = caixa(g, "chbxAtivo", QStringLiteral("Ativo"), 30, 154);
    chbxPassivo = caixa(g, "chbxPassivo", QStringLiteral("Passivo"), 120, 154);
    chbxReceita = caixa(g, "chbxReceita", QStringLiteral("Receita"), 210, 154);
    chbxDespesa = caixa(g, "chbxDespesa", QStringLiteral("Despesa"), 300, 154);
    // The four boxes start 90 pixels apart (30, 120, 210, 300); a width of 88 keeps each one from
    // covering its neighbour.
    for (QCheckBox *c : {chbxAtivo, chbxPassivo, chbxReceita, chbxDespesa})
        c->resize(88, c->height());
    chbxPagamento = caixa(g, "chbxPagamento", QStringLiteral("Considerar pagto/receb"), 30, 176);
    chbxMovDiario = caixa(g, "chbxMovDiario", QString::fromUtf8("Considerar Mov. diário"), 220, 176);
    chbxMovDiario->resize(190, chbxMovDiario->height());
    chbxMovDiario->setToolTip(QString::fromUtf8(
        "Considerar os lançamentos feitos manualmente no movimento diário (Receitas e Despesas)"));
    chbxVendas = caixa(g, "chbxVendas", QStringLiteral("Vendas"), 10, 202, true);
    chbxAgruparVendas = caixa(g, "chbxAgruparVendas", QStringLiteral("Agrupar com as receitas"), 120, 202);
    chbTotGrupo = caixa(g, "chbTotGrupo", QStringLiteral("Totalizar por Grupo de Produtos"), 30, 224);
    chbTotGrupo->resize(300, chbTotGrupo->height());
    Operacoes = std::make_unique<ListaNaturezas>(g);
    Operacoes->chbOperacoes->setObjectName(QStringLiteral("clbOperacoes"));
    Operacoes->chbOperacoes->setGeometry(30, 246, 380, 90);
    Operacoes->chbxMarcarDesmarcar->setGeometry(30, 338, 300, 20);
    chbxSaldoContas = caixa(g, "chbxSaldoContas", QStringLiteral("Saldo contas"), 10, 364, true);
    chbxEstoques = caixa(g, "chbxEstoques", QStringLiteral("Estoques"), 220, 364, true);
    chbxContasReceber = caixa(g, "chbxContasReceber", QStringLiteral("Contas a receber"), 10, 388, true);
    dtpDataVencRecIni = campoData(g, "dtpDataVencRecIni", 200, 388);
    dtpDataVencRecFim = campoData(g, "dtpDataVencRecFim", 310, 388);
    chbxCtaPagar = caixa(g, "chbxCtaPagar", QStringLiteral("Contas a Pagar"), 10, 414, true);
    dtpDataVencPagIni = campoData(g, "dtpDataVencPagIni", 200, 414);
    dtpDataVencPagFim = campoData(g, "dtpDataVencPagFim", 310, 414);
    chbxResumido = caixa(g, "chbxResumido", QString::fromUtf8("Gerar relatório resumido"), 10, 440, true);
    chbxSemCabecalho = caixa(g, "chbxSemCabecalho", QString::fromUtf8("Gerar sem cabeçalho"), 10, 464, true);
    chbxSemCabecalho->setToolTip(QStringLiteral("Ideal marcar essa opção se for exportar para Excel/Calc"));
    // the payment mode opens with "Receita" or "Despesa"; the daily book's bookings count only in it
    chbxPagamento->setEnabled(false);
    chbxMovDiario->setEnabled(false);
    // The due dates start disabled and open when their section is ticked, through PropoeVencidas.
    for (QDateEdit *d : {dtpDataVencRecIni, dtpDataVencRecFim, dtpDataVencPagIni, dtpDataVencPagFim}) {
        d->setToolTip(QStringLiteral("Contas vencidas de / Até"));
        d->setEnabled(false);
    }
    for (QCheckBox *c : {chbxAtivo, chbxPassivo, chbxReceita, chbxDespesa})
        c->setEnabled(false);
    sbSelecionarContas->setEnabled(false);
    chbTotGrupo->setEnabled(false);
    Operacoes->chbOperacoes->setEnabled(false);
    Operacoes->chbxMarcarDesmarcar->setEnabled(false);
    // These slots hang on `toggled`, not `clicked`, so they also run when AplicaOpcoes or another
    // slot changes a box from code. The enabled states then follow the stored options without
    // separate handling.
    connect(chbxPlanoContas, &QCheckBox::toggled, this, [this] { chbxPlanoContasClick(); });
    connect(chbxPagamento, &QCheckBox::toggled, this, [this] { chbxPagamentoClick(); });
    connect(chbxReceita, &QCheckBox::toggled, this, [this] { chbxReceitaDespesaClick(chbxReceita); });
    connect(chbxDespesa, &QCheckBox::toggled, this, [this] { chbxReceitaDespesaClick(chbxDespesa); });
    connect(chbxVendas, &QCheckBox::toggled, this, [this] { chbxVendasClick(); });
    // "Agrupar com as receitas" and "Gerar relatório resumido" exclude each other
    connect(chbxAgruparVendas, &QCheckBox::toggled, this,
            [this] { ExcluiOutra(chbxAgruparVendas, chbxResumido); });
    connect(chbxResumido, &QCheckBox::toggled, this, [this] { ExcluiOutra(chbxResumido, chbxAgruparVendas); });
    connect(chbxContasReceber, &QCheckBox::toggled, this,
            [this] { PropoeVencidas(chbxContasReceber, dtpDataVencRecIni, dtpDataVencRecFim); });
    connect(chbxCtaPagar, &QCheckBox::toggled, this,
            [this] { PropoeVencidas(chbxCtaPagar, dtpDataVencPagIni, dtpDataVencPagFim); });
    connect(sbSelecionarContas, &QToolButton::clicked, this, [this] { sbSelecionarContasClick(); });
    // the final date follows the initial one to the end of its year (after the base's proposal)
    connect(dtpInicial, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { dtpFinal->setDate(QDate(d.year(), 12, 31)); });
    // Routes the final date's events through eventFilter, which compares the years when the field
    // loses focus.
    dtpFinal->installEventFilter(this);
    // the options are remembered after a run that got to its output
    connect(btnVisualizar, &QPushButton::clicked, this, [this] {
        // Qt calls slots in connection order, and this one counts on the preview having run before
        // it. A run stopped before the end of ConfiguraRelatorio leaves the flag false, so its
        // options aren't written. The flag is then reset, so one run saves once.
        if (m_executou && !GravarIniOpcoesMarcadas(sArquivoIni, Opcoes()))
            shared::MostraMensagem(
                QStringLiteral("Não foi possível gravar as opções em %1.").arg(sArquivoIni),
                shared::MessageKind::Warning);
        m_executou = false;
    });
    MontaRelResultados(*frxReportPrincipal);
}

// Defined where ListaNaturezas is complete, as the unique_ptr member requires.
TformRelResultados::~TformRelResultados() = default;

// The loop enables "Ativo" and "Passivo" along with the rest, and the closing call to
// chbxPagamentoClick disables them again if the payment mode is on. The order matters: with the
// call first, the loop would reopen them. Unticking the section disables its boxes but keeps their
// ticks.
void TformRelResultados::chbxPlanoContasClick()
{
    const bool plano = chbxPlanoContas->isChecked();
    for (QWidget *w : QList<QWidget *>{chbxAtivo, chbxPassivo, chbxReceita, chbxDespesa, sbSelecionarContas})
        w->setEnabled(plano);
    chbxPagamentoClick();
}

void TformRelResultados::chbxPagamentoClick()
{
    const bool pagamento = chbxPagamento->isChecked();
    if (pagamento) {
        for (QCheckBox *c : {chbxAtivo, chbxPassivo}) {
            c->setChecked(false);
            c->setEnabled(false);
        }
    } else if (chbxPlanoContas->isChecked()) {
        chbxAtivo->setEnabled(true);
        chbxPassivo->setEnabled(true);
    }
    chbxMovDiario->setEnabled(pagamento);
    chbxMovDiario->setChecked(pagamento);
}

// Unticking `outra` fires its own `toggled`, which calls this method with the roles swapped. That
// nested call finds its box unticked and merely enables `clicada`, so the recursion ends there;
// the last line then disables `outra`.
void TformRelResultados::ExcluiOutra(QCheckBox *clicada, QCheckBox *outra)
{
    if (clicada->isChecked())
        outra->setChecked(false);
    outra->setEnabled(!clicada->isChecked());
}

// With a period of 01/01/2024 to 31/12/2024 the proposal is 01/01/2022 to 31/12/2024. An initial
// date of 29/02/2024 gives 28/02/2022, since addYears falls back to the last valid day. The dates
// are rewritten at each toggle, on unticking too, so a range typed by hand lasts only until the
// section is toggled.
void TformRelResultados::PropoeVencidas(QCheckBox *secao, QDateEdit *de, QDateEdit *ate)
{
    de->setDate(dtpInicial->date().addYears(-2));
    ate->setDate(dtpFinal->date());
    de->setEnabled(secao->isChecked());
    ate->setEnabled(secao->isChecked());
}

// One ticked box is enough to open the payment mode, and it closes only when both are clear.
// Unticking chbxPagamento there fires chbxPagamentoClick, which reopens "Ativo" and "Passivo" and
// clears the daily book.
void TformRelResultados::chbxReceitaDespesaClick(QCheckBox *clicada)
{
    if (chbxPlanoContas->isChecked() && clicada->isChecked())
        chbxPagamento->setEnabled(true);
    if (!chbxReceita->isChecked() && !chbxDespesa->isChecked()) {
        chbxPagamento->setChecked(false);
        chbxPagamento->setEnabled(false);
    }
}

// Only the enabled state changes. The ticks stay, so Opcoes still reports the grouping and the
// natures with the section off; CarregaConsultas looks at `vendas` before it uses them.
void TformRelResultados::chbxVendasClick()
{
    const bool vendas = chbxVendas->isChecked();
    for (QWidget *w : QList<QWidget *>{chbTotGrupo, Operacoes->chbOperacoes, Operacoes->chbxMarcarDesmarcar})
        w->setEnabled(vendas);
}

void TformRelResultados::sbSelecionarContasClick()
{
    // The dialog works from a snapshot of the options as they stand now, and exec holds this
    // method until it closes. Its result code isn't used.
    TFormSelecionarContas dialogo(Conexao(), Opcoes(), this);
    dialogo.exec();
}

// Warns and returns the focus when the two years differ, for instance 2023 and 2024, but changes
// neither date. The event still goes on to the base's filter, whose answer is returned.
bool TformRelResultados::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == dtpFinal && evento->type() == QEvent::FocusOut &&
        dtpInicial->date().year() != dtpFinal->date().year()) {
        shared::MostraMensagem(
            QStringLiteral("Para a geração deste relatório, o ano inicial e final deve ser o mesmo."),
            shared::MessageKind::Information);
        dtpFinal->setFocus();
    }
    return TformRelPadraoPeriodoFast::eventFilter(objeto, evento);
}

// Reads the controls as they are, including ticks on disabled boxes, so users of the structure
// must test the section's own flag first. The daily book is the exception: it is reported only
// together with the payment mode.
TOpcoesResultados TformRelResultados::Opcoes() const
{
    TOpcoesResultados o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.planoContas = chbxPlanoContas->isChecked();
    o.ativo = chbxAtivo->isChecked();
    o.passivo = chbxPassivo->isChecked();
    o.receita = chbxReceita->isChecked();
    o.despesa = chbxDespesa->isChecked();
    o.pagamento = chbxPagamento->isChecked();
    o.movDiario = o.pagamento && chbxMovDiario->isChecked();
    o.vendas = chbxVendas->isChecked();
    o.agrupar = chbxAgruparVendas->isChecked();
    o.totGrupo = chbTotGrupo->isChecked();
    for (const TNaturezaVenda &n : Operacoes->Marcadas())
        o.naturezas << n.id;
    o.saldoContas = chbxSaldoContas->isChecked();
    o.receber = chbxContasReceber->isChecked();
    o.pagar = chbxCtaPagar->isChecked();
    o.estoques = chbxEstoques->isChecked();
    o.resumido = chbxResumido->isChecked();
    o.semCabecalho = chbxSemCabecalho->isChecked();
    o.vencRecIni = dtpDataVencRecIni->date();
    o.vencRecFim = dtpDataVencRecFim->date();
    o.vencPagIni = dtpDataVencPagIni->date();
    o.vencPagFim = dtpDataVencPagFim->date();
    return o;
}

// The order of the assignments matters, because most of them fire slots that change other
// controls: parents come before the boxes they open, and values that slots overwrite come last.
void TformRelResultados::AplicaOpcoes(const TOpcoesResultados &o)
{
    {
        // With the signal blocked, the slot that moves the final date to 31 December doesn't run;
        // the stored final date is set just below.
        const QSignalBlocker bloqueio(dtpInicial);
        dtpInicial->setDate(o.inicial);
    }
    dtpFinal->setDate(o.final);
    chbxPlanoContas->setChecked(o.planoContas);
    chbxAtivo->setChecked(o.ativo);
    chbxPassivo->setChecked(o.passivo);
    chbxReceita->setChecked(o.receita);
    chbxDespesa->setChecked(o.despesa);
    // Ticked only if the lines above opened it, which takes "Plano de contas" with "Receita" or
    // "Despesa". Ticking it clears "Ativo" and "Passivo" again, and the daily book follows it
    // through chbxPagamentoClick.
    chbxPagamento->setChecked(o.pagamento && chbxPagamento->isEnabled());
    chbxVendas->setChecked(o.vendas);
    chbxAgruparVendas->setChecked(o.agrupar);
    chbTotGrupo->setChecked(o.totGrupo);
    chbxSaldoContas->setChecked(o.saldoContas);
    chbxContasReceber->setChecked(o.receber);
    chbxCtaPagar->setChecked(o.pagar);
    chbxEstoques->setChecked(o.estoques);
    chbxResumido->setChecked(o.resumido);
    chbxSemCabecalho->setChecked(o.semCabecalho);
    // Row i of the widget must be entry i of Todas, so the list has to be filled before this runs.
    // A nature whose id isn't among the options is unticked.
    const QList<TNaturezaVenda> &todas = Operacoes->Todas();
    for (int i = 0; i < todas.size(); ++i)
        Operacoes->chbOperacoes->item(i)->setCheckState(o.naturezas.contains(todas[i].id) ? Qt::Checked
                                                                                          : Qt::Unchecked);
    // Must follow the ticking of the two sections, as each toggle makes PropoeVencidas overwrite
    // these dates. An invalid date in the options leaves what the field already shows.
    if (o.vencRecIni.isValid())
        dtpDataVencRecIni->setDate(o.vencRecIni);
    if (o.vencRecFim.isValid())
        dtpDataVencRecFim->setDate(o.vencRecFim);
    if (o.vencPagIni.isValid())
        dtpDataVencPagIni->setDate(o.vencPagIni);
    if (o.vencPagFim.isValid())
        dtpDataVencPagFim->setDate(o.vencPagFim);
}

void TformRelResultados::btnInfoClick()
{
    const QString artigo = EnderecoAjudaResultados();
    if (!artigo.isEmpty())
        shared::AbreURL(artigo, true);
}

void TformRelResultados::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // the help article is an installation setting; without one the button says it is not there yet
    btnInfo->setVisible(true);
    btnInfo->setEnabled(!EnderecoAjudaResultados().isEmpty());
    btnInfo->setToolTip(btnInfo->isEnabled() ? QStringLiteral("Ajuda sobre o relatório de resultados")
                                             : QStringLiteral("Ainda não disponível nesta versão"));
    // The defaults cover one whole year of the server's clock: a year of 2024 gives 01/01/2024 to
    // 31/12/2024.
    const int ano = AnoServidor(Conexao());
    TOpcoesResultados padrao;
    padrao.inicial = QDate(ano, 1, 1);
    padrao.final = QDate(ano, 12, 31);
    const QList<TNaturezaVenda> naturezas = NaturezasVenda(
        Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("4")});
    // Comes before AplicaOpcoes, which sets ticks only on natures already in the list.
    Operacoes->Preenche(naturezas);
    QList<int> ids;
    for (const TNaturezaVenda &n : naturezas)
        ids << n.id;
    // `padrao` and the ids of the natures just listed go to the reader as the defaults for the
    // stored options.
    AplicaOpcoes(LerIniOpcoesMarcadas(sArquivoIni, padrao, ids));
}

void TformRelResultados::Validacoes()
{
    // Cleared before the checks, so a run that stops at any later step can't pass for a finished
    // one and get its options saved.
    m_executou = false;
    if (!AlgumaSecaoResultados(Opcoes())) {
        shared::MostraMensagem(QString::fromUtf8("Nenhuma opção foi selecionada para gerar o relatório."),
                               shared::MessageKind::Information);
        // The exception leaves the method at once, so the base's validation runs only when at
        // least one section is chosen.
        throw platform::dataset::Abort();
    }
    TformRelPadraoPeriodoFast::Validacoes();
}

void TformRelResultados::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // One snapshot serves the whole load, so the queries and the line building work from the same
    // options.
    const TOpcoesResultados o = Opcoes();
    // An unticked section gets an empty value rather than being skipped, which also clears what an
    // earlier preview left in the member.
    cdsVendas = o.vendas ? CarregaVendasResultados(Conexao(), o.inicial, o.final, o.naturezas, o.totGrupo)
                         : TVendasResultados{};
    cdsPlanoContas =
        o.planoContas ? CarregaPlanoContasResultados(Conexao(), o) : std::vector<TLinhaResultado>{};
    // The assignment replaces the lines of the previous run; the monthly sections are then added
    // to the same vector, so these two calls can't be swapped.
    Linhas = LinhasResultados(o, cdsVendas, cdsPlanoContas);
    AcrescentaSecoesMensaisResultados(Linhas, o, CarregaSecoesMensaisResultados(Conexao(), o));
}

void TformRelResultados::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelResultados(*frxReportPrincipal, Opcoes(), Linhas);
    // Last on purpose: an exception from either call above leaves the flag false.
    m_executou = true;
}

} // namespace tavil::backoffice
