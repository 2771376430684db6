/*
 * Shows the billing section of the sale invoice and keeps it in step with its model,
 * m_faturamento, which it owns. Choices made in the selectors, buttons, grid editor and popup menu
 * go to the model; Atualiza then copies the model's state back to the controls, with m_atualizando
 * keeping that copy from being taken as a new choice. The model reaches the screen through
 * callbacks set in the constructor. Either the instalments or the payments are shown, following
 * painelPagamentos. Abre loads the configuration, the model and the customer, so it comes before
 * any use of the section.
 */
#include "backoffice/documents/sale/ui/billing_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/payments/ui/payment_dialogs.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/core/format.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::payments {

using platform::dataset::ClientDataSet;
using platform::dataset::DataSource;

TFaturamentoNFVendaWidget::TFaturamentoNFVendaWidget(sale::TDadosNFVenda &dados,
                                                     platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent), m_faturamento(std::make_unique<TFaturamentoNFVenda>(dados, conexao))
{
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    dblFormaPagtoSis = new QComboBox(this);
    dblParcelamento = new QComboBox(this);
    // Object names matter here: the foca callback below finds controls by name, so renaming one
    // breaks the focus moves that ask for it.
    dblFormaPagtoSis->setObjectName(QStringLiteral("dblFormaPagtoSis"));
    dblParcelamento->setObjectName(QStringLiteral("dblParcelamento"));
    LabelFatura = new QLabel(QStringLiteral("Forma de pagamento:"), this);
    LabelParcelamento = new QLabel(QStringLiteral("Parcelamento:"), this);
    f->addRow(LabelFatura, dblFormaPagtoSis);
    f->addRow(LabelParcelamento, dblParcelamento);
    dblPlanoContas = new QComboBox(this);
    dblPlanoContas->setObjectName(QStringLiteral("dblPlanoContas"));
    LabelPlanoConta = new QLabel(QStringLiteral("Plano de Contas:"), this);
    f->addRow(LabelPlanoConta, dblPlanoContas);
    l->addLayout(f);
    auto *linha = new QHBoxLayout;
    BitBtnFormasPagamento = new QPushButton(QStringLiteral("Formas de pagamento"), this);
    BitBtnFormasPagamento->setToolTip(QStringLiteral("Formas de pagamento"));
    BitBtnFormasPagamento->setObjectName(QStringLiteral("BitBtnFormasPagamento"));
    btnCreditoCliente = new QPushButton(QStringLiteral("Crédito do Cliente"), this);
    btnCreditoCliente->setObjectName(QStringLiteral("btnCreditoCliente"));
    lblJuros = new QLabel(this);
    linha->addWidget(BitBtnFormasPagamento);
    linha->addWidget(btnCreditoCliente);
    linha->addStretch();
    linha->addWidget(lblJuros);
    l->addLayout(linha);

    m_receber = new DataSource(this);
    // The source is given the address of a dataset inside the caller's dados, so dados has to
    // outlive this widget.
    m_receber->setDataSet(&dados.CDSCONTA_RECEBER);
    m_pagamentos = new DataSource(this);
    m_pagamentos->setDataSet(&dados.cdsPagamentos);
    DBGridFatura = new platform::ui::DBGrid(this);
    DBGridFatura->setDataSource(m_receber);
    DBGridFatura->setColumns({{QStringLiteral("DT_VENCTO"), QStringLiteral("Vencimento"), 90},
                              {QStringLiteral("VLR_CTAREC"), QStringLiteral("Valor"), 90},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Portador"), 140},
                              {QStringLiteral("NSU_CARTAO"), QStringLiteral("CV C. Crédito"), 110}});
    // Without this policy the grid would not emit customContextMenuRequested, and menuGrade would
    // never open the menu.
    DBGridFatura->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed because a scrolling view gets its tooltip events on the viewport but
    // its keys on the view itself; eventFilter tells them apart by the object.
    DBGridFatura->viewport()->installEventFilter(this);
    DBGridFatura->installEventFilter(this);
    PopupMenuDesdobramento = new QMenu(this);
    PopupMenuDesdobramento->setObjectName(QStringLiteral("PopupMenuDesdobramento"));
    RecalcularParcelas1 = PopupMenuDesdobramento->addAction(
        QStringLiteral("&Recalcular Parcelas"), this, &TFaturamentoNFVendaWidget::RecalculaTodasParcelas);
    RecalcularParcelas1->setObjectName(QStringLiteral("RecalcularParcelas1"));
    // Passing true limits the recalculation to the current instalment and those after it;
    // RecalculaTodasParcelas passes false.
    RecalcularPardelasdestepontoemdiante1 =
        PopupMenuDesdobramento->addAction(QStringLiteral("Recalcular &Parcelas deste ponto em diante"), this,
                                          [this] { m_faturamento->RecalculaParcelas(true); });
    RecalcularPardelasdestepontoemdiante1->setObjectName(
        QStringLiteral("RecalcularPardelasdestepontoemdiante1"));
    DBGridPagamentos = new platform::ui::DBGrid(this);
    DBGridPagamentos->setObjectName(QStringLiteral("DBGridPagamentos"));
    DBGridFatura->setObjectName(QStringLiteral("DBGridFatura"));
    DBGridPagamentos->setDataSource(m_pagamentos);
    DBGridPagamentos->setColumns({{QStringLiteral("DESC_FORMAPAGAMENTO"), QStringLiteral("Pagamento"), 200},
                                  {QStringLiteral("VLR_PAGTO"), QStringLiteral("Valor"), 90},
                                  {QStringLiteral("N_PARCELAS"), QStringLiteral("Parcelas"), 60}});
    editorFatura = new TEditorCelulas(
        DBGridFatura,
        {QStringLiteral("DT_VENCTO"), QStringLiteral("VLR_CTAREC"), QStringLiteral("NSU_CARTAO")},
        [this](const QString &campo, const QString &texto) {
            // The answer is kept until after the redraw, which runs for a refused value too, so
            // the controls show what the model really holds before the editor learns the outcome.
            const bool aceito = m_faturamento->AlteraParcela(campo, texto);
            Atualiza();
            return aceito;
        });
    // The bearer is picked from a list, not typed: the cell shows DESCRICAO, but it is the
    // ID_PORTADOR of the chosen option that reaches AlteraPortador.
    editorFatura->listaPara(
        QStringLiteral("DESCRICAO"),
        [this] {
            QVector<TEditorCelulas::Opcao> opcoes;
            ClientDataSet &portadores = m_faturamento->CDSCONTA_PORTADOR;
            // Walks the model's own dataset, so its cursor is left at the end; code that needs a
            // given bearer has to position it again.
            for (portadores.first(); !portadores.eof(); portadores.next())
                opcoes.push_back({int(portadores.fieldByName(QStringLiteral("ID_PORTADOR")).asInteger()),
                                  portadores.fieldByName(QStringLiteral("DESCRICAO")).asString()});
            return opcoes;
        },
        [this](int id) { m_faturamento->AlteraPortador(id); });
    // Enter past the last instalment goes on to the complementary information.
    editorFatura->aposUltimaCelula = [this] {
        if (focaInformacoesComplementares)
            focaInformacoesComplementares();
    };
    // Asked by the editor rather than set once, so it follows the model without a refresh.
    // Instalments can be edited only with painelPagamentos false and gradeHabilitada true.
    editorFatura->habilitado = [this] {
        return !m_faturamento->painelPagamentos && m_faturamento->gradeHabilitada;
    };
    // The lock covers the card number alone; due date and amount stay editable while
    // nsuCartaoTravado is set.
    editorFatura->somenteLeitura = [this](const QString &campo) {
        return m_faturamento->nsuCartaoTravado &&
               campo.compare(QStringLiteral("NSU_CARTAO"), Qt::CaseInsensitive) == 0;
    };
    // The instalments grid is added first, so it is the page shown until AlternaLayout picks
    // another.
    paineis = new QStackedWidget(this);
    paineis->addWidget(DBGridFatura);
    paineis->addWidget(DBGridPagamentos);
    l->addWidget(paineis);

    TFaturamentoNFVenda &fat = *m_faturamento;
    // These callbacks capture this, which is sound because the widget owns the model and the model
    // goes away with it.
    fat.atualizaTela = [this] { Atualiza(); };
    // exec() blocks, so the model resumes only once the dialog is closed. Its result code is not
    // passed on; the dialog works directly on passos.
    fat.mostraFormasPagamento = [this](TFormaPagamentoNFe &passos) {
        TFFormaPagamento dialogo(passos, this);
        dialogo.exec();
    };
    fat.senhaSupervisor = [] { return SenhaSupervisorDoLogado(); };
    // Other names are searched from the whole window, so the model can send the focus to controls
    // outside this section. An unknown name does nothing.
    fat.foca = [this](const QString &controle) {
        if (controle == QLatin1String("dblParcelamento"))
            dblParcelamento->setFocus();
        else if (QWidget *w = window()->findChild<QWidget *>(controle))
            w->setFocus();
    };
    // The cash-back history belongs to the customer registration; it opens when that form is installed.
    fat.abreHistoricoCashback = [this](ClientDataSet &programa, int idCliente, const QString &cliente) {
        QWidget *janela = shared::CriaFormulario(QStringLiteral("TFHistCashback"), this);
        if (!janela) {
            shared::MostraMensagem(shared::kTextoNaoDisponivel, platform::MessageKind::Information);
            return;
        }
        // The form is known here only as a QWidget, so its inputs travel as dynamic properties.
        // They must be set before exec(), which does not return until the form closes.
        janela->setProperty("id_cliente", idCliente);
        janela->setProperty("cliente", cliente);
        janela->setProperty("ID_CASHBACK", programa.fieldByName(QStringLiteral("ID_CASHBACK")).asInteger());
        if (auto *dialogo = qobject_cast<QDialog *>(janela))
            dialogo->exec();
        // The form has this widget as parent and would otherwise stay alive until the section is
        // destroyed, one more for each opening.
        delete janela;
    };
    connect(dblFormaPagtoSis, &QComboBox::currentIndexChanged, this,
            &TFaturamentoNFVendaWidget::formaEscolhida);
    connect(dblParcelamento, &QComboBox::currentIndexChanged, this,
            &TFaturamentoNFVendaWidget::planoEscolhido);
    connect(dblPlanoContas, &QComboBox::currentIndexChanged, this,
            &TFaturamentoNFVendaWidget::contaEscolhida);
    connect(BitBtnFormasPagamento, &QPushButton::clicked, this, [this] {
        m_faturamento->InformaFormasPagamento(false);
        Atualiza();
    });
    connect(btnCreditoCliente, &QPushButton::clicked, this, [this] {
        m_faturamento->btnCreditoClienteClick();
        Atualiza();
    });
    connect(DBGridFatura, &QWidget::customContextMenuRequested, this, &TFaturamentoNFVendaWidget::menuGrade);
    // Leaving the section for another control of the same window (PanelFaturaExit).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // Moving between two controls of the section is not an exit, nor is switching to another
        // application (agora is null) or opening a dialog (another window). Going from
        // dblParcelamento to a field elsewhere in the same window is, and runs the credit limit
        // check.
        if (antes && isAncestorOf(antes) && agora && !isAncestorOf(agora) && agora->window() == window())
            m_faturamento->VerificaLimiteCreditoAoSair();
    });
}

// Defined here, where TFaturamentoNFVenda is a complete type, as std::unique_ptr needs in order to
// delete it.
TFaturamentoNFVendaWidget::~TFaturamentoNFVendaWidget() = default;

void TFaturamentoNFVendaWidget::Abre()
{
    // The configuration is read before the model opens, so that opening already finds it loaded.
    m_faturamento->config.Le(m_faturamento->conexao());
    m_faturamento->Abre();
    // Amounts in the grids read "1.234,56".
    for (auto [dados, campo] : {std::pair{&m_faturamento->dados.CDSCONTA_RECEBER, "VLR_CTAREC"},
                                std::pair{&m_faturamento->dados.cdsPagamentos, "VLR_PAGTO"}})
        if (auto *f = dados->findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral(",0.00"));
    // Runs last because it ends in Atualiza, which fills the controls from the datasets opened
    // above; no separate redraw is needed.
    AtualizaCliente(m_faturamento->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
}

void TFaturamentoNFVendaWidget::AtualizaCliente(int idCliente)
{
    // Keep the redraw last: Atualiza shows only what the model holds at that moment, including the
    // state and hint of the credit button.
    m_faturamento->cliente.Le(m_faturamento->conexao(), idCliente);
    m_faturamento->AtualizaCreditoCliente();
    Atualiza();
}

void TFaturamentoNFVendaWidget::AtualizaTotal()
{
    // With a single payment form the plan is applied again for the new total. In the payments
    // layout the plan selector is hidden, so only the screen is refreshed.
    if (!m_faturamento->painelPagamentos)
        m_faturamento->dblParcelamentoChange();
    Atualiza();
}

void TFaturamentoNFVendaWidget::Atualiza()
{
    // Callbacks such as atualizaTela may come back here during a redraw; the inner call returns at
    // once and the outer one carries on.
    if (m_atualizando)
        return;
    m_atualizando = true;
    TFaturamentoNFVenda &fat = *m_faturamento;
    {
        // Clearing and refilling moves the current index, and without the blocker each move would
        // reach formaEscolhida.
        const QSignalBlocker b(dblFormaPagtoSis);
        dblFormaPagtoSis->clear();
        ClientDataSet &formas = fat.cdsFormasPgto;
        for (formas.first(); !formas.eof(); formas.next())
            dblFormaPagtoSis->addItem(formas.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                      formas.fieldByName(QStringLiteral("ID_FMAPGTO")).asString().toInt());
        // findData gives -1 when the model's form is not in the list, which leaves the selector
        // blank instead of on the first item.
        dblFormaPagtoSis->setCurrentIndex(dblFormaPagtoSis->findData(fat.formaSelecionada));
    }
    {
        const QSignalBlocker b(dblParcelamento);
        dblParcelamento->clear();
        ClientDataSet &planos = fat.cdsParcelamento;
        for (planos.first(); !planos.eof(); planos.next())
            dblParcelamento->addItem(planos.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                     int(planos.fieldByName(QStringLiteral("ID_PARCELA")).asInteger()));
        // As above, a plan that is not in the list leaves the selector blank.
        dblParcelamento->setCurrentIndex(dblParcelamento->findData(fat.planoSelecionado));
    }
    {
        const int conta = fat.dados.estado.dblPlanoContas;
        PreenchePlanoContas(dblPlanoContas, fat.CDSPLANO_CONTAS, conta);
        // the account the invoice holds is shown even when the list leaves it out (the sales integration
        // account, or one a recorded invoice was posted to)
        if (conta > 0 && dblPlanoContas->findData(conta) < 0) {
            // The first item added to an empty combo becomes current by itself, so signals are
            // held back here too.
            const QSignalBlocker b(dblPlanoContas);
            const QString codigo = shared::CodigoContaPlano(QString::number(conta));
            // For account 57 missing from the list, an item is appended with 57 as its data, so a
            // later choice reads back like the others. Its text is the description, followed by "
            // - " and the code unless the code is "0".
            dblPlanoContas->addItem(
                shared::DescricaoContaPlano(conta) +
                    (codigo == QLatin1String("0") ? QString() : QStringLiteral(" - ") + codigo),
                conta);
            dblPlanoContas->setCurrentIndex(dblPlanoContas->count() - 1);
        }
    }
    // without a chart account to choose (payment form 1) the selector is greyed
    shared::HabilitaControle(fat.planoContasHabilitado, dblPlanoContas, false);
    // The switch is made only when the flag differs from the layout last applied, so ordinary
    // refreshes leave the pages alone. When aoAlternarLayout is set, the owner arranges the layout
    // instead of AlternaLayout.
    if (m_layoutPagamentos != int(fat.painelPagamentos)) {
        m_layoutPagamentos = int(fat.painelPagamentos);
        if (aoAlternarLayout)
            aoAlternarLayout(fat.painelPagamentos);
        else
            AlternaLayout(fat.painelPagamentos);
    }
    // With painelPagamentos true and gradeHabilitada false the grid is enabled, yet editorFatura
    // still refuses edits, as its own test needs the opposite flag.
    DBGridFatura->setEnabled(fat.painelPagamentos || fat.gradeHabilitada);
    btnCreditoCliente->setEnabled(fat.btnCreditoClienteHabilitado);
    // The hint separates its lines with carriage returns, and a tooltip breaks on line feeds.
    // QString(...) makes a copy, because replace() changes the string it is called on and the
    // model's hint must stay as it is.
    btnCreditoCliente->setToolTip(
        QString(fat.btnCreditoClienteHint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // A zero rate blanks the label rather than showing a rate of 0.
    lblJuros->setText(fat.cJurosParc.isZero()
                          ? QString()
                          : QStringLiteral("Juros: %1 %")
                                .arg(platform::FormatFloat(QStringLiteral("0.00"), fat.cJurosParc)));
    m_atualizando = false;
}

void TFaturamentoNFVendaWidget::Entra(const QString &natOperacao)
{
    // The model reacts to the operation first, so the redraw shows whatever that changed.
    m_faturamento->PanelFaturaEnter(natOperacao);
    Atualiza();
}

void TFaturamentoNFVendaWidget::AlternaLayout(bool pagamentos)
{
    // In the payments layout the selectors are hidden, which puts the button right above the payments grid;
    // in the single-form layout it sits under the payment-form selector.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelFatura, dblFormaPagtoSis, LabelParcelamento,
                                                       dblParcelamento, LabelPlanoConta, dblPlanoContas})
        w->setVisible(!pagamentos);
    // Sets both the model's flag and the marker of the layout applied, so a direct call from
    // outside is not seen as a pending switch by the next Atualiza.
    m_faturamento->painelPagamentos = pagamentos;
    m_layoutPagamentos = int(pagamentos);
    // the instalments only read (editorFatura follows painelPagamentos) and stay enabled to be browsed
    DBGridFatura->setEnabled(pagamentos || m_faturamento->gradeHabilitada);
    paineis->setCurrentWidget(pagamentos ? static_cast<QWidget *>(DBGridPagamentos) : DBGridFatura);
}

QString TFaturamentoNFVendaWidget::UtilizacaoFormaAtual()
{
    ClientDataSet &formas = m_faturamento->cdsFormasPgto;
    for (int r = 0; r < formas.recordCount(); ++r) {
        // Record numbers start at 1 while r starts at 0. The search moves the dataset's cursor and
        // leaves it on the match, or on the last record when there is none.
        formas.setRecNo(r + 1);
        if (formas.fieldByName(QStringLiteral("ID_FMAPGTO")).asString().toInt() ==
            m_faturamento->formaSelecionada)
            return formas.fieldByName(QStringLiteral("UTILIZACAO")).asString().trimmed();
    }
    // No form selected, or one not in the list: the caller gets an empty text, the same as for a
    // form whose UTILIZACAO is blank.
    return {};
}

void TFaturamentoNFVendaWidget::formaEscolhida(int indice)
{
    // The index is -1 when the combo loses its selection, and during a redraw the change comes
    // from the model, not the user.
    if (indice < 0 || m_atualizando)
        return;
    // The order counts: the form is selected, then its exit rules run, and only then is a plan
    // suggested for it. The id is read from the combo first, since Atualiza rebuilds the items.
    m_faturamento->SelecionaFormaPagamento(dblFormaPagtoSis->itemData(indice).toInt());
    m_faturamento->dblFormaPagtoSisExit();
    m_faturamento->SugereParcelamento();
    Atualiza();
}

void TFaturamentoNFVendaWidget::planoEscolhido(int indice)
{
    if (indice < 0 || m_atualizando)
        return;
    // Takes the plan's id, not its position, so the order of the list has no bearing on the
    // choice.
    m_faturamento->SelecionaParcelamento(dblParcelamento->itemData(indice).toInt());
    Atualiza();
}

void TFaturamentoNFVendaWidget::contaEscolhida(int indice)
{
    // Atualiza fills this selector as well, and m_atualizando keeps that filling from being
    // recorded as a choice of account.
    if (indice < 0 || m_atualizando)
        return;
    m_faturamento->dblPlanoContasExit(dblPlanoContas->itemData(indice).toInt());
}

void TFaturamentoNFVendaWidget::RecalculaTodasParcelas()
{
    m_faturamento->RecalculaParcelas(false);
    // The focus moves on only after the recalculation, and stays where it is when no callback is
    // set.
    if (focaInformacoesComplementares)
        focaInformacoesComplementares();
}

bool TFaturamentoNFVendaWidget::eventFilter(QObject *objeto, QEvent *evento)
{
    // Tab reaches the grid before its own focus move: it goes to the complementary information instead
    // (Down on the last instalment appends nothing: the grid adds no rows)
    if (objeto == DBGridFatura && evento->type() == QEvent::KeyPress && focaInformacoesComplementares) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Tab with Shift, Ctrl or Alt keeps its usual meaning. Returning true for plain Tab
        // consumes the key; otherwise the grid would handle it too and move the focus again.
        if (tecla->key() == Qt::Key_Tab &&
            !(tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            focaInformacoesComplementares();
            return true;
        }
    }
    if (objeto == DBGridFatura->viewport() && evento->type() == QEvent::ToolTip) {
        const auto *dica = static_cast<QHelpEvent *>(evento);
        // The event came to the viewport, so its position already has the origin columnAt expects.
        // Past the last column the result is negative, campo stays null and any tip on display is
        // hidden.
        const int coluna = DBGridFatura->columnAt(dica->pos().x());
        const auto *campo = coluna >= 0 ? DBGridFatura->columnField(coluna) : nullptr;
        if (campo && campo->fieldName().compare(QStringLiteral("VLR_CTAREC"), Qt::CaseInsensitive) == 0)
            QToolTip::showText(dica->globalPos(), QStringLiteral("Tecle <enter> para recalcular as parcelas"),
                               DBGridFatura);
        else
            QToolTip::hideText();
        // Consumed for every column, so the grid shows no tooltip of its own over the cells.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFaturamentoNFVendaWidget::menuGrade(const QPoint &ponto)
{
    // Evaluated at each opening because the instalments come and go: with none, the menu still
    // appears but both actions are greyed.
    const bool temParcelas = !m_faturamento->dados.CDSCONTA_RECEBER.isEmpty();
    RecalcularParcelas1->setEnabled(temParcelas);
    RecalcularPardelasdestepontoemdiante1->setEnabled(temParcelas);
    // For a scrolling view the requested point is relative to the viewport, so mapping it from the
    // grid itself would shift the menu by the headers.
    PopupMenuDesdobramento->exec(DBGridFatura->viewport()->mapToGlobal(ponto));
}

} // namespace tavil::backoffice::payments
