/*
 * Builds the card reconciliation window and drives what it shows: two lists, sales and receipts,
 * each with a filtered model over one shared engine. A picked date goes through CarregaDia to the
 * engine; MostraLinhas then filters both models, recomputes the totals and places the current row.
 * Changes of current row and model resets end in CDSVendasAfterScroll, while the event filter
 * turns clicks and keys on the lists into actions by row index. A day has to be loaded before its
 * statement is reconciled, and the engine's date is refreshed before each load.
 */
#include "backoffice/finance/cards/ui/card_reconciliation_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/finance/cards/card_recon_panel.h"
#include "backoffice/finance/cards/card_recon_totals.h"
#include "backoffice/finance/cards/ui/card_reconciliation_panels.h"
#include "platform/core/format.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

namespace {

QString valor(platform::Currency v) { return platform::FormatFloat(QStringLiteral(",#0.00"), v); }

QLabel *rotulo(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// The engine is created in the initialiser list because both models take a reference to it. The
// lists in turn need the models, and the main layout needs the panels, so the building steps below
// depend on their order.
TFormConciliacaoCartao::TFormConciliacaoCartao(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_motor(std::make_unique<MotorConciliacaoCartao>(conexao))
{
    setObjectName(QStringLiteral("FormConciliacaoCartao"));
    setWindowTitle(QStringLiteral("Conciliação com Administradora de Cartão"));
    resize(1000, 660);
    m_motor->idFuncionario = shared::CodigoFuncionarioLogado;
    m_motor->build = shared::VersaoBuild;
    m_modeloVendas = new ModeloConciliacaoCartao(*m_motor, AbaConciliacao::Vendas, this);
    m_modeloRecebimentos = new ModeloConciliacaoCartao(*m_motor, AbaConciliacao::Recebimentos, this);
    comboAdministradora = new QComboBox(this);
    comboAdministradora->setObjectName(QStringLiteral("comboAdministradora"));
    // This text is more than a caption: it is passed to the engine, and ConciliaArquivo compares
    // it in lower case with "stone". Another wording here would make ConciliaArquivo return false
    // for every day.
    comboAdministradora->addItem(QStringLiteral("Stone"));
    dtpDiaDownload = new QDateEdit(this);
    dtpDiaDownload->setObjectName(QStringLiteral("dtpDiaDownload"));
    dtpDiaDownload->setCalendarPopup(true);
    dtpDiaDownload->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    dtpDiaDownload->setDisplayFormat(QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    BitBtnDownload = botao("BitBtnDownload", QString::fromUtf8(kCaptionDownload));
    BitBtnVendas = botao("BitBtnVendas", QStringLiteral("Vendas realizadas"));
    BitBtnRecebimentos = botao("BitBtnRecebimentos", QStringLiteral("Recebimentos"));
    BitBtnFuturos = botao("BitBtnFuturos", QStringLiteral("A Receber"));
    // montaRecebimentos also sets up menus, filters and signals on DBCtrlGrid1, which montaVendas
    // creates, so these two calls cannot be swapped.
    montaVendas();
    montaRecebimentos();
    montaFuturos();

    auto *topo = new QHBoxLayout;
    topo->addWidget(comboAdministradora);
    topo->addWidget(dtpDiaDownload, 1);
    topo->addWidget(BitBtnDownload);
    auto *abas = new QHBoxLayout;
    for (QPushButton *b : {BitBtnVendas, BitBtnRecebimentos, BitBtnFuturos})
        abas->addWidget(b);
    abas->addStretch();
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addLayout(abas);
    raiz->addWidget(pnlVendas, 1);
    raiz->addWidget(pnlRecebimentos, 1);
    raiz->addWidget(pnlFuturos, 1);
    montaLegenda();

    connect(BitBtnDownload, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnDownloadClick);
    connect(BitBtnVendas, &QPushButton::clicked, this, [this] { MostraAba(AbaConciliacao::Vendas); });
    connect(BitBtnRecebimentos, &QPushButton::clicked, this, [this] { MostraAba(AbaConciliacao::Recebimentos); });
    connect(BitBtnFuturos, &QPushButton::clicked, this, &TFormConciliacaoCartao::MostraFuturos);
    // Days up to the last reconciled one are reconciled again silently; later days are only
    // loaded. With 10/03 as the last reconciled day, picking 08/03 runs ConciliaArquivo and
    // picking 11/03 does not. The flag is cleared first, so finding it set after ConciliaArquivo
    // means this run raised it. The second pass needs the forced load, since an unforced one of
    // the same day reloads nothing.
    connect(dtpDiaDownload, &QDateEdit::editingFinished, this, [this] {
        m_motor->FRefazerConciliacao = false;
        CarregaDia(false);
        if (m_motor->dtUltimoDia_Conciliado.isValid() && dtpDiaDownload->date() <= m_motor->dtUltimoDia_Conciliado
            && ConciliaArquivo(false) && m_motor->FRefazerConciliacao) {
            CarregaDia(true);
            ConciliaArquivo(false);
        }
    });
    // a click on the window or on a plain label closes the legend
    installEventFilter(this);
    // findChildren sees only the labels that exist now, so this has to follow all the building
    // steps. It also reaches the labels inside the legend, which eventFilter leaves out by itself.
    for (QLabel *l : findChildren<QLabel *>())
        l->installEventFilter(this);
}

// The picker loses the focus while the window closes: its reload must not reach the engine being freed.
TFormConciliacaoCartao::~TFormConciliacaoCartao() { dtpDiaDownload->disconnect(this); }

void TFormConciliacaoCartao::montaVendas()
{
    pnlVendas = new QWidget(this);
    pnlVendas->setObjectName(QStringLiteral("pnlVendas"));
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, pnlVendas);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    DBCtrlGrid1 = new QListView(pnlVendas);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setModel(m_modeloVendas);
    DBCtrlGrid1->setItemDelegate(new PainelConciliacao(m_modeloVendas, DBCtrlGrid1));
    // Qt then takes one item's size for all rows, so the delegate must give every row the same
    // height.
    DBCtrlGrid1->setUniformItemSizes(true);
    BitBtnCriarConta = botao("BitBtnCriarConta", QString::fromUtf8(kCaptionIncluirConta));
    BitBtnAlterar = botao("BitBtnAlterar", QStringLiteral("Alterar"));
    BitBtnReativar = botao("BitBtnReativar", QStringLiteral("Ativar"));
    BitBtnCancelar = botao("BitBtnCancelar", QStringLiteral("Cancelar"));
    BitBtnLegenda_Venda = botao("BitBtnLegenda_Venda", QStringLiteral("Legenda"));
    lblTotTavil_Vendas = rotulo(pnlVendas, "lblTotTavil_Vendas");
    lblCancTavil_Vendas = rotulo(pnlVendas, "lblCancTavil_Vendas");
    lblTotAdm_Vendas = rotulo(pnlVendas, "lblTotAdm_Vendas");
    lblCancAdm_Vendas = rotulo(pnlVendas, "lblCancAdm_Vendas");
    auto *totais = new QGridLayout;
    totais->addWidget(lblTotTavil_Vendas, 0, 0);
    totais->addWidget(lblCancTavil_Vendas, 1, 0);
    totais->addWidget(lblTotAdm_Vendas, 0, 1, Qt::AlignRight);
    totais->addWidget(lblCancAdm_Vendas, 1, 1, Qt::AlignRight);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtnLegenda_Venda, BitBtnCriarConta, BitBtnAlterar, BitBtnReativar, BitBtnCancelar})
        botoes->addWidget(b);
    // The stretch goes in at index 1, after the legend button: that button stays at the left and
    // the other four move to the right edge.
    botoes->insertStretch(1);
    auto *l = new QVBoxLayout(pnlVendas);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(DBCtrlGrid1, 1);
    l->addLayout(totais);
    l->addLayout(botoes);
    connect(BitBtnCriarConta, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnCriarContaClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnAlterarClick);
    connect(BitBtnReativar, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnReativarClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnCancelarClick);
    connect(BitBtnLegenda_Venda, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnLegenda_VendaClick);
}

void TFormConciliacaoCartao::montaRecebimentos()
{
    pnlRecebimentos = new QWidget(this);
    pnlRecebimentos->setObjectName(QStringLiteral("pnlRecebimentos"));
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, pnlRecebimentos);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    DBCtrlGrid2 = new QListView(pnlRecebimentos);
    DBCtrlGrid2->setObjectName(QStringLiteral("DBCtrlGrid2"));
    DBCtrlGrid2->setModel(m_modeloRecebimentos);
    DBCtrlGrid2->setItemDelegate(new PainelConciliacao(m_modeloRecebimentos, DBCtrlGrid2));
    DBCtrlGrid2->setUniformItemSizes(true);
    BitBtnCriar_Receb = botao("BitBtnCriar_Receb", QString::fromUtf8(kCaptionIncluirConta));
    BitBtnReativar_Receb = botao("BitBtnReativar_Receb", QStringLiteral("Ativar"));
    BitBtnBaixar = botao("BitBtnBaixar", QStringLiteral("Baixar"));
    BitBtnCanc_Receb = botao("BitBtnCanc_Receb", QStringLiteral("Cancelar"));
    BitBtnLegenda_Receb = botao("BitBtnLegenda_Receb", QStringLiteral("Legenda"));
    lblTotTavil_Receb = rotulo(pnlRecebimentos, "lblTotTavil_Receb");
    lblVlrAdm = rotulo(pnlRecebimentos, "lblVlrAdm");
    lblTaxaAdm = rotulo(pnlRecebimentos, "lblTaxaAdm");
    lblDescAdm = rotulo(pnlRecebimentos, "lblDescAdm");
    lblPagoAdm = rotulo(pnlRecebimentos, "lblPagoAdm");
    auto *totais = new QGridLayout;
    // Kept in a member because AtualizaTotais moves labels inside this grid. lblTotTavil_Receb and
    // lblTaxaAdm get no cell here; they receive one at the first refresh of the totals.
    m_totaisRecebimentos = totais;
    totais->setColumnStretch(0, 1);
    totais->setHorizontalSpacing(6);
    totais->addWidget(lblVlrAdm, 0, 2, Qt::AlignRight);
    totais->addWidget(lblDescAdm, 1, 2, Qt::AlignRight);
    totais->addWidget(lblPagoAdm, 2, 2, Qt::AlignRight);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtnLegenda_Receb, BitBtnCriar_Receb, BitBtnReativar_Receb, BitBtnBaixar, BitBtnCanc_Receb})
        botoes->addWidget(b);
    botoes->insertStretch(1);
    auto *l = new QVBoxLayout(pnlRecebimentos);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(DBCtrlGrid2, 1);
    l->addLayout(totais);
    l->addLayout(botoes);
    connect(BitBtnCriar_Receb, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnCriar_RecebClick);
    connect(BitBtnReativar_Receb, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnReativar_RecebClick);
    connect(BitBtnBaixar, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnBaixarClick);
    connect(BitBtnCanc_Receb, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnCanc_RecebClick);
    // Both legend buttons share one handler, which finds the list to stand on from m_aba.
    connect(BitBtnLegenda_Receb, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnLegenda_VendaClick);

    // the pop-up menus: marks of the receipts, copies of the identification in both views
    auto *marcar = new QAction(QStringLiteral("Marcar todas"), DBCtrlGrid2);
    marcar->setObjectName(QStringLiteral("Marcartodas1"));
    auto *desmarcar = new QAction(QStringLiteral("Desmarcar todas"), DBCtrlGrid2);
    desmarcar->setObjectName(QStringLiteral("Desmarcartodas1"));
    connect(marcar, &QAction::triggered, this, &TFormConciliacaoCartao::Marcartodas1Click);
    connect(desmarcar, &QAction::triggered, this, &TFormConciliacaoCartao::Desmarcartodas1Click);
    DBCtrlGrid2->addActions({marcar, desmarcar});
    // Qt builds the context menu from the list's actions in the order they were added, so the
    // receipts show the two mark actions before the copies. The copy actions have the same object
    // names in both lists; search for them from the list, not from the window.
    for (QListView *g : {DBCtrlGrid1, DBCtrlGrid2}) {
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *stone = new QAction(QStringLiteral("Copiar Stone ID"), g);
        stone->setObjectName(QStringLiteral("CopiarStoneID1"));
        auto *aut = new QAction(QStringLiteral("Copiar Aut."), g);
        aut->setObjectName(QStringLiteral("CopiarNAut1"));
        connect(stone, &QAction::triggered, this, &TFormConciliacaoCartao::CopiarStoneID1Click);
        connect(aut, &QAction::triggered, this, &TFormConciliacaoCartao::CopiarNAut1Click);
        g->addActions({stone, aut});
        // Mouse events arrive at the viewport and key events at the list itself, so eventFilter
        // has to be installed on both.
        g->viewport()->installEventFilter(this);
        g->installEventFilter(this);
        // The selection model exists only once setModel has run. Giving a list another model later
        // would create a new selection model and lose this connection.
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { CDSVendasAfterScroll(); });
    }
    // A reset drops the current row without emitting currentChanged, so without this connection
    // the buttons could keep the state of a row that is gone.
    for (ModeloConciliacaoCartao *m : {m_modeloVendas, m_modeloRecebimentos})
        connect(m, &QAbstractItemModel::modelReset, this, [this] { CDSVendasAfterScroll(); });
}

void TFormConciliacaoCartao::montaLegenda()
{
    // The frame is a child of the window but belongs to no layout, so it can float over the lists
    // at the position given when it is shown.
    DBCtrlGridLegenda = new QFrame(this);
    DBCtrlGridLegenda->setObjectName(QStringLiteral("DBCtrlGridLegenda"));
    DBCtrlGridLegenda->setFrameShape(QFrame::Box);
    DBCtrlGridLegenda->setAutoFillBackground(true);
    // A frame takes no focus by default. The legend needs it, because losing the focus is one of
    // the events that close it.
    DBCtrlGridLegenda->setFocusPolicy(Qt::StrongFocus);
    auto *l = new QGridLayout(DBCtrlGridLegenda);
    // The status number serves as grid row and, plus one, as label number: a status of 2 stands in
    // row 2 as lblLegenda3. The statuses must therefore stay consecutive and not negative.
    for (int s = kNaoConciliada; s <= kDivergente; ++s) {
        auto *cor = new QLabel(DBCtrlGridLegenda);
        cor->setFixedSize(22, 22);
        cor->setAutoFillBackground(true);
        QPalette paleta = cor->palette();
        // A negative CorStatus means the status has no colour of its own; the square then takes
        // the palette's button colour.
        paleta.setColor(QPalette::Window, CorStatus(s) < 0 ? paleta.button().color() : QColor::fromRgb(QRgb(CorStatus(s))));
        cor->setPalette(paleta);
        auto *texto = new QLabel(TextoStatus(s), DBCtrlGridLegenda);
        texto->setObjectName(QStringLiteral("lblLegenda%1").arg(s + 1));
        l->addWidget(cor, s, 0);
        l->addWidget(texto, s, 1);
    }
    DBCtrlGridLegenda->installEventFilter(this);
    DBCtrlGridLegenda->hide();
}

void TFormConciliacaoCartao::BitBtnLegenda_VendaClick()
{
    // No layout sizes the frame, so its height has to be settled before it is used for the
    // position below.
    DBCtrlGridLegenda->adjustSize();
    const QListView *grade = m_aba == AbaConciliacao::Vendas ? DBCtrlGrid1 : DBCtrlGrid2;
    // The legend's lower left corner is put on that of the visible list, in window coordinates. If
    // the list ends at y 600 and the legend is 150 high, its top goes to 450.
    const QPoint fundo = grade->mapTo(this, QPoint(0, grade->height()));
    DBCtrlGridLegenda->move(fundo.x(), fundo.y() - DBCtrlGridLegenda->height());
    DBCtrlGridLegenda->show();
    DBCtrlGridLegenda->raise();
    // With the focus here, a click on a list or a Tab away produces the FocusOut that hides the
    // legend.
    DBCtrlGridLegenda->setFocus();
}

void TFormConciliacaoCartao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears, also after being minimised, but the
    // first load must happen once. The flag is set before FormShow so that a show event during the
    // load cannot start it again.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormConciliacaoCartao::FormShow()
{
    m_motor->hoje = relogio().date();
    // With no loaded day, the unforced CarregaDia below takes the picked date as a different day
    // and selects the first row, also when FormShow is called again.
    m_motor->dtDiaCarregado = QDate();
    m_motor->dtDia_Conciliando = QDate();
    m_motor->LeDiasConciliados();
    dtpDiaDownload->setDate(m_motor->DefineDiaInicial());
    CarregaDia(false);
    MostraAba(AbaConciliacao::Vendas);
    // Must come last, because MostraAba gives the focus to the list.
    dtpDiaDownload->setFocus();
}

void TFormConciliacaoCartao::CarregaDia(bool forcar)
{
    // Must be read before the load, as must mesmoDia, since both describe what is on screen now.
    const int lembrada = linhaAtual();
    // the same day without force reloads nothing and stays on its row
    const bool mesmoDia = !forcar && dtpDiaDownload->date() == m_motor->dtDiaCarregado;
    // Read again at each load, because the window may stay open past midnight.
    m_motor->hoje = relogio().date();
    m_motor->CarregaDia(comboAdministradora->currentText(), forcar, dtpDiaDownload->date());
    // With row 4 current, a forced load or the same day asks for row 4 again; another day passes
    // -1, which selects the first row.
    MostraLinhas(forcar || mesmoDia ? lembrada : -1);
}

void TFormConciliacaoCartao::MostraLinhas(int linha)
{
    // Both models are filtered, not just the visible one, so switching views needs no reload.
    m_modeloVendas->filtra();
    m_modeloRecebimentos->filtra();
    AtualizaTotais();
    // the row given when it is still there; else the first row
    const ModeloConciliacaoCartao *modelo = modeloVisivel();
    // With five rows left, a remembered row 7 falls back to row 0. An empty view gets no current
    // row at all, and linhaAtual then gives -1.
    if (modelo->rowCount() > 0)
        gradeVisivel()->setCurrentIndex(modelo->index(linha >= 0 && linha < modelo->rowCount() ? linha : 0));
}

QListView *TFormConciliacaoCartao::gradeVisivel() const
{
    return m_aba == AbaConciliacao::Vendas ? DBCtrlGrid1 : DBCtrlGrid2;
}

ModeloConciliacaoCartao *TFormConciliacaoCartao::modeloVisivel() const
{
    return m_aba == AbaConciliacao::Vendas ? m_modeloVendas : m_modeloRecebimentos;
}

void TFormConciliacaoCartao::MostraAba(AbaConciliacao aba)
{
    // Set before anything else because gradeVisivel and modeloVisivel, used further down, choose
    // by it.
    m_aba = aba;
    m_futuros = false;
    pnlVendas->setVisible(aba == AbaConciliacao::Vendas);
    pnlRecebimentos->setVisible(aba == AbaConciliacao::Recebimentos);
    pnlFuturos->hide();
    DBCtrlGridLegenda->hide();
    for (QPushButton *b : {BitBtnVendas, BitBtnRecebimentos, BitBtnFuturos}) {
        QFont f = b->font();
        f.setBold((b == BitBtnVendas && aba == AbaConciliacao::Vendas)
                  || (b == BitBtnRecebimentos && aba == AbaConciliacao::Recebimentos));
        b->setFont(f);
    }
    gradeVisivel()->setFocus();
    // Only a list without a current row is put on its first one, so coming back to a view keeps
    // the row left there.
    if (modeloVisivel()->rowCount() > 0 && !gradeVisivel()->currentIndex().isValid())
        gradeVisivel()->setCurrentIndex(modeloVisivel()->index(0));
    // Called directly because switching views may change no current row, and then no signal would
    // refresh the buttons for the view now visible.
    CDSVendasAfterScroll();
}

int TFormConciliacaoCartao::linhaAtual() const
{
    const QModelIndex i = gradeVisivel()->currentIndex();
    // The row counts within the filtered view, so the same number means different receivables in
    // the two views. -1 stands for no current row.
    return i.isValid() && i.row() < modeloVisivel()->rowCount() ? i.row() : -1;
}

LinhaConciliacaoCartao *TFormConciliacaoCartao::registroAtual() const
{
    const int linha = linhaAtual();
    // Null when no row is current, so callers have to test it before reading a field.
    return linha < 0 ? nullptr : &modeloVisivel()->linha(linha);
}

void TFormConciliacaoCartao::AtualizaTotais()
{
    const EstadoConciliacaoDia e = m_motor->estado();
    const TotaisConciliacao t = CalculaTotais(m_motor->linhas(), e);
    lblTotTavil_Vendas->setText(QStringLiteral("Total Tavil: ") + valor(t.totalTavilVendas));
    lblCancTavil_Vendas->setText(QStringLiteral("Canc. Tavil: ") + valor(t.canceladoTavil));
    lblTotAdm_Vendas->setText(QStringLiteral("Total Adm: ") + valor(t.totalAdmVendas));
    lblCancAdm_Vendas->setText(QStringLiteral("Canc. Adm: ") + valor(t.canceladoAdm));
    lblTotTavil_Receb->setText(QStringLiteral("Total Tavil: ") + valor(t.totalTavilReceb));
    lblVlrAdm->setText(QStringLiteral("Total Adm: ") + valor(t.pagoAdm));
    // The fee and the discount are shown with their sign turned: a fee held as 12.50 appears as
    // minus 12.50.
    lblTaxaAdm->setText(QStringLiteral("Taxa Adm: ") + valor(-t.taxaAdm));
    lblDescAdm->setText(QStringLiteral("Desconto: ") + valor(-t.descontoAdm));
    lblPagoAdm->setText(RotuloPagoAdm(e) + valor(t.liquidoAdm()));
    // Without a discount the gross total and the discount line are hidden, leaving the amount paid
    // as the acquirer's figure.
    const bool comDesconto = t.descontoAdm > platform::Currency();
    lblDescAdm->setVisible(comDesconto);
    lblVlrAdm->setVisible(comDesconto);
    // the system's total and the fee stand left of the acquirer's total, or in its place without discounts
    for (QLabel *l : {lblTotTavil_Receb, lblTaxaAdm})
        m_totaisRecebimentos->removeWidget(l);
    // Column 2 holds lblVlrAdm and lblDescAdm in rows 0 and 1. With a discount they are visible,
    // so the two moved labels go to column 1; otherwise they are hidden and the moved labels take
    // those same cells.
    const int coluna = comDesconto ? 1 : 2;
    m_totaisRecebimentos->addWidget(lblTotTavil_Receb, 0, coluna, Qt::AlignRight);
    m_totaisRecebimentos->addWidget(lblTaxaAdm, 1, coluna, Qt::AlignRight);
}

void TFormConciliacaoCartao::ClicaStatus(int linhaVisivel)
{
    // Also covers the Enter key on a list without a current row, which arrives here as -1.
    if (linhaVisivel < 0 || linhaVisivel >= modeloVisivel()->rowCount())
        return;
    // A row has separate statuses for the sale and for the write-off, and the visible view decides
    // which one is explained. An empty text means there is nothing to tell, so no message opens.
    const QString texto = ExibeDivergencias(modeloVisivel()->linha(linhaVisivel),
                                            m_aba == AbaConciliacao::Vendas ? CampoStatus::Venda : CampoStatus::Baixa,
                                            m_motor->estado());
    if (!texto.isEmpty())
        shared::MostraMensagem(texto, platform::MessageKind::Information);
}

void TFormConciliacaoCartao::lbl_VlrTaxaClick(int linhaVisivel)
{
    if (m_aba != AbaConciliacao::Recebimentos || linhaVisivel < 0 || linhaVisivel >= m_modeloRecebimentos->rowCount())
        return;
    const LinhaConciliacaoCartao &r = m_modeloRecebimentos->linha(linhaVisivel);
    // The event filter finds the fee area by geometry alone, without looking at the row, so rows
    // with a zero net value or a cancellation are sorted out here.
    if (r.ADM_VLR_LIQ_RECEB == platform::Currency() || r.ADM_CANCELADA)
        return; // no fee shown
    shared::MostraMensagem(TextoDetalheTaxa(r), platform::MessageKind::Information);
}

void TFormConciliacaoCartao::CopiarStoneID1Click()
{
    // Without a current row or an identification, the clipboard keeps its earlier content.
    if (const LinhaConciliacaoCartao *r = registroAtual(); r && !r->STONE_ID.isEmpty())
        QApplication::clipboard()->setText(r->STONE_ID);
}

void TFormConciliacaoCartao::CopiarNAut1Click()
{
    if (const LinhaConciliacaoCartao *r = registroAtual(); r && !r->NUM_AUT.isEmpty())
        QApplication::clipboard()->setText(r->NUM_AUT);
}

bool TFormConciliacaoCartao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning false lets the frame still handle the loss of focus itself.
    if (objeto == DBCtrlGridLegenda && evento->type() == QEvent::FocusOut) {
        DBCtrlGridLegenda->hide();
        return false;
    }
    // The press is not consumed, so the click that closes the legend still does its normal work.
    // Labels inside the legend are excluded, so pressing on its text leaves it open.
    if (evento->type() == QEvent::MouseButtonPress && DBCtrlGridLegenda->isVisible()
        && (objeto == this || objeto == pnlVendas || objeto == pnlRecebimentos
            || (qobject_cast<QLabel *>(objeto) && !DBCtrlGridLegenda->isAncestorOf(static_cast<QWidget *>(objeto)))))
        DBCtrlGridLegenda->hide();
    for (QListView *g : {DBCtrlGrid1, DBCtrlGrid2}) {
        // Acting on the release means the list has already handled the press and made the clicked
        // row current before a message box can open.
        if (objeto == g->viewport() && evento->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            const QPoint pos = static_cast<QMouseEvent *>(evento)->position().toPoint();
            // The mouse position, indexAt and visualRect all use viewport coordinates, so they can
            // be compared without mapping, also when the list is scrolled.
            const QModelIndex idx = g->indexAt(pos);
            if (!idx.isValid())
                return false;
            // The view is taken from the list that got the click, since the areas are asked for
            // per view.
            const AreasPainel a = AreasDoPainel(g->visualRect(idx), g == DBCtrlGrid1 ? AbaConciliacao::Vendas
                                                                                      : AbaConciliacao::Recebimentos);
            if (a.status.contains(pos))
                ClicaStatus(idx.row());
            else if (a.marca.contains(pos))
                AlternaMarca(idx.row());
            else if (a.taxa.contains(pos))
                lbl_VlrTaxaClick(idx.row());
            return false;
        }
        if (objeto == g && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            // An invalid current index gives row -1 here.
            const int linha = g->currentIndex().row();
            // Space marks only receipts; in the sales list it goes on to the normal handling.
            if (tecla == Qt::Key_Space && g == DBCtrlGrid2) {
                AlternaMarca(linha);
                return true;
            }
            // Consumed even when there is nothing to show. If it went on, the dialog could take
            // Enter as a press of its default button and start an action the user did not choose.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ClicaStatus(linha);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice
