/*
 * Builds the windows that keep payment plans: a list of plans, the dialog that edits one plan, and
 * a dialog that switches payment forms and their cashback on and off. In the edit dialog one plan
 * record is the shared state: one method writes it to the controls, another reads the controls
 * back, and handlers read before they change the record and show it again. The list opens the edit
 * dialog and refreshes afterwards, the edit dialog can open the activation dialog, and that one
 * can open the list. Two file-wide pointers remember the open list and the open activation dialog,
 * so the buttons leading to them hide instead of nesting a second copy.
 */
#include "backoffice/documents/payments/ui/plan_forms.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/header_caption.h"
#include "platform/ui/image_button.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::payments {

using platform::dataset::ClientDataSet;
using platform::dataset::DataSource;

namespace {

// Each item carries its id as item data, which is how mostra() finds a row and le() reads one
// back. Clearing and refilling changes the current index, so a call made after the signals are
// connected needs m_mostrando raised.
void carregaCombo(QComboBox *combo, const std::vector<std::pair<int, QString>> &itens)
{
    combo->clear();
    for (const auto &[id, texto] : itens)
        combo->addItem(texto, id);
}

// An instalment's day count takes only digits (and Backspace).
class DelegadoDias : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        // The base class picks the editor from the cell's data; text cells get a line edit, and
        // any other editor is returned unchanged by the cast below.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, opcao, indice);
        if (auto *e = qobject_cast<QLineEdit *>(editor)) {
            e->setObjectName(QStringLiteral("edDiasParcela"));
            // The pattern also matches an empty text, so a cell can be cleared. The validator
            // belongs to the editor and is destroyed with it.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        }
        return editor;
    }
};

} // namespace

// A positive idParcela loads that plan; any other value, such as the -1 sent by the list, starts
// from the defaults of the plan record. The order matters: controls first, then the combo
// contents, then mostra(), and the signals last, so that the first filling triggers no handler.
TFormCadParcelamento::TFormCadParcelamento(platform::db::Connection &conexao, int idParcela, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setWindowTitle(QStringLiteral("Cadastro de Parcelamento"));
    if (idParcela > 0) {
        plano = LeCadastroParcelamento(conexao, idParcela);
        // a stored plan is shown as its payment form allows
        AplicaRegraFormaPagamento(plano);
    }
    // Both flags are taken once from the plan as loaded. Typing another description later does not
    // unlock a system plan, and a new plan named like the debit-card one is not locked, because
    // its id is not positive.
    m_planoSistema = PlanoDoSistema(plano.DESCRICAO);
    m_planoDebito = plano.ID_PARCELA > 0 && plano.DESCRICAO == QStringLiteral("Cartão de Débito");
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    dbEditDescricao = new QLineEdit(this);
    dbEditDescricao->setMaxLength(60); // the size of TB_PARCELAMENTO.DESCRICAO
    dblFormaPagto = new QComboBox(this);
    speRecebAut = new QCheckBox(QStringLiteral("Recebimento automático"), this);
    SpinEditN_Parcelas = new QSpinBox(this);
    // A spin box clamps what it is given: a count of 120 would be shown as 99, and le() would then
    // read 99 into the plan.
    SpinEditN_Parcelas->setRange(0, 99);
    SpinEditIntervalo = new QSpinBox(this);
    SpinEditIntervalo->setRange(0, 999);
    DBCheckBoxEntrada = new QCheckBox(QStringLiteral("Requer Entrada"), this);
    DBCheckBoxStatus = new QCheckBox(QStringLiteral("Ativo"), this);
    edPercent_juros = new QDoubleSpinBox(this);
    edPercent_juros->setDecimals(2);
    // Without this the spin box would stop at Qt's default maximum of 99.99.
    edPercent_juros->setMaximum(999999999.99);
    rbParcLojista = new QRadioButton(QStringLiteral("Lojista"), this);
    rbParcEmissor = new QRadioButton(QStringLiteral("Emissor/Adm Cartão"), this);
    DBLookupComboBoxContaBanc = new QComboBox(this);
    DBLookupComboBoxPortador = new QComboBox(this);
    ValueListEditor1 = new QTableWidget(0, 1, this);
    ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("Dias entre as parcelas")});
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    // A view does not take ownership of its delegate, so the table is made its parent.
    ValueListEditor1->setItemDelegate(new DelegadoDias(ValueListEditor1));
    // Shows and accepts the decimal comma whatever the system's locale; the value read by le() is
    // a plain double.
    edPercent_juros->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    f->addRow(QStringLiteral("Código:"),
              new QLabel(idParcela > 0 ? QString::number(idParcela) : QString(), this));
    f->addRow(QStringLiteral("Descrição:"), dbEditDescricao);
    BitBtnCalculadora = new QPushButton(QStringLiteral("..."), this);
    BitBtnCalculadora->setObjectName(QStringLiteral("BitBtnCalculadora"));
    BitBtnCalculadora->setToolTip(QStringLiteral("Ativar formas de pagamento"));
    // When this dialog is reached from the activation dialog, by way of the plan list, the button
    // is hidden, so a second activation dialog cannot be stacked on the first.
    BitBtnCalculadora->setVisible(!TFativaFormaPagamento::Aberto());
    auto *forma = new QHBoxLayout;
    forma->addWidget(dblFormaPagto, 1);
    forma->addWidget(BitBtnCalculadora);
    f->addRow(QStringLiteral("Forma de pagamento:"), forma);
    f->addRow(QString(), speRecebAut);
    // The label and the combo share one panel so that they appear and disappear together with
    // automatic receipt.
    pnlPlanContaRecebAut = new QWidget(this);
    pnlPlanContaRecebAut->setObjectName(QStringLiteral("pnlPlanContaRecebAut"));
    DBLookupComboBox1 = new QComboBox(pnlPlanContaRecebAut);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    auto *planoConta = new QHBoxLayout(pnlPlanContaRecebAut);
    planoConta->setContentsMargins(0, 0, 0, 0);
    planoConta->addWidget(new QLabel(QStringLiteral("Plano de conta:"), pnlPlanContaRecebAut));
    planoConta->addWidget(DBLookupComboBox1, 1);
    f->addRow(QString(), pnlPlanContaRecebAut);
    f->addRow(QStringLiteral("Número de parcelas:"), SpinEditN_Parcelas);
    f->addRow(QStringLiteral("Intervalo em dias:"), SpinEditIntervalo);
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(DBCheckBoxEntrada);
    marcas->addWidget(DBCheckBoxStatus);
    f->addRow(QString(), marcas);
    f->addRow(QStringLiteral("% Juros acréscimo:"), edPercent_juros);
    auto *parc = new QHBoxLayout;
    parc->addWidget(rbParcLojista);
    parc->addWidget(rbParcEmissor);
    f->addRow(QStringLiteral("Parcelado com:"), parc);
    lblParceladoComNota = new QLabel(
        QStringLiteral("Opção valida apenas para Cartão Crédito\nno POS (integrado Stone ou Daxo)"), this);
    f->addRow(QString(), lblParceladoComNota);
    f->addRow(QStringLiteral("Conta bancária:"), DBLookupComboBoxContaBanc);
    f->addRow(
        QString(),
        new QLabel(QStringLiteral("Caso deseje vincular a uma conta bancária, selecione-a acima: (Opcional)"),
                   this));
    f->addRow(QStringLiteral("Portador:"), DBLookupComboBoxPortador);
    f->addRow(QString(),
              new QLabel(QStringLiteral("Caso deseje vincular a um portador, selecione-o acima: (Opcional)"),
                         this));
    f->addRow(QStringLiteral("Edição das parcelas:"), ValueListEditor1);
    l->addLayout(f);
    auto *b = new QHBoxLayout;
    btngravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    b->addStretch();
    b->addWidget(btngravar);
    b->addWidget(btnCancelar);
    l->addLayout(b);

    // The combos must be filled before mostra(), which can only select ids already among their
    // items.
    carregaCombo(dblFormaPagto, FormasPagamentoPlano(conexao, m_planoSistema));
    carregaCombo(DBLookupComboBoxContaBanc, ContasBancariasPlano(conexao, plano.ID_CONTA));
    carregaCombo(DBLookupComboBoxPortador, PortadoresPlano(conexao));
    // This vector and the items of DBLookupComboBox1 keep the same order. le() uses the combo's
    // index directly in the vector, so sorting or filtering one of them alone would pair a plan
    // with the wrong account.
    m_contasRecebAut = ContasRecebimentoAutomatico(conexao);
    for (const TContaRecebimentoAutomatico &c : m_contasRecebAut)
        DBLookupComboBox1->addItem(c.descricao, c.idCtaPla);
    // a plan without its own account proposes the general cash account
    if (plano.ID_PLANOCONTA <= 0)
        for (std::size_t i = 0; i < m_contasRecebAut.size(); ++i)
            if (m_contasRecebAut[i].descricao.compare(QStringLiteral("Caixa Geral"), Qt::CaseInsensitive) ==
                0) {
                // The account and its bank are taken from the same entry, because mostra() looks
                // for the pair. The first match wins; without one the plan keeps no account. Only
                // the record in memory changes until Grava().
                plano.ID_PLANOCONTA = m_contasRecebAut[i].idCtaPla;
                plano.ID_BANCO = m_contasRecebAut[i].idBanco;
                break;
            }
    mostra();
    connect(speRecebAut, &QCheckBox::toggled, pnlPlanContaRecebAut, &QWidget::setVisible);
    connect(SpinEditN_Parcelas, &QSpinBox::valueChanged, this, &TFormCadParcelamento::refazLinhas);
    connect(SpinEditIntervalo, &QSpinBox::valueChanged, this, &TFormCadParcelamento::refazLinhas);
    // A down payment falls due on day zero, hence "000" in the first row; unticking leaves the
    // rows alone. This handler also runs when mostra() ticks the box, which does no harm because
    // mostra() writes the rows from the plan after the check boxes.
    connect(DBCheckBoxEntrada, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado && ValueListEditor1->rowCount() > 0)
            ValueListEditor1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("000")));
    });
    connect(dblFormaPagto, &QComboBox::currentIndexChanged, this, [this] {
        if (m_mostrando)
            return;
        // Takes in what was typed in the other controls first; otherwise mostra() below would
        // overwrite it with the older values of the record.
        le();
        // the bank account and bearer belong to the instant forms only
        if (!shared::FormaPagamentoInstantanea(plano.DESC_FORMAPAGAMENTO)) {
            // Zero stands for no link; mostra() then selects the item holding 0 or, when there is
            // none, the first one.
            plano.ID_CONTA = 0;
            plano.ID_PORTADOR = 0;
        }
        AplicaRegraFormaPagamento(plano);
        mostra();
    });
    // The nested dialog is run through this function, looked up at each click, so a caller can
    // replace exec() with its own way of driving it.
    executaDialogo = [](QDialog &d) { return d.exec(); };
    connect(BitBtnCalculadora, &QPushButton::clicked, this, [this] {
        // Keeps the values typed so far, since the handler ends by showing the record again.
        le();
        {
            // The inner scope destroys the activation dialog before the forms are read again.
            TFativaFormaPagamento ativacao(m_conexao, this);
            executaDialogo(ativacao);
        }
        // a form switched on there is offered here now
        m_mostrando = true;
        // Refilling moves the current index. Without the flag the form handler would run in the
        // middle, read an empty combo as form 0 and store that in the plan.
        carregaCombo(dblFormaPagto, FormasPagamentoPlano(m_conexao, m_planoSistema));
        m_mostrando = false;
        // Selects the plan's form again by its id, as the refilled combo has lost its selection.
        mostra();
    });
    connect(btngravar, &QPushButton::clicked, this, &TFormCadParcelamento::Grava);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the plan record to the controls. While m_mostrando is set, the handlers that would read
// half-updated controls back into the record return at once.
void TFormCadParcelamento::mostra()
{
    m_mostrando = true;
    dbEditDescricao->setText(plano.DESCRICAO);
    // findData gives -1 for a form that is not offered, which leaves the combo without a
    // selection.
    dblFormaPagto->setCurrentIndex(dblFormaPagto->findData(plano.ID_FMAPGTO));
    SpinEditN_Parcelas->setValue(plano.N_PARCELAS);
    SpinEditIntervalo->setValue(plano.INTERVALO);
    DBCheckBoxEntrada->setChecked(plano.ENTRADA == QLatin1String("S"));
    DBCheckBoxStatus->setChecked(plano.STATUS == QLatin1String("A"));
    edPercent_juros->setValue(plano.PERCENT_JUROS);
    speRecebAut->setChecked(plano.recebimentoAutomatico);
    speRecebAut->setEnabled(plano.DESC_FORMAPAGAMENTO == QStringLiteral("Cartão"));
    // Set here as well as by the toggled signal, because the signal is not sent when the box keeps
    // its state and is not yet connected on the first call.
    pnlPlanContaRecebAut->setVisible(plano.recebimentoAutomatico);
    {
        int indice = -1;
        // Two passes, the exact pair first and the account alone second. With entries (5, bank 1)
        // and (5, bank 2), a plan on account 5 and bank 2 selects index 1, while one on account 5
        // and bank 9 selects index 0. With no match the index stays -1, and le() then keeps the
        // plan's own account.
        for (std::size_t i = 0; i < m_contasRecebAut.size() && indice < 0; ++i)
            if (m_contasRecebAut[i].idCtaPla == plano.ID_PLANOCONTA &&
                m_contasRecebAut[i].idBanco == plano.ID_BANCO)
                indice = int(i);
        for (std::size_t i = 0; i < m_contasRecebAut.size() && indice < 0; ++i)
            if (m_contasRecebAut[i].idCtaPla == plano.ID_PLANOCONTA)
                indice = int(i);
        DBLookupComboBox1->setCurrentIndex(indice);
    }
    // Qt does not let the checked button of an exclusive pair be unchecked directly, so going from
    // 0 to 1 is done by the second call. For the same reason -1 can leave an earlier mark in
    // place; le() goes by the payment form and not by the mark alone.
    rbParcLojista->setChecked(plano.crdParceladoCom == 0);
    rbParcEmissor->setChecked(plano.crdParceladoCom == 1);
    // An id missing from the list gives -1, raised here to the first item. The bearer below works
    // the same way.
    DBLookupComboBoxContaBanc->setCurrentIndex(
        std::max(0, DBLookupComboBoxContaBanc->findData(plano.ID_CONTA)));
    DBLookupComboBoxPortador->setCurrentIndex(
        std::max(0, DBLookupComboBoxPortador->findData(plano.ID_PORTADOR)));
    // The table follows the stored day texts one row for each; setItem deletes the item it
    // replaces.
    ValueListEditor1->setRowCount(int(plano.linhas.size()));
    QStringList nomes;
    for (int i = 0; i < plano.linhas.size(); ++i) {
        ValueListEditor1->setItem(i, 0, new QTableWidgetItem(plano.linhas.at(i)));
        nomes << QStringLiteral("Parcela %1").arg(i + 1);
    }
    ValueListEditor1->setVerticalHeaderLabels(nomes);
    // Comes after the values because a change of form or count also changes what may be edited.
    habilitaControles();
    m_mostrando = false;
}

// Decides from the plan record, not from the controls, so the record must be current when this
// runs.
void TFormCadParcelamento::habilitaControles()
{
    // a control and the label that names it
    const QList<QLabel *> rotulos = findChildren<QLabel *>();
    // QFormLayout makes the label of a row the buddy of its field widget, and that link is used
    // here to grey both together.
    auto habilita = [&rotulos](QWidget *w, bool ligado) {
        w->setEnabled(ligado);
        for (QLabel *r : rotulos)
            if (r->buddy() == w)
                r->setEnabled(ligado);
    };
    // the fixed plans keep their description, count, interval, form and down payment; the store-credit and
    // cash-back plans their form, count and interval; the debit-card plan everything
    const bool fixo = plano.ID_PARCELA > 0 && plano.ID_PARCELA < kPrimeiroParcelamentoLivre;
    // With the debit-card plan this is false, and as each rule below starts from it, every control
    // handled here is disabled.
    const bool editavel = !m_planoDebito;
    // The three ways of describing the instalments are locked or released together. A new plan has
    // no positive id, so it is never taken for a fixed one.
    const bool parcelas = editavel && !fixo && !m_planoSistema && plano.ID_FMAPGTO != 2;
    habilita(dbEditDescricao, editavel && !fixo);
    habilita(dblFormaPagto, editavel && !fixo && !m_planoSistema);
    BitBtnCalculadora->setEnabled(editavel);
    habilita(SpinEditN_Parcelas, parcelas);
    habilita(SpinEditIntervalo, parcelas);
    habilita(ValueListEditor1, parcelas);
    // A down payment needs at least one further instalment: 2 instalments enable the box, 1
    // disables it.
    DBCheckBoxEntrada->setEnabled(editavel && !fixo && plano.N_PARCELAS > 1);
    DBCheckBoxStatus->setEnabled(editavel);
    habilita(edPercent_juros, editavel && plano.ID_FMAPGTO != 1 && plano.ID_FMAPGTO != 2);
    // The same test decides in le() whether a choice is stored, so the radio buttons and the
    // record agree.
    const bool parceladoCom = editavel && ParceladoComHabilitado(plano.ID_FMAPGTO);
    rbParcLojista->setEnabled(parceladoCom);
    rbParcEmissor->setEnabled(parceladoCom);
    lblParceladoComNota->setEnabled(parceladoCom);
    const bool instantanea = editavel && shared::FormaPagamentoInstantanea(plano.DESC_FORMAPAGAMENTO);
    habilita(DBLookupComboBoxContaBanc, instantanea);
    habilita(DBLookupComboBoxPortador, instantanea);
}

// Runs when the count or the interval changes and builds the day rows anew, so days typed by hand
// are replaced.
void TFormCadParcelamento::refazLinhas()
{
    if (m_mostrando)
        return;
    le();
    plano.linhas = LinhasParcelas(plano.N_PARCELAS, plano.INTERVALO);
    // On a new plan each change of count or interval also clears the down payment, so it has to be
    // ticked after those are set.
    if (plano.ID_PARCELA < 0 && plano.N_PARCELAS > 0)
        plano.ENTRADA = QStringLiteral("N");
    mostra();
}

// The reverse of mostra(). The plan's id is not read, as no control edits it, and neither are the
// flags taken at construction.
void TFormCadParcelamento::le()
{
    plano.DESCRICAO = dbEditDescricao->text();
    plano.ID_FMAPGTO = dblFormaPagto->currentData().toInt();
    // The name goes with the id because the rules for instant forms and for automatic receipt
    // compare the name.
    plano.DESC_FORMAPAGAMENTO = dblFormaPagto->currentText();
    plano.N_PARCELAS = SpinEditN_Parcelas->value();
    plano.INTERVALO = SpinEditIntervalo->value();
    plano.ENTRADA = DBCheckBoxEntrada->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    plano.STATUS = DBCheckBoxStatus->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    plano.PERCENT_JUROS = edPercent_juros->value();
    plano.recebimentoAutomatico = speRecebAut->isChecked();
    // Gives -1 when the form does not allow the choice, 1 for the issuer, and 0 otherwise, also
    // when neither button is marked.
    plano.crdParceladoCom = !ParceladoComHabilitado(plano.ID_FMAPGTO) ? -1
                            : rbParcEmissor->isChecked()              ? 1
                                                                      : 0;
    plano.ID_CONTA = DBLookupComboBoxContaBanc->currentData().toInt();
    plano.ID_PORTADOR = DBLookupComboBoxPortador->currentData().toInt();
    // With nothing selected the previous account and bank stay in the plan, so an account missing
    // from the list is not wiped by opening and saving.
    if (const int i = DBLookupComboBox1->currentIndex(); i >= 0 && i < int(m_contasRecebAut.size())) {
        plano.ID_PLANOCONTA = m_contasRecebAut[std::size_t(i)].idCtaPla;
        plano.ID_BANCO = m_contasRecebAut[std::size_t(i)].idBanco;
    }
    plano.linhas.clear();
    // A cell without an item counts as an empty text, so that position i still means instalment i
    // + 1.
    for (int i = 0; i < ValueListEditor1->rowCount(); ++i)
        plano.linhas << (ValueListEditor1->item(i, 0) ? ValueListEditor1->item(i, 0)->text() : QString());
}

bool TFormCadParcelamento::Grava()
{
    le();
    // Tells the two kinds of failure apart: filled in, a check refused the plan; still empty after
    // a false result, the write itself failed.
    std::optional<TFalhaCadastro> falha;
    if (!GravaParcelamento(m_conexao, plano, QDate::currentDate(), &falha)) {
        // a refused check leaves the dialog open; a failed write closes it
        if (!falha)
            reject();
        return false;
    }
    // The list reads the id from the plan record after this, so the record must stay intact until
    // the dialog is destroyed.
    accept();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
namespace {

// QPointer turns null when its window is destroyed, so Aberta() and Aberto() cannot return a
// dangling pointer.
QPointer<TFormBrowseParcelamento> g_listaAberta;
QPointer<TFativaFormaPagamento> g_ativacaoAberta;

// Widens every column of the grid that is narrower than a value of the rows it holds.
void alargaColunasAosValores(QTableView *grade)
{
    const QAbstractItemModel *m = grade->model();
    QHeaderView *h = grade->horizontalHeader();
    if (!m || !h)
        return;
    const QFontMetrics medida(grade->font());
    // The room around a cell's text: twice the focus margin plus one, and two pixels more. With a
    // focus margin of 2 that is 2 * 3 + 2 = 8, so a text 60 pixels wide widens a 43-pixel column
    // to 68.
    const int margem =
        2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1) + 2;
    for (int s = 0; s < h->count(); ++s) {
        // Starting from the present width means a column can only grow. All rows held by the model
        // are measured, so the cost rises with rows times columns.
        int precisa = h->sectionSize(s);
        for (int l = 0; l < m->rowCount(); ++l)
            precisa = std::max(precisa, medida.horizontalAdvance(m->index(l, s).data().toString()) + margem);
        if (precisa > h->sectionSize(s))
            h->resizeSection(s, precisa);
    }
}

} // namespace

TFormBrowseParcelamento::TFormBrowseParcelamento(platform::db::Connection &conexao, QWidget *parent)
    : TFormPadraoBrowse(parent, &conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormBrowseParcelamento"));
    setWindowTitle(QStringLiteral("Cadastro de Parcelamentos"));
    // The latest list created is the registered one; the destructor and closeEvent therefore
    // compare before they clear the pointer.
    g_listaAberta = this;
    stabela = QStringLiteral("TB_PARCELAMENTO");
    scampocodigo = QStringLiteral("ID_PARCELA");
    bAjustarColumn = false;
    // The registration is run through this function, which a caller may replace; its result must
    // be a QDialog code, as abreCadastro() compares it with Accepted.
    ExecutaCadastro = [](TFormCadParcelamento &f) { return f.exec(); };
    QRYCADASTRO->setSql(SqlPlanosCadastro());
    DBGridPrincipal->setColumns(
        {{QStringLiteral("ID_PARCELA"), QStringLiteral("Código"), 43},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 250},
         {QStringLiteral("N_PARCELAS"), QStringLiteral("Quantidade parcelas"), 115},
         {QStringLiteral("INTERVALO"), QStringLiteral("Intervalo parcelas"), 101},
         {QStringLiteral("PERCENT_JUROS"), QStringLiteral("% Juros acréscimo"), 105},
         {QStringLiteral("DESC_PARC_COM"), QStringLiteral("Parcelado Com"), 80},
         {QStringLiteral("DESCENTRADA"), QStringLiteral("Requer entrada"), 89},
         {QStringLiteral("DESCFORMA_PAGTO"), QStringLiteral("Forma de pagamento"), 120},
         {QStringLiteral("INTERVALO_VAR"), QStringLiteral("Parcelas detalhadas"), 576},
         {QStringLiteral("DESC_CONTA"), QStringLiteral("Conta"), 120},
         {QStringLiteral("DESC_PORTADOR"), QStringLiteral("Portador"), 120}});
    // searching, printing, filtering and viewing are not offered on the plans (nor their menu items)
    for (platform::ui::TImageButton *b :
         {ImageButtonProcura, ImageButtonImprimir, ImageButtonFiltrar, ImageButtonVisualizar})
        b->setEnabled(false);
    for (QAction *a :
         {MenuItemProcurarClientes, MenuItemImprimirClientes, MenuItemFiltrarCliente, MenuItemTodosClientes})
        a->setEnabled(false);
    // Handed to the checks made before a plan is altered or deleted, and read again whenever the
    // list is shown.
    iParcConsignado = ParcelamentoConsignado(conexao);
    // the grid lays its widths out again whenever its rows are read or sorted
    const auto alarga = [this] { alargaColunasAosValores(DBGridPrincipal); };
    // Connected before Carrega() so the first load is covered too. The connections hold for this
    // model object only; a grid given another model would need them again.
    connect(DBGridPrincipal->model(), &QAbstractItemModel::modelReset, this, alarga);
    connect(DBGridPrincipal->model(), &QAbstractItemModel::layoutChanged, this, alarga);
    Carrega();
}

TFormBrowseParcelamento::~TFormBrowseParcelamento()
{
    if (g_listaAberta == this)
        g_listaAberta = nullptr;
}

TFormBrowseParcelamento *TFormBrowseParcelamento::Aberta()
{
    return g_listaAberta.data();
}

bool TFormBrowseParcelamento::event(QEvent *event)
{
    // The base class handles the event first. The zero timer then waits for the event loop and,
    // being tied to this object, does not fire if the list is destroyed meanwhile.
    const bool r = TFormPadraoBrowse::event(event);
    // what takes the activation is known once the window system has moved it
    if (event->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, &TFormBrowseParcelamento::FormDeactivate);
    return r;
}

void TFormBrowseParcelamento::FormDeactivate()
{
    // another program taking the activation leaves the list as it is
    if (!isVisible() || isActiveWindow() || !QApplication::activeWindow())
        return;
    // the list's own registration, question or message keeps it open
    const auto daLista = [this](QWidget *w) {
        // Walks up the parents of a window. An activation dialog opened from a plan's registration
        // leads to the registration and then to this list, so the list stays; the activation
        // dialog that itself opened the list does not lead here, so returning to it closes the
        // list.
        for (; w; w = w->parentWidget())
            if (w == this)
                return true;
        return false;
    };
    // The modal widget is checked as well, since a question can be open without being the active
    // window.
    if (daLista(QApplication::activeWindow()) || daLista(QApplication::activeModalWidget()))
        return;
    close();
}

void TFormBrowseParcelamento::closeEvent(QCloseEvent *event)
{
    // The base class decides first and may refuse. Once closed, the list no longer counts as open
    // even if the object lives on, so the next request creates a new one.
    TFormPadraoBrowse::closeEvent(event);
    if (event->isAccepted() && g_listaAberta == this)
        g_listaAberta = nullptr;
}

// Opens the dataset the first time and rereads it afterwards. The display format comes after that,
// on a field looked up with a null check, and the buttons are then set for the current row.
void TFormBrowseParcelamento::Carrega()
{
    if (CDSCADASTRO.active())
        CDSCADASTRO.refresh();
    else
        CDSCADASTRO.open();
    if (platform::dataset::Field *f = CDSCADASTRO.findField(QStringLiteral("PERCENT_JUROS")))
        f->setDisplayFormat(shared::sFormatoQtde);
    DSCADASTRODataChange();
    alargaColunasAosValores(DBGridPrincipal);
}

void TFormBrowseParcelamento::FormShow()
{
    TFormPadraoBrowse::FormShow();
    iParcConsignado = ParcelamentoConsignado(m_conexao);
    alargaColunasAosValores(DBGridPrincipal);
}

// Gives 0 when there is no current plan, which the callers treat as nothing to alter.
int TFormBrowseParcelamento::idAtual() const
{
    return !CDSCADASTRO.active() || CDSCADASTRO.isEmpty()
               ? 0
               : int(CDSCADASTRO.fieldByName(QStringLiteral("ID_PARCELA")).asInteger());
}

void TFormBrowseParcelamento::DSCADASTRODataChange()
{
    // The base class sets the buttons first, so the restriction must follow it. Plan 1 cannot be
    // altered from here: ids 0 and 1 disable the button and its menu item, 2 enables them.
    TFormPadraoBrowse::DSCADASTRODataChange();
    const int id = idAtual();
    ImageButtonAlterar->setEnabled(id > 0 && id != 1);
    MenuItemAlterarCliente->setEnabled(id > 0 && id != 1);
}

// Edits a stored plan, or a new one for -1, and then puts the cursor on the plan saved. After a
// cancelled edit it returns to the plan that was opened; after a cancelled new plan there is none
// to look for.
void TFormBrowseParcelamento::abreCadastro(int idParcela)
{
    int gravado = 0;
    {
        // The list is the parent, which is what keeps FormDeactivate() from closing it while the
        // registration is active. The id is copied out before the scope destroys the dialog.
        TFormCadParcelamento cad(m_conexao, idParcela, this);
        if (ExecutaCadastro(cad) == QDialog::Accepted)
            gravado = cad.plano.ID_PARCELA;
    }
    CDSCADASTRO.refresh();
    if (gravado > 0)
        CDSCADASTRO.locate(scampocodigo, gravado);
    else if (idParcela > 0)
        CDSCADASTRO.locate(scampocodigo, idParcela);
    DBGridPrincipal->setFocus();
}

void TFormBrowseParcelamento::ImageButtonNovoClick()
{
    if (ImageButtonNovo->isEnabled())
        abreCadastro(-1);
}

void TFormBrowseParcelamento::ImageButtonAlterarClick()
{
    const int id = idAtual();
    // The cheap tests come first, so PodeAlterarParcelamento is asked only about an existing plan
    // whose button is enabled.
    if (!ImageButtonAlterar->isEnabled() || id <= 0 ||
        !PodeAlterarParcelamento(m_conexao, id, iParcConsignado))
        return;
    abreCadastro(id);
}

bool TFormBrowseParcelamento::ValidaExclusao()
{
    // The plan's own check runs only when the general one has agreed.
    return TFormPadraoBrowse::ValidaExclusao() &&
           PodeExcluirParcelamento(m_conexao, idAtual(), iParcConsignado);
}

// ---------------------------------------------------------------------------------------------------------
TFativaFormaPagamento::TFativaFormaPagamento(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setWindowTitle(QStringLiteral("Ativar formas de pagamento"));
    g_ativacaoAberta = this;
    auto *l = new QVBoxLayout(this);
    m_fonte = new DataSource(this);
    m_fonte->setDataSet(&qryFormPag);
    DBCtrlGrid1 = new platform::ui::DBGrid(this);
    DBCtrlGrid1->setDataSource(m_fonte);
    DBCtrlGrid1->setColumns({{QStringLiteral("ID_FMAPGTO"), QStringLiteral("Código"), 50},
                             {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 250},
                             {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 80},
                             {QStringLiteral("CASHBACK"), QStringLiteral("Gera Cashback"), 100}});
    platform::ui::FitColumnsToContents(DBCtrlGrid1);
    // an inactive form's row is shown disabled
    DBCtrlGrid1->onDrawColumnCell = [this](platform::ui::GridCell &c) {
        // Looked up again for each cell painted, so no field pointer is kept across a reload.
        const platform::dataset::Field *status = qryFormPag.findField(QStringLiteral("STATUS"));
        if (c.datasetEmpty || !status)
            return;
        // Reads the row being painted without moving the current record. Record numbers start at 1
        // and valueAt at 0, so record 3 is read at index 2.
        if (qryFormPag.valueAt(c.recNo - 1, status->index()).toString() != QLatin1String("A"))
            c.fontColor = DBCtrlGrid1->palette().color(QPalette::Disabled, QPalette::Text);
    };
    l->addWidget(DBCtrlGrid1);
    auto *b = new QHBoxLayout;
    btnAtiva = new QPushButton(this);
    btnAtivaCash = new QPushButton(this);
    btnCadastrarParcelamento = new QPushButton(QStringLiteral("Cadastrar Parcelamento"), this);
    btngravar = new QPushButton(QStringLiteral("OK"), this);
    b->addWidget(btnAtiva);
    b->addWidget(btnAtivaCash);
    b->addWidget(btnCadastrarParcelamento);
    b->addStretch();
    b->addWidget(btngravar);
    l->addLayout(b);
    // The signal is connected only after this, so the first button captions come from the call
    // inside Carrega().
    Carrega();
    connect(m_fonte, &DataSource::dataChanged, this, &TFativaFormaPagamento::AtualizaBotoes);
    connect(btnAtiva, &QPushButton::clicked, this, [this] {
        // The id is kept before the reload, which may move the current row, and is then used to
        // return to the same form. When the change is not made, the rows are left as they are.
        const QString id = idAtual();
        if (AlternaStatusFormaPagamento(m_conexao, id)) {
            Carrega();
            qryFormPag.locate(QStringLiteral("ID_FMAPGTO"), id);
        }
        DBCtrlGrid1->setFocus();
    });
    connect(btnAtivaCash, &QPushButton::clicked, this, [this] {
        const QString id = idAtual();
        if (AlternaCashbackFormaPagamento(m_conexao, id)) {
            Carrega();
            qryFormPag.locate(QStringLiteral("ID_FMAPGTO"), id);
        }
        DBCtrlGrid1->setFocus();
    });
    // the plan list opens over this dialog (or comes to the front); the button hides while it is open
    btnCadastrarParcelamento->setVisible(!TFormBrowseParcelamento::Aberta());
    connect(btnCadastrarParcelamento, &QPushButton::clicked, this, [this] {
        TFormBrowseParcelamento *lista = TFormBrowseParcelamento::Aberta();
        if (!lista) {
            // Made a child of this dialog because a modal dialog blocks the windows that are not
            // its own children. The Window flag below still gives it a frame of its own.
            lista = new TFormBrowseParcelamento(m_conexao, this);
            lista->setWindowFlag(Qt::Window);
            // Closing must destroy the list, since it is the destroyed signal that brings the
            // button back.
            lista->setAttribute(Qt::WA_DeleteOnClose);
            // The list can also be destroyed while this dialog is being torn down, when the button
            // may already be gone, so the pointer is checked before use.
            QPointer<QPushButton> botao = btnCadastrarParcelamento;
            connect(lista, &QObject::destroyed, botao, [botao] {
                if (botao)
                    botao->setVisible(true);
            });
        }
        // Serves both cases: a new list is shown, and one already open is brought to the front.
        lista->show();
        lista->raise();
        lista->activateWindow();
        btnCadastrarParcelamento->setVisible(false);
        DBCtrlGrid1->setFocus();
    });
    // The toggles act at each click, so nothing is left to be saved here.
    connect(btngravar, &QPushButton::clicked, this, &QDialog::accept);
}

TFativaFormaPagamento::~TFativaFormaPagamento()
{
    if (g_ativacaoAberta == this)
        g_ativacaoAberta = nullptr;
}

TFativaFormaPagamento *TFativaFormaPagamento::Aberto()
{
    return g_ativacaoAberta.data();
}

// Reads the forms again and refreshes what depends on them; callers that need the same row must
// locate it afterwards.
void TFativaFormaPagamento::Carrega()
{
    CarregaFormasAtivacao(m_conexao, qryFormPag);
    // Detached first, so that the next call is a real change of dataset and not the same pointer
    // set again.
    m_fonte->setDataSet(nullptr);
    m_fonte->setDataSet(&qryFormPag);
    AtualizaBotoes();
}

QString TFativaFormaPagamento::idAtual() const
{
    return qryFormPag.isEmpty() ? QString() : qryFormPag.fieldByName(QStringLiteral("ID_FMAPGTO")).asString();
}

// The captions name what a click will do, the opposite of the present state: a form with status
// "A" shows "Inativar Forma". With no rows both offer activation.
void TFativaFormaPagamento::AtualizaBotoes()
{
    const bool ativa = !qryFormPag.isEmpty() &&
                       qryFormPag.fieldByName(QStringLiteral("STATUS")).asString() == QLatin1String("A");
    const bool cash =
        !qryFormPag.isEmpty() &&
        qryFormPag.fieldByName(QStringLiteral("GERA_CASHBACK")).asString() == QLatin1String("S");
    btnAtiva->setText(ativa ? QStringLiteral("Inativar Forma") : QStringLiteral("Ativar Forma"));
    btnAtivaCash->setText(cash ? QStringLiteral("Inativar Cashback") : QStringLiteral("Ativar Cashback"));
}

} // namespace tavil::backoffice::payments
