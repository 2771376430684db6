/*
 * Builds the optical agenda dialog and two report forms, and registers all three by name. The
 * agenda loads one month of rows into a grid and keeps the same rows in m_linhas, so the selected
 * grid row leads to the prescription whose details fill the right-hand panel. Both reports take
 * period, seller, situation and doctor from a common base, query with them, copy the rows into an
 * in-memory table and hand that to bands laid out in the constructor. The column names of the
 * table and the field names in the bands must therefore stay in step. An empty result shows a
 * message and aborts the run before the report's data is replaced.
 */
#include "backoffice/registrations/optical/ui/optical_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
namespace rep = platform::report;

namespace {

// The parent given here owns the label, so callers keep plain pointers and never delete them. The
// object name lets the widget be found with findChild.
QLabel *rotulo(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Report amounts go into the tables as finished text, so sums have to be taken from the Currency
// values before this conversion.
QString dinheiro(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// Left edge, width and height are fixed, so callers choose just the vertical position. At 24 high,
// tops of 118, 148 and 178 leave 6 pixels between the combos.
QComboBox *comboFiltro(QWidget *pai, const char *nome, int topo)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setGeometry(10, topo, 258, 24);
    return c;
}

// Refills from scratch, with the "all" entry at index 0. Qt makes the first item added to an empty
// combo the current one, so each refill also drops the user's earlier choice and returns to "all".
void enche(QComboBox *combo, const QString &todos, const std::vector<TItemFiltro> &itens)
{
    combo->clear();
    combo->addItem(todos);
    for (const TItemFiltro &i : itens)
        combo->addItem(TextoItemFiltro(i.nome, i.chave));
}

// Index 0 is the "all" entry and -1 means nothing is selected; both give 0. For other entries the
// key is read back out of the displayed text, so the text made by TextoItemFiltro must stay in a
// form ChaveItemFiltro can parse.
int chave(const QComboBox *combo)
{
    return combo->currentIndex() <= 0 ? 0 : ChaveItemFiltro(combo->currentText());
}

} // namespace

// --- agenda ---

TfrmAgendaOtica::TfrmAgendaOtica(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmAgendaOtica"));
    setWindowTitle(QStringLiteral("Agenda receitas ótica"));
    auto *principal = new QHBoxLayout(this);
    auto *esquerda = new QVBoxLayout;
    auto *mes = new QHBoxLayout;
    imgAnterior = new QPushButton(QStringLiteral("<"), this);
    imgAnterior->setObjectName(QStringLiteral("imgAnterior"));
    imgProximo = new QPushButton(QStringLiteral(">"), this);
    imgProximo->setObjectName(QStringLiteral("imgProximo"));
    lblMes = rotulo(this, "lblMes");
    lblMes->setAlignment(Qt::AlignCenter);
    lblHoje = rotulo(this, "lblHoje");
    // The label is written as a link because QLabel emits linkActivated just for anchors. The "#"
    // target is a placeholder: external links are not opened by default, so the signal is the sole
    // effect.
    lblHoje->setText(QStringLiteral("<a href=\"#\">Hoje</a>"));
    mes->addWidget(imgAnterior);
    mes->addWidget(lblMes, 1);
    mes->addWidget(imgProximo);
    mes->addWidget(lblHoje);
    esquerda->addLayout(mes);
    // Five columns are created but two are seen: day and text. The date, situation and
    // prescription id go into the hidden ones.
    strgAgenda = new QTableWidget(0, 5, this);
    strgAgenda->setObjectName(QStringLiteral("strgAgenda"));
    strgAgenda->horizontalHeader()->hide();
    strgAgenda->verticalHeader()->hide();
    strgAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strgAgenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    strgAgenda->setColumnWidth(0, 72); // the day and its weekday, "02 (Sáb)"
    strgAgenda->setColumnWidth(1, 350);
    for (int c = 2; c < 5; ++c)
        strgAgenda->setColumnHidden(c, true);
    strgAgenda->setMinimumWidth(430);
    esquerda->addWidget(strgAgenda);
    principal->addLayout(esquerda);

    auto *direita = new QVBoxLayout;
    pnlCabecalho = new QWidget(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    // Without this the panel would not paint its own background, and the colour that
    // MostraReceitaSelecionada puts in the palette would not show.
    pnlCabecalho->setAutoFillBackground(true);
    pnlDetalhes = new QWidget(this);
    pnlDetalhes->setObjectName(QStringLiteral("pnlDetalhes"));
    auto *grade = new QGridLayout(pnlDetalhes);
    int linha = 0;
    // Adds one caption and value row. linha is captured by reference and advanced after the value
    // label is placed, so the order of the calls below is the order on screen; l is a reference to
    // the member pointer, which is set here.
    auto campo = [&](const QString &titulo, QLabel *&l, const char *nome) {
        l = rotulo(pnlDetalhes, nome);
        grade->addWidget(new QLabel(titulo, pnlDetalhes), linha, 0);
        grade->addWidget(l, linha++, 1);
    };
    campo(QStringLiteral("Receita:"), lblNumero, "lblNumero");
    campo(QStringLiteral("Data:"), lblData, "lblData");
    campo(QStringLiteral("Cliente:"), lblCliente, "lblCliente");
    campo(QStringLiteral("Vendedor:"), lblVendedor, "lblVendedor");
    campo(QStringLiteral("Médico:"), lblMedico, "lblMedico");
    campo(QStringLiteral("Reagendamento:"), lblReagendamento, "lblReagendamento");
    campo(QStringLiteral("Vencimento:"), lblVencimento, "lblVencimento");
    campo(QStringLiteral("Situação:"), lblSituacao, "lblSituacao");
    campo(QStringLiteral("Lente"), lblLente, "lblLente");
    campo(QStringLiteral("Lente"), lblLente2, "lblLente2");
    campo(QStringLiteral("Armação"), lblArmacao, "lblArmacao");
    campo(QStringLiteral(" Valor total"), lblTotal, "lblTotal");
    grade->addWidget(new QLabel(QStringLiteral("Observações"), pnlDetalhes), linha++, 0);
    mmObservacoes = new QPlainTextEdit(pnlDetalhes);
    mmObservacoes->setObjectName(QStringLiteral("mmObservacoes"));
    mmObservacoes->setReadOnly(true);
    // The memo takes the row after its caption and spans both columns.
    grade->addWidget(mmObservacoes, linha, 0, 1, 2);
    pnlNenhum = new QLabel(QStringLiteral("Nada agendado para este dia."), this);
    pnlNenhum->setObjectName(QStringLiteral("pnlNenhum"));
    // The member is declared as QWidget, so the cast is needed to reach setAlignment. It is valid
    // because the object created just above is a QLabel.
    static_cast<QLabel *>(pnlNenhum)->setAlignment(Qt::AlignCenter);
    direita->addWidget(pnlCabecalho);
    direita->addWidget(pnlDetalhes, 1);
    // Shares the space with pnlDetalhes: MostraReceitaSelecionada shows one and hides the other.
    direita->addWidget(pnlNenhum, 1);
    principal->addLayout(direita, 1);
    connect(imgAnterior, &QPushButton::clicked, this, &TfrmAgendaOtica::imgAnteriorClick);
    connect(imgProximo, &QPushButton::clicked, this, &TfrmAgendaOtica::imgProximoClick);
    connect(lblHoje, &QLabel::linkActivated, this, &TfrmAgendaOtica::lblHojeClick);
    // cellClicked comes from the mouse alone. Selecting a row with setCurrentCell does not emit
    // it, which is why pMontaAgenda refreshes the details itself.
    connect(strgAgenda, &QTableWidget::cellClicked, this, [this] { MostraReceitaSelecionada(); });
    resize(860, 560);
}

// Loads the current month on the first show. Qt sends this event again each time the dialog
// reappears, and m_mostrado keeps those later events from throwing away the month the user had
// moved to.
void TfrmAgendaOtica::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    const QDate hoje = QDate::currentDate();
    sUltimo = QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy"));
    // The day is padded to two digits and the month is not: 7 March gives "07" and "3".
    // pMontaAgenda turns month and year back into numbers, so padding makes no difference there.
    pMontaAgenda(QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0')), QString::number(hoje.month()),
                 QString::number(hoje.year()));
}

// Empties the grid only. m_linhas keeps its old rows until pMontaAgenda assigns the new ones, so
// the two differ for that short time.
void TfrmAgendaOtica::limpaAgenda()
{
    strgAgenda->setRowCount(0);
}

// Reloads the grid for a month and then picks a row. The strings are stored because move() starts
// from sMes and sAno; the day given does not choose the row, which comes from the current date or
// falls to the first row.
void TfrmAgendaOtica::pMontaAgenda(const QString &sDia_a, const QString &sMes_a, const QString &sAno_a)
{
    // Removing the old rows first also drops the current cell, so if no row is chosen below,
    // currentRow() is -1 and the "nothing scheduled" label appears.
    limpaAgenda();
    sDia = sDia_a;
    sMes = sMes_a;
    sAno = sAno_a;
    const int mes = sMes.toInt();
    const int ano = sAno.toInt();
    lblMes->setText(TituloMes(mes, ano));
    // Grid row i is filled from m_linhas[i], and MostraReceitaSelecionada relies on this match.
    // Sorting or filtering the grid alone would show the details of another prescription.
    m_linhas = MontaAgenda(m_conexao, mes, ano);
    strgAgenda->setRowCount(int(m_linhas.size()));
    const QDate hoje = QDate::currentDate();
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TLinhaAgenda &l = m_linhas[size_t(i)];
        // The order here is the column order: day, text, then the three hidden values.
        const QStringList valores{l.dia, l.texto, l.data.toString(QStringLiteral("dd/MM/yyyy")),
                                  QString::number(l.situacao), QString::number(l.idReceita)};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(valores[c]);
            // Today's row is bold in each column, while the light red background goes to the text
            // column alone. If several rows carry today's date, all of them are marked.
            if (l.data == hoje) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                if (c == 1)
                    item->setBackground(QColor(0xFF, 0x95, 0x95));
            }
            // The day column is red for dates DiaNaoUtil reports as non-working and black for the
            // rest; the text column keeps its default colour.
            if (c == 0)
                item->setForeground(DiaNaoUtil(l.data) ? Qt::red : Qt::black);
            // The table takes ownership of the item and deletes it when the row is removed or the
            // item is replaced.
            strgAgenda->setItem(i, c, item);
        }
    }
    // bBrowse asks for a jump to today and is used up by the first load of the current month.
    // Coming back to that month later with the arrows therefore selects the first row, unless the
    // "Hoje" link has set the flag again.
    if (bBrowse && mes == hoje.month() && ano == hoje.year()) {
        const int linha = LinhaDoDia(m_linhas, hoje.day());
        // A negative result means there is no row for today. Nothing is selected then, rather than
        // falling back to the first row.
        if (linha >= 0)
            strgAgenda->setCurrentCell(linha, 1);
        bBrowse = false;
    } else if (!m_linhas.empty()) {
        strgAgenda->setCurrentCell(0, 1);
    }
    // Has to run after the selection is settled, since it reads the current row. It also runs for
    // an empty month, to switch the panels over.
    MostraReceitaSelecionada();
}

// Shows the prescription of the current row, or the "nothing scheduled" label. The details are
// read from the database at each call, so they can be newer than the row in the grid.
void TfrmAgendaOtica::MostraReceitaSelecionada()
{
    const int linha = strgAgenda->currentRow();
    // The range tests come first so that m_linhas is indexed only with a valid row. A row with
    // empty text is a day without a prescription and counts as empty too.
    const bool vazio = linha < 0 || linha >= int(m_linhas.size()) || m_linhas[size_t(linha)].texto.isEmpty();
    pnlNenhum->setVisible(vazio);
    pnlDetalhes->setVisible(!vazio);
    pnlCabecalho->setVisible(!vazio);
    // Leaves before the query. The labels keep the previous prescription's values, but their panel
    // is hidden by now.
    if (vazio)
        return;
    const TLinhaAgenda &l = m_linhas[size_t(linha)];
    const TDetalheReceita d = DetalheReceita(m_conexao, l.idReceita);
    lblNumero->setText(d.numero);
    lblData->setText(d.data.toString(QStringLiteral("dd/MM/yyyy")));
    lblCliente->setText(d.cliente);
    lblVendedor->setText(d.vendedor);
    lblMedico->setText(d.medico);
    lblReagendamento->setText(d.reagendamento.toString(QStringLiteral("dd/MM/yyyy")));
    lblVencimento->setText(d.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    lblSituacao->setText(d.situacao);
    lblLente->setText(d.lente);
    lblLente2->setText(d.lente2);
    lblArmacao->setText(d.armacao);
    lblTotal->setText(platform::FormatFloat(QStringLiteral("0.00"), d.total));
    mmObservacoes->setPlainText(d.observacoes);
    QPalette p = pnlCabecalho->palette();
    // Grey marks a row flagged as a rescheduling and green the others. The flag comes from the
    // agenda row, not from the details just read.
    p.setColor(QPalette::Window, l.reagendamento ? QColor(0xC4, 0xC4, 0xC4) : QColor(0xA5, 0xD0, 0xAE));
    pnlCabecalho->setPalette(p);
}

// Steps the displayed month by passo, -1 or 1 from the arrow buttons. It needs sMes and sAno to be
// filled, which the first show does; MoveMes updates month and year together.
void TfrmAgendaOtica::move(int passo)
{
    int mes = sMes.toInt(), ano = sAno.toInt();
    MoveMes(mes, ano, passo);
    pMontaAgenda(QStringLiteral("01"), QString::number(mes), QString::number(ano));
}

void TfrmAgendaOtica::imgAnteriorClick()
{
    move(-1);
}

void TfrmAgendaOtica::imgProximoClick()
{
    move(1);
}

// Sets bBrowse before the reload, because pMontaAgenda tests it to select today's row and then
// clears it.
void TfrmAgendaOtica::lblHojeClick()
{
    const QDate hoje = QDate::currentDate();
    bBrowse = true;
    pMontaAgenda(QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0')), QString::number(hoje.month()),
                 QString::number(hoje.year()));
}

// --- reports ---

TRelReceitasBase::TRelReceitasBase(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    m_filtros = GroupBoxPrincipal1;
    // The three combos stand below one another, and the derived forms place their radio buttons at
    // 208, the next step of 30. Another combo here would collide with them.
    cbVendedor = comboFiltro(GroupBoxPrincipal1, "cbVendedor", 118);
    cbSituacao = comboFiltro(GroupBoxPrincipal1, "cbSituacao", 148);
    cbMedico = comboFiltro(GroupBoxPrincipal1, "cbMedico", 178);
}

// The combos are filled on show, not in the constructor, so the lists are read again each time the
// form is shown and the choices return to "all".
void TRelReceitasBase::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    enche(cbVendedor, QStringLiteral("Todos os Vendedores"), VendedoresFiltro(Conexao()));
    enche(cbSituacao, QStringLiteral("Todas as Situações"), SituacoesFiltro(Conexao()));
    enche(cbMedico, QStringLiteral("Todos os Médicos"), MedicosFiltro(Conexao()));
}

// Collects the choices common to both reports. A key of 0 stands for the "all" entry; the fields
// for grouping, totals and date type keep their defaults and are set by filtroCompleto where
// needed.
TFiltroReceitas TRelReceitasBase::Filtro() const
{
    TFiltroReceitas f;
    f.de = dtpInicial->date();
    f.ate = dtpFinal->date();
    f.vendedor = chave(cbVendedor);
    f.situacao = chave(cbSituacao);
    f.medico = chave(cbMedico);
    return f;
}

TfrmRelReceitasOtica::TfrmRelReceitasOtica(QWidget *parent, platform::db::Connection *conexao)
    : TRelReceitasBase(parent, conexao)
{
    setObjectName(QStringLiteral("frmRelReceitasOtica"));
    setWindowTitle(QStringLiteral("Relatório de Receitas"));
    rbDataReceita = new QRadioButton(QStringLiteral("Data Receita"), GroupBoxPrincipal1);
    rbDataReceita->setObjectName(QStringLiteral("rbDataReceita"));
    rbDataReceita->setGeometry(10, 208, 120, 22);
    rbDataReceita->setChecked(true);
    rbDataInclusao = new QRadioButton(QStringLiteral("Data Inclusão"), GroupBoxPrincipal1);
    rbDataInclusao->setObjectName(QStringLiteral("rbDataInclusao"));
    rbDataInclusao->setGeometry(135, 208, 130, 22);

    pnlPasso1 = new QWidget(this);
    pnlPasso1->setObjectName(QStringLiteral("pnlPasso1"));
    // The first step covers exactly the area of the filter box, so the two panels can be swapped
    // without moving anything else.
    pnlPasso1->setGeometry(GroupBoxPrincipal1->geometry());
    pnlPasso1->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(pnlPasso1);
    // Buttons with the same parent exclude one another in Qt. Passing the parent in keeps the
    // "group by" and "total by" choices independent, as each set has its own container widget;
    // with a shared one, a choice in one set would clear the other.
    auto radio = [&](const QString &texto, const char *nome, QWidget *pai) {
        auto *r = new QRadioButton(texto, pai);
        r->setObjectName(QString::fromLatin1(nome));
        return r;
    };
    auto *agrupa = new QWidget(pnlPasso1);
    auto *ha = new QHBoxLayout(agrupa);
    ha->addWidget(new QLabel(QStringLiteral("Agrupar"), agrupa));
    rbAgrupaSituacao = radio(QStringLiteral("Situação"), "rbAgrupaSituacao", agrupa);
    rbAgrupaVendedor = radio(QStringLiteral("Vendedor"), "rbAgrupaVendedor", agrupa);
    rbAgrupaMedico = radio(QStringLiteral("Médico"), "rbAgrupaMedico", agrupa);
    for (QRadioButton *r : {rbAgrupaSituacao, rbAgrupaVendedor, rbAgrupaMedico})
        ha->addWidget(r);
    rbAgrupaSituacao->setChecked(true);
    chkItemPorItem = new QCheckBox(QStringLiteral("Item por item"), pnlPasso1);
    chkItemPorItem->setObjectName(QStringLiteral("chkItemPorItem"));
    auto *totaliza = new QWidget(pnlPasso1);
    auto *ht = new QGridLayout(totaliza);
    ht->addWidget(new QLabel(QStringLiteral("Totalizar"), totaliza), 0, 0);
    rbTotSituacao = radio(QStringLiteral("Situação"), "rbTotSituacao", totaliza);
    rbTotVendedor = radio(QStringLiteral("Vendedor"), "rbTotVendedor", totaliza);
    rbTotMedico = radio(QStringLiteral("Médico"), "rbTotMedico", totaliza);
    rbTotFormaPagto = radio(QStringLiteral("Forma pagto"), "rbTotFormaPagto", totaliza);
    ht->addWidget(rbTotSituacao, 0, 1);
    ht->addWidget(rbTotVendedor, 0, 2);
    ht->addWidget(rbTotMedico, 1, 1);
    ht->addWidget(rbTotFormaPagto, 1, 2);
    rbTotSituacao->setChecked(true);
    v->addWidget(agrupa);
    v->addWidget(chkItemPorItem);
    v->addWidget(totaliza);
    v->addStretch();
    btnAnterior = new QPushButton(QStringLiteral("Anterior"), this);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    btnAnterior->setGeometry(200, 285, 105, 31);
    btnAnterior->hide();
    // Drops the connections already made from this button to the form, so that a click runs only
    // the handler connected next. If an earlier one stayed, the first step's click could also
    // start the report.
    btnVisualizar->disconnect(this);
    connect(btnVisualizar, &QPushButton::clicked, this, &TfrmRelReceitasOtica::btnVisualizarClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmRelReceitasOtica::btnAnteriorClick);

    // The bands go on the first page, which must already exist when this constructor body runs.
    rep::ReportPage &pagina = *frxReportPrincipal->pages.front();
    rep::Band &titulo = pagina.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTTitulo"), 26);
    titulo.addText(QStringLiteral("MMTitulo"), 0, 0, 700, 22, QStringLiteral("Receitas Ótica")).style.bold =
        true;
    // Printed once per row of frxDBReceitas. The bracketed names must match the columns created in
    // CarregaConsultas. The cells are laid edge to edge: 0+150, 150+80, 230+80, 310+280 and
    // 590+100 end at 690.
    rep::Band &dados = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDReceitas"), 18);
    dados.dataSet = QStringLiteral("frxDBReceitas");
    dados.addText(QStringLiteral("MMGrupo"), 0, 0, 150, 16, QStringLiteral("[frxDBReceitas.GRUPO]"));
    dados.addText(QStringLiteral("MMNumero"), 150, 0, 80, 16, QStringLiteral("[frxDBReceitas.NUM_RECEITA]"));
    dados.addText(QStringLiteral("MMData"), 230, 0, 80, 16, QStringLiteral("[frxDBReceitas.DT_RECEITA]"));
    dados.addText(QStringLiteral("MMCliente"), 310, 0, 280, 16, QStringLiteral("[frxDBReceitas.CLIENTE]"));
    dados.addText(QStringLiteral("MMTotal"), 590, 0, 100, 16, QStringLiteral("[frxDBReceitas.TOTAL]"))
        .hAlign = rep::HAlign::Right;
    rep::Band &rodape = pagina.addBand(rep::BandKind::Summary, QStringLiteral("SBTotais"), 20);
    // TOTAIS is one string with line breaks, one line per total, so the text has to wrap inside
    // the memo.
    rodape.addText(QStringLiteral("MMTotalGeral"), 0, 0, 690, 18, QStringLiteral("[TOTAIS]")).wordWrap = true;
    // The variables are defined with empty values here and get their real ones when the report is
    // run.
    frxReportPrincipal->setVariable(QStringLiteral("TOTAIS"), QString());
    frxReportPrincipal->setVariable(QStringLiteral("Agrupador"), QString());
    frxReportPrincipal->setVariable(QStringLiteral("Totalizador"), QString());
    frxReportPrincipal->setVariable(QStringLiteral("bItens"), false);
}

// Each show starts again at the first step. The base call comes first because it fills the filter
// combos, which stay hidden until the user moves on.
void TfrmRelReceitasOtica::FormShow()
{
    TRelReceitasBase::FormShow();
    m_passo1 = true;
    // the first step takes the filters' place: one of the two is shown
    GroupBoxPrincipal1->hide();
    pnlPasso1->show();
    pnlPasso1->raise();
    btnVisualizar->setText(QStringLiteral("Próximo"));
}

// Returns to the first step. The widgets are only hidden, so the filters already chosen are kept.
void TfrmRelReceitasOtica::btnAnteriorClick()
{
    m_passo1 = true;
    GroupBoxPrincipal1->hide();
    pnlPasso1->show();
    btnAnterior->hide();
    btnVisualizar->setText(QStringLiteral("Próximo"));
}

// One button serves both steps. In the first it swaps the grouping panel for the filters and
// returns; in the second it passes the click to the base form, which produces the report.
void TfrmRelReceitasOtica::btnVisualizarClick()
{
    if (m_passo1) {
        m_passo1 = false;
        pnlPasso1->hide();
        GroupBoxPrincipal1->show();
        btnAnterior->show();
        btnVisualizar->setText(QStringLiteral("&Visualizar"));
        return;
    }
    TformRelPadraoFast::btnVisualizarClick();
}

// Adds this report's own choices to the common filter. It can be called at either step, because
// hidden radio buttons keep their state. Situation is the fallback for grouping and for totals
// when no other button is checked.
TFiltroReceitas TfrmRelReceitasOtica::filtroCompleto() const
{
    TFiltroReceitas f = Filtro();
    f.porInclusao = rbDataInclusao->isChecked();
    f.agrupa = rbAgrupaVendedor->isChecked() ? AgrupaReceitas::Vendedor
               : rbAgrupaMedico->isChecked() ? AgrupaReceitas::Medico
                                             : AgrupaReceitas::Situacao;
    f.totaliza = rbTotVendedor->isChecked()     ? TotalizaReceitas::Vendedor
                 : rbTotMedico->isChecked()     ? TotalizaReceitas::Medico
                 : rbTotFormaPagto->isChecked() ? TotalizaReceitas::FormaPagto
                                                : TotalizaReceitas::Situacao;
    return f;
}

// Queries the prescriptions, turns them into report rows and builds the totals text. With no rows
// it shows a message and throws Abort, so the data set and TOTAIS of an earlier run are left as
// they were.
void TfrmRelReceitasOtica::CarregaConsultas()
{
    TRelReceitasBase::CarregaConsultas();
    const TFiltroReceitas f = filtroCompleto();
    const auto linhas = ConsultaReceitas(Conexao(), f);
    if (linhas.empty()) {
        shared::MostraMensagem(kSemDadosRelatorio, MessageKind::Information);
        throw platform::dataset::Abort();
    }
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("GRUPO"), QStringLiteral("NUM_RECEITA"), QStringLiteral("DT_RECEITA"),
                    QStringLiteral("CLIENTE"), QStringLiteral("TOTAL")});
    Currency geral;
    for (const TLinhaRelReceita &l : linhas) {
        dados->addRow({l.agrupador, l.numero, l.data.toString(QStringLiteral("dd/MM/yyyy")), l.cliente,
                       dinheiro(l.total)});
        // The grand total adds the prescription totals only. Item rows are detail of the same
        // amounts, and adding them would count the values twice.
        geral += l.total;
        // Item rows use the same five columns: group, number and date stay blank, and the indented
        // description with its identifier goes under the client. ItensReceita is called once for
        // each prescription, so this option costs more on long periods.
        if (chkItemPorItem->isChecked())
            for (const TItemRelReceita &i : ItensReceita(Conexao(), l.idReceita))
                dados->addRow({QString(), QString(), QString(),
                               QStringLiteral("   %1 (%2)").arg(i.descricao).arg(i.idIdentificador),
                               dinheiro(i.liquido)});
    }
    // The text has the grand total on its first line, the heading "Totais" with the chosen
    // criterion on the second, and then one line per total from TotaisReceitas.
    QString totais = QStringLiteral("Total Geral: ") + dinheiro(geral) + QStringLiteral("\nTotais ");
    const QStringList nomesTotal{QStringLiteral("Situação"), QStringLiteral("Vendedor"),
                                 QStringLiteral("Médico"), QStringLiteral("Forma pagto")};
    // The enum value is used as an index, so this list must follow the order of TotalizaReceitas.
    // A new value needs an entry here and in ConfiguraRelatorio.
    totais += nomesTotal[int(f.totaliza)];
    for (const TTotalRelReceita &t : TotaisReceitas(Conexao(), f))
        totais += QStringLiteral("\n%1: %2").arg(t.totalizador, dinheiro(t.total));
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBReceitas"), dados);
    frxReportPrincipal->setVariable(QStringLiteral("TOTAIS"), totais);
}

// Reads the filter from the widgets again instead of keeping the one used by CarregaConsultas.
// Both lists are indexed by enum value and must follow the enums' order.
void TfrmRelReceitasOtica::ConfiguraRelatorio()
{
    TRelReceitasBase::ConfiguraRelatorio();
    const TFiltroReceitas f = filtroCompleto();
    const QStringList agrupadores{QStringLiteral("Situação"), QStringLiteral("Vendedor"),
                                  QStringLiteral("Médico")};
    const QStringList totalizadores{QStringLiteral("Situação"), QStringLiteral("Vendedor"),
                                    QStringLiteral("Médico"), QStringLiteral("Forma pagto")};
    frxReportPrincipal->setVariable(QStringLiteral("Agrupador"), agrupadores[int(f.agrupa)]);
    frxReportPrincipal->setVariable(QStringLiteral("Totalizador"), totalizadores[int(f.totaliza)]);
    frxReportPrincipal->setVariable(QStringLiteral("bItens"), chkItemPorItem->isChecked());
}

TfrmRelReagendamentoOticaFast::TfrmRelReagendamentoOticaFast(QWidget *parent,
                                                             platform::db::Connection *conexao)
    : TRelReceitasBase(parent, conexao)
{
    setObjectName(QStringLiteral("frmRelReagendamentoOticaFast"));
    setWindowTitle(QStringLiteral("Relatório de vencimento/reagendamento de receitas"));
    rbVencimento = new QRadioButton(QStringLiteral("Vencimento"), GroupBoxPrincipal1);
    rbVencimento->setObjectName(QStringLiteral("rbVencimento"));
    rbVencimento->setGeometry(10, 208, 120, 22);
    rbVencimento->setChecked(true);
    rbReagendamento = new QRadioButton(QStringLiteral("Reagendamento"), GroupBoxPrincipal1);
    rbReagendamento->setObjectName(QStringLiteral("rbReagendamento"));
    rbReagendamento->setGeometry(135, 208, 130, 22);
    rep::ReportPage &pagina = *frxReportPrincipal->pages.front();
    rep::Band &titulo = pagina.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTTitulo"), 44);
    titulo.addText(QStringLiteral("MMTitulo"), 0, 0, 700, 22, QStringLiteral("[Titulo]")).style.bold = true;
    // Three parallel lists describe the columns: heading, field and width share one index. Adding
    // a column means extending all three, as the loop counts by the headings and would otherwise
    // read past the end of the others.
    const QStringList colunas{QStringLiteral("Núm. receita"), QStringLiteral("Data receita"),
                              QStringLiteral("Cliente"),      QStringLiteral("Total"),
                              QStringLiteral("[ColunaData]"), QStringLiteral("Vendedor")};
    const QStringList campos{QStringLiteral("NUM_RECEITA"), QStringLiteral("DT_RECEITA"),
                             QStringLiteral("CLIENTE"),     QStringLiteral("TOTAL"),
                             QStringLiteral("DATA"),        QStringLiteral("VENDEDOR")};
    const double larguras[] = {80, 80, 220, 80, 90, 150};
    rep::Band &dados = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDReceitas"), 18);
    dados.dataSet = QStringLiteral("frxDBReceitas");
    // x is the running left edge: widths 80, 80, 220, 80, 90 and 150 give 0, 80, 160, 380, 460 and
    // 550, and a full width of 700, the same as the title.
    double x = 0;
    for (int i = 0; i < colunas.size(); ++i) {
        // The headings sit in the title band, at 24 with height 18, so they end at 42 inside its
        // height of 44.
        titulo.addText(QStringLiteral("MMTit%1").arg(i), x, 24, larguras[i], 18, colunas[i]).style.bold =
            true;
        dados.addText(QStringLiteral("MM%1").arg(campos[i]), x, 0, larguras[i], 16,
                      QStringLiteral("[frxDBReceitas.%1]").arg(campos[i]));
        x += larguras[i];
    }
    rep::Band &rodape = pagina.addBand(rep::BandKind::Summary, QStringLiteral("SBTotais"), 20);
    rodape.addText(QStringLiteral("MMTotais"), 0, 0, 400, 18, QStringLiteral("Totais: [TOTAL_GERAL]"))
        .style.bold = true;
    frxReportPrincipal->setVariable(QStringLiteral("Titulo"), QString());
    frxReportPrincipal->setVariable(QStringLiteral("ColunaData"), QString());
    frxReportPrincipal->setVariable(QStringLiteral("TOTAL_GERAL"), QString());
}

// The radio button decides which date the query works with, and that date arrives as DATA. An
// empty result ends the run with a message and Abort, before the data set is replaced.
void TfrmRelReagendamentoOticaFast::CarregaConsultas()
{
    TRelReceitasBase::CarregaConsultas();
    const auto linhas = ConsultaReagendamentos(Conexao(), Filtro(), rbReagendamento->isChecked());
    if (linhas.empty()) {
        shared::MostraMensagem(kSemDadosRelatorio, MessageKind::Information);
        throw platform::dataset::Abort();
    }
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("NUM_RECEITA"), QStringLiteral("DT_RECEITA"), QStringLiteral("CLIENTE"),
                    QStringLiteral("TOTAL"), QStringLiteral("DATA"), QStringLiteral("VENDEDOR")});
    Currency total;
    for (const TLinhaRelReagendamento &l : linhas) {
        dados->addRow({l.numero, l.dtReceita.toString(QStringLiteral("dd/MM/yyyy")), l.cliente,
                       dinheiro(l.total), l.data.toString(QStringLiteral("dd/MM/yyyy")), l.vendedor});
        // Summed from the Currency values, since the table holds formatted text.
        total += l.total;
    }
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBReceitas"), dados);
    frxReportPrincipal->setVariable(QStringLiteral("TOTAL_GERAL"), dinheiro(total));
}

// Sets the title and the heading of the date column from the same radio button that
// CarregaConsultas passes to the query, so the heading agrees with the dates printed below it.
void TfrmRelReagendamentoOticaFast::ConfiguraRelatorio()
{
    TRelReceitasBase::ConfiguraRelatorio();
    const bool reag = rbReagendamento->isChecked();
    frxReportPrincipal->setVariable(QStringLiteral("Titulo"),
                                    reag ? QStringLiteral("Receitas por reagendamento")
                                         : QStringLiteral("Receitas por vencimento"));
    frxReportPrincipal->setVariable(QStringLiteral("ColunaData"),
                                    reag ? QStringLiteral("Reagendamento") : QStringLiteral("Vencimento"));
}

// Must run before one of these forms is requested by name. The widget passed to the factory
// becomes the Qt parent and so owns the form.
void InstalaFormulariosOtica()
{
    // The main connection is dereferenced when the form is created, not when it is registered. It
    // must be set by then, because the agenda keeps a reference to it.
    shared::RegistraFormulario(QStringLiteral("TfrmAgendaOtica"), [](QWidget *dono) -> QWidget * {
        return new TfrmAgendaOtica(*shared::ConexaoPrincipal, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TfrmRelReceitasOtica"),
                               [](QWidget *dono) -> QWidget * { return new TfrmRelReceitasOtica(dono); });
    // The report forms are created without a connection argument, so the base receives nullptr,
    // unlike the agenda, which needs a real one.
    shared::RegistraFormulario(
        QStringLiteral("TfrmRelReagendamentoOticaFast"),
        [](QWidget *dono) -> QWidget * { return new TfrmRelReagendamentoOticaFast(dono); });
}

} // namespace tavil::backoffice
