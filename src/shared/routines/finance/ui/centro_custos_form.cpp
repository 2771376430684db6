/*
 * Lets the user split an amount among cost centres by percentage or value. The window holds no
 * figures of its own: `regras` keeps the split and the rules, and this code passes input to it and
 * redraws from it. The first showing loads the data, preencheCentros fills the centres and mostra
 * rebuilds the grid and the totals line. Adding, removing or changing account goes through
 * `regras` first and then mostra. OK closes only if `regras` confirms, and the other ways out
 * cancel there first.
 */
#include "shared/routines/finance/ui/centro_custos_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::shared {

using platform::Currency;

namespace {

// An empty or unreadable field counts as zero, so callers cannot tell it from a typed 0.
Currency Numero(const QLineEdit *e)
{
    Currency c;
    if (!Currency::tryParse(e->text().trimmed(), &c))
        return Currency();
    return c;
}

} // namespace

// `regras` is built before the body because the body asks it for the accounts and for which
// account control to show.
TFNFCompraCentroCustos::TFNFCompraCentroCustos(QWidget *owner, platform::db::Connection &conexao,
                                               TRateioCentroCustos &rateio,
                                               const std::vector<TItemCentroCustos> *itens, Currency total,
                                               int idPlanoConta)
    : QDialog(owner), regras(conexao, rateio, itens, total, idPlanoConta)
{
    setObjectName(QStringLiteral("TFNFCompraCentroCustos"));
    setWindowTitle(QStringLiteral("Centro de Custos"));
    resize(560, 400);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Plano de Contas"), this), 0, 0);
    lblPlanoConta = new QLabel(this);
    lblPlanoConta->setObjectName(QStringLiteral("lblPlanoConta"));
    topo->addWidget(lblPlanoConta, 0, 1, 1, 3);
    cbPlanoContas = new QComboBox(this);
    cbPlanoContas->setObjectName(QStringLiteral("cbPlanoContas"));
    // Shares the grid cell of lblPlanoConta; further down one of the two is hidden, depending on
    // whether the account is chosen per item.
    topo->addWidget(cbPlanoContas, 0, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Centro de Custos"), this), 1, 0);
    cbCC = new QComboBox(this);
    cbCC->setObjectName(QStringLiteral("cbCC"));
    topo->addWidget(cbCC, 1, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Informe o Percentual"), this), 2, 0);
    edtPercentual = new QLineEdit(this);
    edtPercentual->setObjectName(QStringLiteral("edtPercentual"));
    topo->addWidget(edtPercentual, 2, 1);
    auto *rotuloValor = new QLabel(QStringLiteral("Informe o Valor"), this);
    topo->addWidget(rotuloValor, 2, 2);
    edtValor = new QLineEdit(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    topo->addWidget(edtValor, 2, 3);
    btnAdicionar = new QPushButton(QStringLiteral("+"), this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnAdicionar->setToolTip(QStringLiteral("Incluir o centro de custos"));
    topo->addWidget(btnAdicionar, 2, 4);
    raiz->addLayout(topo);
    grdCC = new QTableWidget(this);
    grdCC->setObjectName(QStringLiteral("grdCC"));
    grdCC->setColumnCount(3);
    grdCC->setHorizontalHeaderLabels(
        {QStringLiteral("Centro de Custos"), QStringLiteral("Percentual"), QStringLiteral("Valor")});
    grdCC->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdCC->verticalHeader()->hide();
    // Lines change by adding and by Delete, never in the cell, so the rules see each change.
    grdCC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCC->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCC->setSelectionMode(QAbstractItemView::SingleSelection);
    raiz->addWidget(grdCC);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    raiz->addWidget(lblTotal);
    lblMsgCompra =
        new QLabel(QStringLiteral("** Caso não for informado percentuais/valores o sistema irá fazer o "
                                  "rateio dos valores nos Centros de Custo indicados na Compra**"),
                   this);
    lblMsgCompra->setObjectName(QStringLiteral("lblMsgCompra"));
    lblMsgCompra->setWordWrap(true);
    raiz->addWidget(lblMsgCompra);
    auto *botoes = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);

    // The 4 and 2 passed here equal the decimals that mostra displays for percentage and value.
    InstalaFiltroTecla(edtPercentual,
                       [](const QLineEdit &e, QChar &c) { FiltraTeclaValor(e, c, 4, false, false); });
    InstalaFiltroTecla(edtValor,
                       [](const QLineEdit &e, QChar &c) { FiltraTeclaValor(e, c, 2, false, false); });
    // "Informe o Valor" only when there is an amount to split
    rotuloValor->setEnabled(total > Currency());
    edtValor->setEnabled(total > Currency());
    const bool porItem = regras.PlanoDeContaPorItem();
    cbPlanoContas->setVisible(porItem);
    lblPlanoConta->setVisible(!porItem);
    // Entries keep the order of CDSPlanoContaItens: the combo's index is what SelecionaPlanoItens
    // receives and what planoItensAtual sets, so sorting the combo would select the wrong account.
    for (const TPlanoContaItens &c : regras.CDSPlanoContaItens)
        cbPlanoContas->addItem(c.descricao, c.idCtaPla);
    for (QWidget *w : {static_cast<QWidget *>(edtPercentual), static_cast<QWidget *>(edtValor),
                       static_cast<QWidget *>(grdCC)})
        w->installEventFilter(this);
    // activated fires on the user's choice alone, so setting the index in FormShow does not load
    // the account a second time.
    connect(cbPlanoContas, &QComboBox::activated, this, &TFNFCompraCentroCustos::cbPlanoContasChange);
    connect(btnAdicionar, &QPushButton::clicked, this, &TFNFCompraCentroCustos::btnAdicionarClick);
    connect(btnOK, &QPushButton::clicked, this, &TFNFCompraCentroCustos::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFNFCompraCentroCustos::reject);
}

void TFNFCompraCentroCustos::showEvent(QShowEvent *event)
{
    // Show events can repeat, for instance after minimizing; loading once keeps the lines already
    // entered.
    if (!m_mostrado)
        FormShow();
    QDialog::showEvent(event);
}

void TFNFCompraCentroCustos::FormShow()
{
    m_mostrado = true;
    // Has to come first: the current account, its description and its centres, read below, are
    // taken from `regras` after this call.
    regras.FormShow();
    if (regras.PlanoDeContaPorItem())
        cbPlanoContas->setCurrentIndex(regras.planoItensAtual);
    else
        lblPlanoConta->setText(regras.qryCC.descricaoPlanoConta);
    preencheCentros();
    mostra();
}

void TFNFCompraCentroCustos::cbPlanoContasChange(int indice)
{
    // The account is switched before the redraw, as both calls below read what it leaves in
    // `regras`.
    regras.SelecionaPlanoItens(indice);
    preencheCentros();
    mostra();
}

// The centres of the loaded account, each one's id kept as the entry's data.
void TFNFCompraCentroCustos::preencheCentros()
{
    cbCC->clear();
    for (const TCentroCusto &c : regras.qryCC.centros)
        cbCC->addItem(c.descricao, c.idCC);
    // With no centres the index is -1, and btnAdicionarClick then passes 0 as the centre.
    cbCC->setCurrentIndex(cbCC->count() > 0 ? 0 : -1);
}

void TFNFCompraCentroCustos::mostra()
{
    // Grid rows follow this list one to one, and Delete hands the row number back to Remove, so
    // the grid must not be reordered.
    const TRateioCentroCustos linhas = regras.LinhasEmVista();
    grdCC->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const TCentroCustoRateio &l = linhas[std::size_t(i)];
        grdCC->setItem(i, 0, new QTableWidgetItem(l.descricao));
        auto *p = new QTableWidgetItem(platform::FormatFloat(QStringLiteral(",0.0000"), l.percentual));
        p->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdCC->setItem(i, 1, p);
        auto *v = new QTableWidgetItem(platform::FormatFloat(QStringLiteral(",0.00"), l.valor));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdCC->setItem(i, 2, v);
    }
    // The total to split, then the sums of percentages and values so far, so the user sees what is
    // still left.
    lblTotal->setText(QStringLiteral("Total: ") +
                      platform::FormatFloat(QStringLiteral("###,##0.00"), regras.TOTAL) +
                      QStringLiteral("    Percentual: ") +
                      platform::FormatFloat(QStringLiteral("##0.0000"), regras.SomarPercentuais()) +
                      QStringLiteral("    Rateado: ") +
                      platform::FormatFloat(QStringLiteral(",0.00"), regras.SomarValores()));
}

bool TFNFCompraCentroCustos::btnAdicionarClick()
{
    TCentroCustosRateio::TCampo foco = TCentroCustosRateio::TCampo::Centro;
    const Currency valor = Numero(edtValor);
    // A percentage above zero takes precedence: 10 with value 50 goes by percentage, 0 with value
    // 50 by value. With both at zero it also counts as percentage.
    const bool porPercentual = Numero(edtPercentual) > Currency() || valor <= Currency();
    if (!regras.Adiciona(cbCC->currentIndex() >= 0 ? cbCC->currentData().toInt() : 0, Numero(edtPercentual),
                         valor, &foco)) {
        // A value was refused, so the percentage field holds zero or unreadable text at most; it
        // is emptied and the user corrects the value alone.
        if (!porPercentual && foco == TCentroCustosRateio::TCampo::Valor)
            edtPercentual->clear();
        (foco == TCentroCustosRateio::TCampo::Centro       ? static_cast<QWidget *>(cbCC)
         : foco == TCentroCustosRateio::TCampo::Percentual ? static_cast<QWidget *>(edtPercentual)
                                                           : static_cast<QWidget *>(edtValor))
            ->setFocus();
        // The typed value stays, and the focus goes to the field Adiciona pointed out.
        return false;
    }
    edtPercentual->clear();
    edtValor->clear();
    mostra();
    // While the split is below 100 the next centre is offered: after 60 the selection moves on,
    // and after another 40 it stays. On the last centre there is nothing to advance to, and only
    // the focus returns to the list.
    if (regras.SomarPercentuais() < Currency(100)) {
        if (cbCC->currentIndex() + 1 < cbCC->count())
            cbCC->setCurrentIndex(cbCC->currentIndex() + 1);
        cbCC->setFocus();
    }
    return true;
}

void TFNFCompraCentroCustos::btnOKClick()
{
    // A refusal leaves the window open with the lines as they are.
    if (!regras.Confirma())
        return;
    accept();
}

// QDialog brings Escape and the window's close button here too, so they undo the split just as
// "Cancelar" does.
void TFNFCompraCentroCustos::reject()
{
    regras.Cancela();
    QDialog::reject();
}

void TFNFCompraCentroCustos::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget *foco = focusWidget();
        // On a button or the grid Enter keeps the dialog's usual handling; elsewhere, as in the
        // combos, it moves to the next control.
        if (qobject_cast<QPushButton *>(foco) || qobject_cast<QTableWidget *>(foco))
            return QDialog::keyPressEvent(event);
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFNFCompraCentroCustos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == grdCC && tecla->key() == Qt::Key_Delete) {
        // Ctrl+Delete, or Delete with no current row, removes nothing but is still consumed.
        if (!(tecla->modifiers() & Qt::ControlModifier) && grdCC->currentRow() >= 0) {
            regras.Remove(grdCC->currentRow());
            mostra();
        }
        return true;
    }
    // Enter adds from a field holding an amount; on an empty one it stays (Enter does not move from edits)
    if (enter && (objeto == edtPercentual || objeto == edtValor)) {
        if (Numero(static_cast<QLineEdit *>(objeto)) > Currency())
            btnAdicionarClick();
        // Consumed even when nothing was added: passed on, it would reach keyPressEvent and move
        // the focus away from where btnAdicionarClick put it.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::shared
