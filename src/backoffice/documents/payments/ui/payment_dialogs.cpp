/*
 * Builds the four payment dialogs, payment forms and instalments for sales and for purchases, as
 * thin screens over step objects held in `passos`. Widget signals call a step, and Atualiza then
 * copies the steps' state back into the widgets with signals blocked, so a redraw does not start
 * another step. A payment-forms dialog hands its steps callbacks to set the focus and to open the
 * matching instalment dialog as its child. The grids show the steps' own datasets. The step
 * objects are held by reference and must outlive their dialogs.
 */
#include "backoffice/documents/payments/ui/payment_dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <QVBoxLayout>

#include "backoffice/documents/payments/edicao_parcelas.h"
#include "backoffice/documents/payments/planos.h"
#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"
#include "shared/routines/registrations/card_registrations.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice::payments {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSource;
using platform::dataset::GridColumn;

namespace {

// The zeros of the pattern keep a zero amount visible, with two decimals.
QString valor(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v);
}

// Confirming a payment takes the amount from the field's text. Atualiza fills that field with
// RESTANTE, so leaving it untouched pays the whole remainder and overtyping it pays a part.
Currency lido(const QLineEdit *e)
{
    Currency c;
    Currency::tryParse(e->text().trimmed(), &c);
    return c;
}

// Amounts in the grids read "1.234,56".
void formatoMoeda(platform::dataset::ClientDataSet *dados, const QString &campo)
{
    // A null dataset or a missing field is skipped without an error, so the grid still opens.
    if (auto *f = dados ? dados->findField(campo) : nullptr)
        f->setDisplayFormat(QStringLiteral(",0.00"));
}

// The grid is a child of `pai`, which destroys it; the data source has to live as long as the grid
// shows it.
platform::ui::DBGrid *grade(QWidget *pai, DataSource *fonte, const QVector<GridColumn> &colunas)
{
    auto *g = new platform::ui::DBGrid(pai);
    g->setDataSource(fonte);
    g->setColumns(colunas);
    return g;
}

void preenche(QComboBox *combo, const QStringList &itens, const QString &atual)
{
    // Clearing and refilling changes the current text, and the dialogs connect that change to a
    // step. Without the blocker each redraw would select an entry the user did not choose, and in
    // the instalment dialogs the handler would call Atualiza again from inside itself.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    combo->addItems(itens);
    // A text that is not among the items leaves the first one showing.
    combo->setCurrentText(atual);
}

// Both buttons come back through `ok` and `cancelar` with nothing connected to them; the callers
// decide what a click does.
QPushButton *botoes(QDialog *d, QVBoxLayout *l, QPushButton **ok, QPushButton **cancelar,
                    const QString &textoOk)
{
    auto *linha = new QHBoxLayout;
    *ok = new QPushButton(textoOk, d);
    *cancelar = new QPushButton(QStringLiteral("Cancelar"), d);
    linha->addStretch();
    linha->addWidget(*ok);
    linha->addWidget(*cancelar);
    l->addLayout(linha);
    return *ok;
}

// SENHA_GERENTE_NFV "S": entering an instalment grid asks for the supervisor; without it the focus goes
// to OK.
void pedeSenhaNaGrade(TEditorCelulas *editor, platform::db::Connection &conexao, QPushButton *ok)
{
    // The parameter is read once, when the dialog is built. When it is off, `autoriza` stays empty
    // and TEditorCelulas opens cells without asking.
    if (!SenhaGerenteNasParcelas(conexao))
        return;
    editor->autoriza = [] { return SenhaSupervisorDoLogado(); };
    editor->recusado = [ok] { ok->setFocus(); };
}

// The parts both instalment dialogs share: operation and plan selectors, the grid and OK/Cancel.
struct PartesParcelamento
{
    // Plain pointers to widgets the dialog owns as their parent; the struct only carries them from
    // montaParcelamento to the constructors.
    QFormLayout *formulario;
    QComboBox *operacao, *planos;
    platform::ui::DBGrid *grade;
    QPushButton *ok, *cancelar;
};

PartesParcelamento montaParcelamento(QDialog *d, bool operacaoVisivel, DataSource *fonte,
                                     const QVector<GridColumn> &colunas, const QString &texto)
{
    d->setWindowTitle(QStringLiteral("Parcelamento"));
    auto *l = new QVBoxLayout(d);
    if (!texto.isEmpty())
        l->addWidget(new QLabel(texto, d));
    auto *f = new QFormLayout;
    PartesParcelamento p{};
    p.formulario = f;
    // The operation list is created even when it stays hidden, because the constructors name it
    // and connect to it without a check. Its first entry, "Crédito", becomes current here, before
    // anything is connected, so no step runs for it.
    p.operacao = new QComboBox(d);
    p.operacao->addItems({QStringLiteral("Crédito"), QStringLiteral("Débito")});
    p.operacao->setVisible(operacaoVisivel);
    if (operacaoVisivel)
        f->addRow(QStringLiteral("Operação:"), p.operacao);
    p.planos = new QComboBox(d);
    f->addRow(QStringLiteral("Parcelamento"), p.planos);
    l->addLayout(f);
    p.grade = grade(d, fonte, colunas);
    l->addWidget(p.grade);
    botoes(d, l, &p.ok, &p.cancelar, QStringLiteral("OK"));
    // Cancel closes an instalment dialog without consulting the steps, unlike the payment-forms
    // dialogs, whose steps may refuse it.
    QObject::connect(p.cancelar, &QPushButton::clicked, d, &QDialog::reject);
    return p;
}

// The names the tests and the keyboard find the instalment dialogs' controls by.
void nomeiaParcelamento(QDialog *d, const char *nome, const PartesParcelamento &p)
{
    d->setObjectName(QLatin1String(nome));
    p.operacao->setObjectName(QStringLiteral("cbOperacao"));
    p.planos->setObjectName(QStringLiteral("ComboBoxParcelamento"));
    p.grade->setObjectName(QStringLiteral("DBGridFatura"));
    p.ok->setObjectName(QStringLiteral("BitBtnOK"));
    p.cancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    // Cancel takes the focus by mouse only, so Tab does not stop on it.
    p.cancelar->setFocusPolicy(Qt::ClickFocus);
}

// The grid's menu: every instalment again, or those after the current one; then the focus on OK.
template <class Passos>
void menuRecalculo(platform::ui::DBGrid *grade, Passos &passos, QPushButton *ok, QAction **todas,
                   QAction **seguintes)
{
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    *todas = new QAction(QStringLiteral("&Recalcular Parcelas"), grade);
    (*todas)->setObjectName(QStringLiteral("RecalcularParcelas1"));
    *seguintes = new QAction(QStringLiteral("Recalcular &Parcelas deste ponto em diante"), grade);
    (*seguintes)->setObjectName(QStringLiteral("RecalcularPardelasdestepontoemdiante1"));
    grade->addAction(*todas);
    grade->addAction(*seguintes);
    // One handler serves both actions: the flag is false for recalculating all instalments and
    // true for those from the current one on. `passos` is captured by reference and has to outlive
    // the grid, which owns the actions.
    for (auto [acao, aPartirDaAtual] : {std::pair{*todas, false}, std::pair{*seguintes, true}})
        QObject::connect(acao, &QAction::triggered, grade, [&passos, ok, aPartirDaAtual] {
            passos.RecalculaParcelas(aPartirDaAtual);
            ok->setFocus();
        });
}

// The bearer column chosen from the plans' bearers; the rule passes it on to the following instalments.
template <class Passos> void listaPortadores(TEditorCelulas *editor, Passos &passos)
{
    // Both functions read the bearers from the database when they run, so a bearer registered
    // while the dialog is open appears the next time the list opens.
    editor->listaPara(
        QStringLiteral("DESCRICAO"),
        [&passos] {
            QVector<TEditorCelulas::Opcao> opcoes;
            // PortadoresPlano starts with an empty entry of id 0. It is left out here because the
            // cell editor adds its own blank entry.
            for (const auto &[id, nome] : PortadoresPlano(passos.formas.conexao()))
                if (id > 0)
                    opcoes.push_back({id, nome});
            return opcoes;
        },
        [&passos](int id) {
            // The editor hands back only the id, so the name is looked up again. The blank choice,
            // id 0, reaches AlteraPortador with an empty name.
            QString nome;
            for (const auto &[i, n] : PortadoresPlano(passos.formas.conexao()))
                if (i == id)
                    nome = n;
            passos.AlteraPortador(id, nome);
        });
}

// Over the value column only, the grid tells that Enter recalculates.
class DicaColunaValor : public QObject
{
public:
    DicaColunaValor(platform::ui::DBGrid *grade, const QString &campo)
        : QObject(grade), m_grade(grade), m_campo(campo)
    {
        // A scroll area receives its tooltip events on the viewport, not on the grid itself, so
        // the filter is installed there.
        grade->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != m_grade->viewport() || evento->type() != QEvent::ToolTip)
            return false;
        const auto *dica = static_cast<QHelpEvent *>(evento);
        // The event's position is relative to the viewport, which is what columnAt expects. It
        // gives -1 to the right of the last column, and then no field is looked up.
        const int coluna = m_grade->columnAt(dica->pos().x());
        const auto *campo = coluna >= 0 ? m_grade->columnField(coluna) : nullptr;
        if (campo && campo->fieldName().compare(m_campo, Qt::CaseInsensitive) == 0)
            QToolTip::showText(dica->globalPos(), QStringLiteral("Tecle <enter> para recalcular as parcelas"),
                               m_grade);
        else
            QToolTip::hideText();
        // Each tooltip event over the cells ends here, so the grid shows no tooltip of its own on
        // the other columns.
        return true;
    }

private:
    platform::ui::DBGrid *m_grade;
    QString m_campo;
};

// The keys of both instalment dialogs: F3 presses OK; Enter hands a list's focus on, presses a focused
// button, and is kept by the grid (OK is pressed by itself or by F3 only). True when the key was used.
bool teclaParcelamento(QDialog *dialogo, QPushButton *ok, QKeyEvent *event,
                       const std::function<void()> &proximo)
{
    if (event->key() == Qt::Key_F3) {
        // click() does nothing on a disabled button, so F3 cannot get past a disabled OK.
        ok->click();
        return true;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QWidget *foco = dialogo->focusWidget();
    if (qobject_cast<QComboBox *>(foco)) {
        proximo();
        return true;
    }
    // With the focus on a button the key goes back to QDialog's handling. Anywhere else, the grid
    // included, it is reported as used, so that QDialog does not press its default button.
    return !qobject_cast<QPushButton *>(foco);
}

// Enter in the amount field of both payment-forms dialogs confirms the amount once: the dialog's default
// button must not take it again. True when the key was used.
bool enterConfirmaValor(QEvent *evento, const std::function<void()> &confirma)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    confirma();
    return true;
}

// The buttons and the remaining-amount edit of both payment-forms dialogs, over their own steps.
template <class Dialogo> void ligaDialogoFormas(Dialogo *d)
{
    // The list change carries the new text to the steps. Changes made by Atualiza do not arrive
    // here, because preenche blocks the signals.
    QObject::connect(d->ComboBoxFormaPagamento, &QComboBox::currentTextChanged, d,
                     [d](const QString &t) { d->passos.SelecionaItem(t); });
    QObject::connect(d->BitBtnConfirmaPagamento, &QPushButton::clicked, d, &Dialogo::Confirma);
    // Both dialogs filter Enter on this field before the edit sees it, so a key press does not
    // reach Confirma a second time through returnPressed.
    QObject::connect(d->DBRestante, &QLineEdit::returnPressed, d, &Dialogo::Confirma);
    // The steps have the last word: when btngravarClick or BitBtnCancelarClick returns false, the
    // dialog stays open.
    QObject::connect(d->btngravar, &QPushButton::clicked, d, [d] {
        if (d->passos.btngravarClick())
            d->accept();
    });
    QObject::connect(d->BitBtnCancelar, &QPushButton::clicked, d, [d] {
        if (d->passos.BitBtnCancelarClick())
            d->reject();
    });
}

// The steps' opening runs once, the first time the dialog shows.
template <class Dialogo> void abreDialogoFormas(Dialogo *d, bool &mostrado)
{
    // A dialog that is hidden and shown again receives another show event. Without this flag
    // FormShow would run again over payments already entered.
    if (mostrado)
        return;
    mostrado = true;
    d->passos.FormShow();
    d->Atualiza();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
TFParcelamentoNFE::TFParcelamentoNFE(TParcelamentoNFE &p, QWidget *parent) : QDialog(parent), passos(p)
{
    m_fonte = new DataSource(this);
    // The grid works directly on the steps' receivables, so there is no copy to write back when
    // the dialog closes.
    m_fonte->setDataSet(&passos.formas.CDSCONTA_RECEBER);
    const PartesParcelamento partes =
        montaParcelamento(this, passos.operacaoVisivel, m_fonte,
                          {{QStringLiteral("DOCUMENTO"), QStringLiteral("Duplicata"), 90},
                           {QStringLiteral("DT_VENCTO"), QStringLiteral("Vencimento"), 90},
                           {QStringLiteral("VLR_CTAREC"), QStringLiteral("Valor"), 90},
                           {QStringLiteral("DESCRICAO"), QStringLiteral("Portador"), 120},
                           {QStringLiteral("NSU_CARTAO"), QStringLiteral("CV C. Crédito"), 100}},
                          QStringLiteral("Informe a condição de pagamento e as parcelas desta venda:"));
    nomeiaParcelamento(this, "FParcelamentoNFE", partes);
    cbOperacao = partes.operacao;
    ComboBoxParcelamento = partes.planos;
    DBGridFatura = partes.grade;
    BitBtnOK = partes.ok;
    BitBtnCancelar = partes.cancelar;
    btnDadosCartao = new QPushButton(QStringLiteral("Cartão..."), this);
    btnDadosCartao->setObjectName(QStringLiteral("btnDadosCartao"));
    btnDadosCartao->setToolTip(QStringLiteral("Informar o grupo de cartões"));
    // Keeps QDialog from choosing this button as the default one that Enter presses.
    btnDadosCartao->setAutoDefault(false);
    // The card button appears together with the operation list: both follow operacaoVisivel.
    btnDadosCartao->setVisible(passos.operacaoVisivel);
    if (partes.formulario && passos.operacaoVisivel)
        partes.formulario->addRow(QString(), btnDadosCartao);
    connect(btnDadosCartao, &QPushButton::clicked, this, &TFParcelamentoNFE::btnDadosCartaoClick);
    // Tab leaves the instalments for OK
    DBGridFatura->setTabKeyNavigation(false);
    new DicaColunaValor(DBGridFatura, QStringLiteral("VLR_CTAREC"));
    menuRecalculo(DBGridFatura, passos, BitBtnOK, &RecalcularParcelas1,
                  &RecalcularPardelasdestepontoemdiante1);
    // DOCUMENTO is not in the list, so the instalment's number cannot be typed over. DESCRICAO
    // opens as a list, since listaPortadores registers it below and the editor prefers the list to
    // a line edit.
    editorFatura = new TEditorCelulas(
        DBGridFatura,
        {QStringLiteral("DT_VENCTO"), QStringLiteral("VLR_CTAREC"), QStringLiteral("DESCRICAO"),
         QStringLiteral("NSU_CARTAO")},
        [this](const QString &campo, const QString &texto) { return passos.AlteraParcela(campo, texto); });
    listaPortadores(editorFatura, passos);
    // Read at each attempt to open a cell, so the grid follows gradeHabilitada as the plan
    // changes.
    editorFatura->habilitado = [this] { return passos.gradeHabilitada; };
    pedeSenhaNaGrade(editorFatura, passos.formas.conexao(), BitBtnOK);
    connect(cbOperacao, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        passos.SelecionaOperacao(t);
        Atualiza();
    });
    connect(ComboBoxParcelamento, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        passos.SelecionaPlano(t);
        Atualiza();
    });
    // A false from BitBtnOKClick keeps the dialog open with the instalments as they are.
    connect(BitBtnOK, &QPushButton::clicked, this, [this] {
        if (passos.BitBtnOKClick())
            accept();
    });
    // The opening steps run in the constructor and not at the first show, so the steps are ready
    // even if the dialog is never executed. TFFormaPagamento relies on this when it confirms store
    // credit and cash-back without showing the dialog.
    passos.FormShow();
    Atualiza();
}

// Fills the card form from the current payment and instalment, runs it, and passes the answers to
// the steps, which apply them to the plan.
void TFParcelamentoNFE::btnDadosCartaoClick()
{
    ClientDataSet &pag = *passos.formas.cdsPagamentos;
    ClientDataSet &parcelas = passos.formas.CDSCONTA_RECEBER;
    // Reads a field of the current row as text and gives an empty string for a closed or empty
    // dataset, an absent field or a null value.
    const auto texto = [](const ClientDataSet &d, const char *campo) {
        const auto *f = d.active() && !d.isEmpty() ? d.findField(QString::fromLatin1(campo)) : nullptr;
        return f && !f->isNull() ? f->asString() : QString();
    };
    // The card form receives bare pointers to these two lists. They are declared before `pos`, so
    // they are destroyed after it and stay valid for its whole life.
    const auto bandeiras = shared::CriaListaBandeiras();
    const auto administradoras = shared::CriaListaAdministradoras();
    shared::pos::TFormPagamentoCartaoPOS pos(passos.formas.conexao(), this);
    const auto *campoValor = pag.findField(QStringLiteral("VLR_PAGTO"));
    // A missing or null payment value becomes zero, which is then also the amount shown.
    const Currency montante = campoValor && !campoValor->isNull() ? campoValor->asCurrency() : Currency();
    pos.lbCartaoNum->setText(QStringLiteral("Cartão 1/1"));
    pos.lbCartaoValor->setText(valor(montante));
    pos.cValor = montante;
    pos.bEntrada = false;
    pos.sOperacao = cbOperacao->currentText();
    pos.sNumAut = texto(pag, "NUM_AUT");
    pos.sBandeira = texto(pag, "BANDEIRA");
    pos.sAdministradora = texto(pag, "ADMINISTRADORA");
    pos.sPortador = texto(parcelas, "DESCRICAO");
    pos.sTipoTransacaoCartao = QStringLiteral("POS");
    pos.bExibeParcelamento = false;
    pos.bObrigaNumAut = true;
    pos.bAceitarPIX = false;
    pos.bRetaguarda = true;
    pos.cdsBandeiras = bandeiras.get();
    pos.cdsAdministradoras = administradoras.get();
    pos.sArqIni = shared::ArquivoIniLocal;
    // When executaDialogo is set it takes the place of the modal loop. Any result other than
    // Accepted returns before a step is called, so the payment and its instalments keep their
    // data.
    if ((executaDialogo ? executaDialogo(pos) : pos.exec()) != QDialog::Accepted)
        return;
    const QString administradora = pos.cbAdministradora->currentText();
    // The administrator's name goes in twice, the second time next to ID_Portador. It is read into
    // a variable first so that both arguments hold the same text.
    passos.AplicaDadosCartao(pos.ID_Bandeira, pos.cbBandeira->currentText(), pos.ID_Administradora,
                             administradora, pos.edtNumAut->text().trimmed(), pos.ID_Portador,
                             administradora);
    Atualiza();
}

void TFParcelamentoNFE::keyPressEvent(QKeyEvent *event)
{
    // Keys the shared handler does not use, Escape among them, fall to QDialog, where Escape
    // rejects the dialog.
    if (!teclaParcelamento(this, BitBtnOK, event, [this] { focusNextChild(); }))
        QDialog::keyPressEvent(event);
}

// Runs after each step that may change the plan list, the chosen plan or whether the grid is open
// to typing. When the steps refused the division, the focus returns to the plan list so that
// another plan can be chosen.
void TFParcelamentoNFE::Atualiza()
{
    preenche(ComboBoxParcelamento, passos.planos, passos.planoAtual);
    DBGridFatura->setEnabled(passos.gradeHabilitada);
    if (passos.divisaoRecusada)
        ComboBoxParcelamento->setFocus();
}

// Same construction as the sale's dialog, over the payables instead of the receivables: the amount
// column is VLR_CTAPAG, and there is neither a card column nor a card button.
TFParcelamentoCompra::TFParcelamentoCompra(TParcelamentoCompra &p, QWidget *parent)
    : QDialog(parent), passos(p)
{
    m_fonte = new DataSource(this);
    m_fonte->setDataSet(&passos.formas.CDSCONTA_PAGAR);
    const PartesParcelamento partes =
        montaParcelamento(this, passos.operacaoVisivel, m_fonte,
                          {{QStringLiteral("DOCUMENTO"), QStringLiteral("Duplicata"), 90},
                           {QStringLiteral("DT_VENCTO"), QStringLiteral("Vencimento"), 90},
                           {QStringLiteral("VLR_CTAPAG"), QStringLiteral("Valor pagamento"), 100},
                           {QStringLiteral("DESCRICAO"), QStringLiteral("Portador"), 120}},
                          QStringLiteral("Informe a condição de pagamento e as parcelas desta compra:"));
    nomeiaParcelamento(this, "FParcelamentoCompra", partes);
    cbOperacao = partes.operacao;
    ComboBoxParcelamento = partes.planos;
    DBGridFatura = partes.grade;
    BitBtnOK = partes.ok;
    BitBtnCancelar = partes.cancelar;
    // Tab leaves the instalments for OK; the hint only over the amounts
    DBGridFatura->setTabKeyNavigation(false);
    new DicaColunaValor(DBGridFatura, QStringLiteral("VLR_CTAPAG"));
    menuRecalculo(DBGridFatura, passos, BitBtnOK, &RecalcularParcelas1,
                  &RecalcularPardelasdestepontoemdiante1);
    editorFatura = new TEditorCelulas(
        DBGridFatura,
        {QStringLiteral("DT_VENCTO"), QStringLiteral("VLR_CTAPAG"), QStringLiteral("DESCRICAO")},
        [this](const QString &campo, const QString &texto) { return passos.AlteraParcela(campo, texto); });
    listaPortadores(editorFatura, passos);
    editorFatura->habilitado = [this] { return passos.gradeHabilitada; };
    pedeSenhaNaGrade(editorFatura, passos.formas.conexao(), BitBtnOK);
    // The handlers are connected before FormShow runs, but the plan list filled by Atualiza does
    // not set them off, because preenche blocks its signals.
    connect(cbOperacao, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        passos.cbOperacaoChange(t);
        Atualiza();
    });
    connect(ComboBoxParcelamento, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        passos.SelecionaPlano(t);
        Atualiza();
    });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] {
        if (passos.BitBtnOKClick())
            accept();
    });
    // Runs on construction, so the instalments are already prepared when the caller executes the
    // dialog.
    passos.FormShow();
    Atualiza();
}

void TFParcelamentoCompra::keyPressEvent(QKeyEvent *event)
{
    if (!teclaParcelamento(this, BitBtnOK, event, [this] { focusNextChild(); }))
        QDialog::keyPressEvent(event);
}

void TFParcelamentoCompra::Atualiza()
{
    preenche(ComboBoxParcelamento, passos.planos, passos.planoAtual);
    DBGridFatura->setEnabled(passos.gradeHabilitada);
    if (passos.divisaoRecusada)
        ComboBoxParcelamento->setFocus();
}

// ---------------------------------------------------------------------------------------------------------
TFFormaPagamento::TFFormaPagamento(TFormaPagamentoNFe &p, QWidget *parent) : QDialog(parent), passos(p)
{
    setWindowTitle(QStringLiteral("Formas de pagamento"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    ComboBoxFormaPagamento = new QComboBox(this);
    DBRestante = new QLineEdit(this);
    // Ten characters fit 999.999,99, separators included.
    DBRestante->setMaxLength(10);
    BitBtnConfirmaPagamento = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtnConfirmaPagamento->setToolTip(QStringLiteral("Confirmar forma de pagamento"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(ComboBoxFormaPagamento, 2);
    linha->addWidget(DBRestante, 1);
    linha->addWidget(BitBtnConfirmaPagamento);
    f->addRow(QStringLiteral("Forma de pagamento / valor:"), linha);
    lbCredito = new QLabel(this);
    lbValorPago = new QLabel(this);
    lbTroco = new QLabel(this);
    lbJuros = new QLabel(this);
    f->addRow(QStringLiteral("Créditos disponíveis:"), lbCredito);
    f->addRow(QStringLiteral("Valor pago:"), lbValorPago);
    f->addRow(QStringLiteral("Troco:"), lbTroco);
    f->addRow(QStringLiteral("Juros parcelamento:"), lbJuros);
    // The captions the form layout created are kept so that Atualiza can hide or disable each one
    // together with its value; hiding the value alone would leave the caption behind.
    m_rotuloCredito = qobject_cast<QLabel *>(f->labelForField(lbCredito));
    m_rotuloTroco = qobject_cast<QLabel *>(f->labelForField(lbTroco));
    dblPlanoContas = new QComboBox(this);
    dblPlanoContas->setObjectName(QStringLiteral("dblPlanoContas"));
    f->addRow(QStringLiteral("Plano de Contas:"), dblPlanoContas);
    // Without a chart of accounts the whole row disappears, caption included, and idPlanoContas is
    // left as the steps had it.
    f->setRowVisible(dblPlanoContas, passos.contasPlano != nullptr);
    if (passos.contasPlano)
        PreenchePlanoContas(dblPlanoContas, *passos.contasPlano, passos.idPlanoContas);
    // Connected after the list is filled, so only a later change of entry writes to idPlanoContas.
    // The blank entry carries 0.
    connect(dblPlanoContas, &QComboBox::currentIndexChanged, this,
            [this] { passos.idPlanoContas = dblPlanoContas->currentData().toInt(); });
    // The filter takes Enter, which confirms the amount, and drops characters that do not belong
    // in a number.
    DBRestante->installEventFilter(this);
    l->addLayout(f);
    m_pagamentos = new DataSource(this);
    m_pagamentos->setDataSet(passos.cdsPagamentos);
    formatoMoeda(passos.cdsPagamentos, QStringLiteral("VLR_PAGTO"));
    m_receber = new DataSource(this);
    m_receber->setDataSet(passos.cdsReceberTotal);
    DBGridPagamentos = grade(this, m_pagamentos,
                             {{QStringLiteral("DESC_FORMAPAGAMENTO"), QStringLiteral("Pagamento"), 200},
                              {QStringLiteral("VLR_PAGTO"), QStringLiteral("Valor"), 90}});
    DBGridFatura = grade(this, m_receber,
                         {{QStringLiteral("DOCUMENTO"), QStringLiteral("Duplicata"), 90},
                          {QStringLiteral("DT_VENCTO"), QStringLiteral("Vencimento"), 90},
                          {QStringLiteral("VLR_CTAREC"), QStringLiteral("Valor"), 90},
                          {QStringLiteral("DESCRICAO"), QStringLiteral("Portador"), 120}});
    DBGridPagamentos->setToolTip(QStringLiteral("Pressione DELETE para remover"));
    auto *grades = new QHBoxLayout;
    grades->addWidget(DBGridPagamentos);
    grades->addWidget(DBGridFatura);
    l->addLayout(grades);
    botoes(this, l, &btngravar, &BitBtnCancelar, QStringLiteral("OK"));
    passos.naTela = true;
    // The control is looked up by object name when the steps ask for it, so the names set further
    // down must match the ones the steps use; a name that is not found moves nothing. This
    // callback and the next two hold the dialog's address, so the steps must not call them once
    // the dialog is destroyed.
    passos.foca = [this](const QString &nome) {
        if (auto *w = findChild<QWidget *>(nome))
            w->setFocus();
    };
    passos.atualizaTela = [this] { Atualiza(); };
    // The instalment dialog is built in every case, because its constructor runs the opening
    // steps. For store credit and cash-back it is then never shown, and the answer is that of its
    // OK step. The item is compared in lower case, so "Cashback" and "CASHBACK" both match.
    passos.abreParcelamento = [this](TParcelamentoNFE &parc) {
        TFParcelamentoNFE dialogo(parc, this);
        // Store credit and cash-back confirm the generated instalments at once.
        const QString item = passos.itemAtual.toLower();
        if (item == QStringLiteral("crédito loja") || item == QLatin1String("cashback"))
            return parc.BitBtnOKClick();
        return dialogo.exec() == QDialog::Accepted;
    };
    ComboBoxFormaPagamento->setObjectName(QStringLiteral("ComboBoxFormaPagamento"));
    DBRestante->setObjectName(QStringLiteral("DBRestante"));
    DBGridPagamentos->setObjectName(QStringLiteral("DBCtrlGridPagamentos"));
    ligaDialogoFormas(this);
}

void TFFormaPagamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    abreDialogoFormas(this, m_mostrado);
}

// The redraw puts the new remainder in the field, ready for the next payment form.
void TFFormaPagamento::Confirma()
{
    passos.ConfirmaPagamento(lido(DBRestante));
    Atualiza();
}

void TFFormaPagamento::Atualiza()
{
    preenche(ComboBoxFormaPagamento, passos.itens, passos.itemAtual);
    DBRestante->setText(valor(passos.RESTANTE));
    // the customer's balance, only for a sale with a customer
    lbCredito->setText(QStringLiteral("R$ ") + valor(passos.saldoCliente));
    lbCredito->setVisible(passos.id_cliente > 0);
    m_rotuloCredito->setVisible(passos.id_cliente > 0);
    // A total held as a negative number is shown without its sign.
    lbValorPago->setText(valor(passos.TotalFormas().abs()));
    // the change, only while change may be given; enabled while there is some
    const bool troco = passos.vlr_Troco > Currency();
    lbTroco->setText(valor(troco ? passos.vlr_Troco : Currency()));
    for (QLabel *r : {lbTroco, m_rotuloTroco}) {
        r->setVisible(!passos.bBloqueia_Troco);
        r->setEnabled(troco);
    }
    lbJuros->setText(valor(passos.vlr_JurosParc));
}

// Ignoring the event keeps the window open for as long as PodeFechar refuses.
void TFFormaPagamento::closeEvent(QCloseEvent *event)
{
    if (!passos.PodeFechar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TFFormaPagamento::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter is handled first, so it does not get as far as the character check below.
    if (objeto == DBRestante && enterConfirmaValor(evento, [this] { Confirma(); }))
        return true;
    if (objeto == DBRestante && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Arrow keys have no text and Backspace gives a control character, so both pass through to
        // the edit. A printable character is judged against the text already in the field, and a
        // refused one is swallowed.
        const QString texto = tecla->text();
        if (!texto.isEmpty() && texto.at(0).isPrint() &&
            !TFormaPagamentoNFe::fSomenteFloat(texto.at(0), DBRestante->text()))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFFormaPagamento::keyPressEvent(QKeyEvent *event)
{
    // Here F3 confirms the amount typed, while in the instalment dialogs it presses OK.
    if (event->key() == Qt::Key_F3) {
        Confirma();
        return;
    }
    // Enter moves on from the payment-form list (a button, an edit or a grid handles it itself)
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() == ComboBoxFormaPagamento) {
        focusNextChild();
        return;
    }
    // Delete removes a payment only while the payments grid has the focus, so pressing it
    // elsewhere cannot drop one.
    if (event->key() == Qt::Key_Delete && DBGridPagamentos->hasFocus()) {
        passos.RemovePagamento();
        Atualiza();
        return;
    }
    // Handled before QDialog sees it, since QDialog would reject at once; the steps decide first
    // whether the payments may be abandoned.
    if (event->key() == Qt::Key_Escape) {
        if (passos.BitBtnCancelarClick())
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------------------
TFFormaPagamentoCompra::TFFormaPagamentoCompra(TFormaPagamentoCompra &p, QWidget *parent)
    : QDialog(parent), passos(p)
{
    setWindowTitle(QStringLiteral("Formas de pagamento"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    ComboBoxFormaPagamento = new QComboBox(this);
    DBRestante = new QLineEdit(this);
    DBRestante->setMaxLength(10);
    BitBtnConfirmaPagamento = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtnConfirmaPagamento->setToolTip(QStringLiteral("Confirmar forma de pagamento"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(ComboBoxFormaPagamento, 2);
    linha->addWidget(DBRestante, 1);
    linha->addWidget(BitBtnConfirmaPagamento);
    f->addRow(QStringLiteral("Forma de pagamento / valor:"), linha);
    lbValorPagamento = new QLabel(this);
    lbValorFaltante = new QLabel(this);
    f->addRow(QStringLiteral("Valor pago"), lbValorPagamento);
    f->addRow(QStringLiteral("Valor faltante"), lbValorFaltante);
    dblPlanoContas = new QComboBox(this);
    dblPlanoContas->setObjectName(QStringLiteral("dblPlanoContas"));
    f->addRow(QStringLiteral("Plano de contas"), dblPlanoContas);
    l->addLayout(f);
    // Digits, "." and one ","; at most 10 characters.
    DBRestante->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*,?[0-9.]*")), DBRestante));
    // The list is filled later with its signals blocked, so filling it does not overwrite the
    // account the steps already hold.
    connect(dblPlanoContas, &QComboBox::currentIndexChanged, this,
            [this] { passos.idPlanoContas = dblPlanoContas->currentData().toInt(); });
    DBRestante->installEventFilter(this);
    m_pagamentos = new DataSource(this);
    // Both datasets come from passos.hospede by reference, so unlike the sale's pointers they
    // cannot be null.
    m_pagamentos->setDataSet(&passos.hospede.cdsPagamentos());
    formatoMoeda(&passos.hospede.cdsPagamentos(), QStringLiteral("VLR_PAGTO"));
    m_pagar = new DataSource(this);
    m_pagar->setDataSet(&passos.hospede.cdsPagarTotal());
    DBCtrlGridPagamentos = grade(this, m_pagamentos,
                                 {{QStringLiteral("DESC_FORMAPAGAMENTO"), QStringLiteral("Pagamento"), 200},
                                  {QStringLiteral("VLR_PAGTO"), QStringLiteral("Valor"), 90}});
    DBCtrlGridPagamentos->setToolTip(QStringLiteral("Pressione DELETE para remover"));
    DBGridFatura = grade(this, m_pagar,
                         {{QStringLiteral("DOCUMENTO"), QStringLiteral("Duplicata"), 90},
                          {QStringLiteral("DT_VENCTO"), QStringLiteral("Vencimento"), 90},
                          {QStringLiteral("VLR_CTAPAG"), QStringLiteral("Valor"), 90},
                          {QStringLiteral("DESCRICAO"), QStringLiteral("Portador"), 120}});
    auto *grades = new QHBoxLayout;
    grades->addWidget(DBCtrlGridPagamentos);
    grades->addWidget(DBGridFatura);
    l->addLayout(grades);
    botoes(this, l, &btngravar, &BitBtnCancelar, QStringLiteral("OK"));
    btngravar->setToolTip(QStringLiteral("Salvar os dados"));
    ComboBoxFormaPagamento->setObjectName(QStringLiteral("ComboBoxFormaPagamento"));
    DBRestante->setObjectName(QStringLiteral("DBRestante"));
    BitBtnConfirmaPagamento->setObjectName(QStringLiteral("BitBtnConfirmaPagamento"));
    DBCtrlGridPagamentos->setObjectName(QStringLiteral("DBCtrlGridPagamentos"));
    DBGridFatura->setObjectName(QStringLiteral("DBGridFatura"));
    btngravar->setObjectName(QStringLiteral("btngravar"));
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    passos.naTela = true;
    // The steps' focus goes to the control they name; the amount is selected for typing again.
    passos.foca = [this](const QString &nome) {
        if (auto *w = findChild<QWidget *>(nome)) {
            w->setFocus();
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->selectAll();
        }
    };
    // Every purchase plan is shown to the user; the shortcut that store credit and cash-back have
    // in a sale does not exist here.
    passos.abreParcelamento = [this](TParcelamentoCompra &parc) {
        TFParcelamentoCompra dialogo(parc, this);
        return dialogo.exec() == QDialog::Accepted;
    };
    ligaDialogoFormas(this);
}

void TFFormaPagamentoCompra::showEvent(QShowEvent *event)
{
    // Noted before abreDialogoFormas sets m_mostrado, or the block below would not run even the
    // first time.
    const bool primeira = !m_mostrado;
    QDialog::showEvent(event);
    abreDialogoFormas(this, m_mostrado);
    if (primeira) {
        // Filled after the opening steps, so the list shows the accounts and the choice as
        // FormShow left them. Later shows skip this and keep the user's choice.
        const int atual = passos.idPlanoContas;
        PreenchePlanoContas(dblPlanoContas, passos.CDSPLANO_CONTAS, atual);
    }
}

void TFFormaPagamentoCompra::closeEvent(QCloseEvent *event)
{
    if (!passos.PodeFechar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Shared by both payment-forms dialogs. A dataset that is not open gives a list with only the
// blank entry.
void PreenchePlanoContas(QComboBox *lista, const platform::dataset::ClientDataSet &contas, int atual)
{
    // clear() and the first addItem both change the current index, and in a connected list that
    // would write 0 into idPlanoContas.
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    lista->addItem(QString(), 0);
    if (contas.active()) {
        // The column positions are found once, and the rows are then read by number, which leaves
        // the dataset's cursor alone.
        const int id = contas.fieldByName(QStringLiteral("ID_CTAPLA")).index();
        const int descricao = contas.fieldByName(QStringLiteral("DESCRICAO")).index();
        const int codigo = contas.fieldByName(QStringLiteral("COD_CONTA")).index();
        for (int i = 0; i < contas.recordCount(); ++i) {
            // A description "Fretes" with code "3.02" reads "Fretes - 3.02"; without a code it is
            // just "Fretes".
            const QString cod = contas.valueAt(i, codigo).toString();
            lista->addItem(contas.valueAt(i, descricao).toString() +
                               (cod.isEmpty() ? QString() : QStringLiteral(" - ") + cod),
                           contas.valueAt(i, id).toInt());
        }
    }
    // findData gives -1 for an account that is not in the list, and the blank entry is shown
    // instead. An `atual` of 0 finds the blank entry itself, whose data is 0.
    const int i = lista->findData(atual);
    lista->setCurrentIndex(i >= 0 ? i : 0);
}

// Reads the field, lets the steps take or refuse the amount, and then redraws, so the selection
// below acts on the text Atualiza has just written.
void TFFormaPagamentoCompra::Confirma()
{
    passos.ConfirmaPagamento(lido(DBRestante));
    Atualiza();
    // An amount refused back on the field is selected for typing again.
    if (DBRestante->hasFocus())
        DBRestante->selectAll();
}

void TFFormaPagamentoCompra::Atualiza()
{
    preenche(ComboBoxFormaPagamento, passos.itens, passos.itemAtual);
    DBRestante->setText(valor(passos.RESTANTE));
    lbValorPagamento->setText(valor(passos.TotalPago().abs()));
    // The label repeats the remainder on purpose beside the field: it keeps showing what is
    // missing while the user types another amount.
    lbValorFaltante->setText(valor(passos.RESTANTE));
}

// Only Enter needs the filter here, since the validator set in the constructor already limits the
// characters.
bool TFFormaPagamentoCompra::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBRestante && enterConfirmaValor(evento, [this] { Confirma(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// F3 and Enter behave as in the sale's dialog, and the keys not listed go on to QDialog.
void TFFormaPagamentoCompra::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        Confirma();
        return;
    }
    // Enter moves on from the payment-kind list (a button, an edit or a grid handles it itself)
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() == ComboBoxFormaPagamento) {
        focusNextChild();
        return;
    }
    // The grid must have the focus, as Delete would otherwise take away a payment while the user
    // is working in another control.
    if (event->key() == Qt::Key_Delete && DBCtrlGridPagamentos->hasFocus()) {
        passos.RemovePagamento();
        Atualiza();
        return;
    }
    // Escape follows the same path as the Cancel button, so the steps can refuse it.
    if (event->key() == Qt::Key_Escape) {
        if (passos.BitBtnCancelarClick())
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tavil::backoffice::payments
