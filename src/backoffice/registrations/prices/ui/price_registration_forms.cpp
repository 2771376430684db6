/*
 * Runs two registration screens, one for price tables and one for cash-back programmes, each a
 * list with a detail panel over a client dataset. Opening a row copies its stored codes and values
 * into plain widgets. OK copies the widgets into a record struct, has it checked, and passes the
 * outcome with a write callback to ConcluiFicha, which shows the refusal or writes and reloads the
 * list. The status read on opening is held in m_statusAnterior until OK, when the checks receive
 * it. Combo positions are the stored codes, so FormCreate has to fill the combos before a row is
 * opened.
 */
#include "backoffice/registrations/prices/ui/price_registration_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "backoffice/registrations/prices/cashback_programmes.h"
#include "backoffice/registrations/prices/listas_precos.h"
#include "backoffice/registrations/prices/price_table_registration.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::DataSetState;

namespace {

// A value edit: digits, the decimal comma and at most two decimals, no sign.
QLineEdit *EditValor(QWidget *pai, const char *nome, int maximo)
{
    // The Brazilian locale makes the comma the decimal sign, and the lower bound 0 rules out a
    // minus. The length limit counts the comma too: with 5 characters "99,99" still fits, with 4
    // "9,99" does.
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    auto *v = new QDoubleValidator(0, 1e9, 2, e);
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setValidator(v);
    e->setMaxLength(maximo);
    return e;
}

// Empty or unreadable text counts as zero, so a cleared edit reaches the checks as 0 and raises no
// conversion error.
Currency ValorDe(const QLineEdit *e)
{
    return platform::StrToCurrDef(e->text().trimmed(), Currency());
}

QString TextoValor(Currency v)
{
    return platform::FormatFloat(QStringLiteral("0.00"), v);
}

// The detail fields go between the description and the panel's buttons.
QFormLayout *CamposFicha(QWidget *ficha)
{
    // Position 2 counts the items the base has already put in the panel's layout, so a change to
    // that layout moves these fields. The cast is not checked at run time: the panel must have a
    // QVBoxLayout.
    auto *campos = new QWidget(ficha);
    campos->setObjectName(QStringLiteral("PanelCampos"));
    auto *form = new QFormLayout(campos);
    form->setContentsMargins(0, 0, 0, 0);
    static_cast<QVBoxLayout *>(ficha->layout())->insertWidget(2, campos);
    return form;
}

// Looks the control up by object name at any depth. The names set in the constructors are
// therefore part of the contract with the checks, which answer the name of the control to focus;
// an unknown name leaves the focus where it is.
void Foca(QWidget *raiz, const QString &nome)
{
    if (auto *w = raiz->findChild<QWidget *>(nome))
        w->setFocus();
}

} // namespace

// --- shared by both ---

void TCadastroGridPrecos::BitBtnAlterarClick()
{
    // The message belongs to the button alone: a double click on an empty list returns silently.
    // With a row, the button goes through the virtual double-click handler, so both ways of
    // opening a row load the panel alike.
    if (cdsCadastro.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há cadastro para ser alterado."),
                               MessageKind::Information);
        return;
    }
    DBGridCadastroDblClick();
}

// Has to run while the row being opened is current. A blank status, for example, is treated as
// "I", which leaves the active box unticked and is also what the checks later get as the previous
// status.
QString TCadastroGridPrecos::StatusParaEdicao()
{
    QString status = cdsCadastro.fieldByName(QStringLiteral("STATUS")).asString();
    if (status != QStringLiteral("A") && status != QStringLiteral("I"))
        status = QStringLiteral("I");
    m_statusAnterior = status;
    return status;
}

void TCadastroGridPrecos::ExcluiSeLivre(const std::function<bool(int)> &emUso)
{
    // The in-use test needs a current row for its key, so an empty list skips it and goes straight
    // to the base's handler. When the row is in use the base is not reached and nothing is
    // deleted.
    if (!cdsCadastro.isEmpty() && emUso(int(cdsCadastroCODIGO->asInteger()))) {
        DBGridCadastro->setFocus();
        return;
    }
    TFormPadraoCadastroGrid::BitBtnExcluirClick();
}

// Reflects the dataset state at the moment of the call. ConcluiFicha cancels the edit, so the
// answer has to be taken before that.
bool TCadastroGridPrecos::Inserindo() const
{
    return cdsCadastro.state() == DataSetState::Insert;
}

int TCadastroGridPrecos::ConcluiFicha(const TFalhaCadastro &falha, const std::function<int()> &grava)
{
    // The typed name stays in the row while a check refuses.
    cdsCadastroDESCRICAO->setAsString(KvDBEditDescricao->text());
    // On a refusal the base's OK is not called and grava does not run, so the user can correct the
    // entry and press OK again. A failure marked mostrada has already been shown; the second
    // message is skipped but the focus still moves.
    if (falha) {
        if (!falha.mostrada)
            shared::MostraMensagem(falha.mensagem, MessageKind::Information);
        Foca(this, falha.controle);
        return 0;
    }
    // Mode and row number are read first because the base's OK and the cancel below can change
    // both.
    const bool inserindo = Inserindo();
    const int linha = cdsCadastro.recNo();
    TFormPadraoCadastroGrid::BitBtnOKFichaClick();
    // Whatever is still pending in the client dataset is dropped: the record is written by grava
    // from the caller's struct, and the list is then read again.
    cdsCadastro.cancel();
    const int codigo = grava();
    if (inserindo)
        UltCod_Inserido = codigo;
    // After an insert the row asked for lies one past the count, and CarregaLista brings it back
    // to the last row. With 5 rows before and 6 after the reload, 6 is asked for and the cursor
    // lands on 6. An edit returns to the row number it started from.
    CarregaLista(inserindo ? cdsCadastro.recordCount() + 1 : linha);
    BitBtnIncluir->setEnabled(true);
    return codigo;
}

// --- price tables ---

TFormCadTabelaPreco::TFormCadTabelaPreco(QWidget *parent, platform::db::Connection *conexao)
    : TCadastroGridPrecos(parent, conexao)
{
    setWindowTitle(QStringLiteral("Cadastro de Tabelas de Preço"));
    setObjectName(QStringLiteral("TFormCadTabelaPreco"));
    cdsCadastroDESCRICAO->setSize(100);
    // The list's columns are declared before the dataset is opened. OPERACAO and ALTERAR hold the
    // codes that drive the combos, while their S_ counterparts are the texts shown in the grid.
    for (const char *campo : {"STATUS", "S_OPERACAO", "S_ALTERAR", "S_STATUS"})
        cdsCadastro.addField(QString::fromLatin1(campo), platform::ftString, 30);
    for (const char *campo : {"OPERACAO", "ALTERAR"})
        cdsCadastro.addField(QString::fromLatin1(campo), platform::ftInteger);
    for (const char *campo : {"VL_OPERACAO", "QTD_ACIMA"})
        cdsCadastro.addField(QString::fromLatin1(campo), platform::ftBCD);
    QFormLayout *form = CamposFicha(PanelFicha);
    cbOperacao = new QComboBox(PanelFicha);
    cbOperacao->setObjectName(QStringLiteral("cbOperacao"));
    cbAlterar = new QComboBox(PanelFicha);
    cbAlterar->setObjectName(QStringLiteral("cbAlterar"));
    edtVlOperacao = EditValor(PanelFicha, "edtVlOperacao", 6);
    dbedtQtd_Acima = EditValor(PanelFicha, "dbedtQtd_Acima", 12);
    chkAtiva = new QCheckBox(QStringLiteral("Ativa"), PanelFicha);
    chkAtiva->setObjectName(QStringLiteral("chkAtiva"));
    lblInformacao = new QLabel(PanelFicha);
    lblInformacao->setObjectName(QStringLiteral("lblInformacao"));
    form->addRow(QStringLiteral("Operação:"), cbOperacao);
    form->addRow(QStringLiteral("% Diferenciação:"), edtVlOperacao);
    form->addRow(QStringLiteral("Quantidade Acima:"), dbedtQtd_Acima);
    form->addRow(QStringLiteral("Alterar Valor no:"), cbAlterar);
    form->addRow(QString(), chkAtiva);
    form->addRow(lblInformacao);
    // textChanged also fires when code sets the text, so the information label follows loading and
    // clearing as well as typing.
    connect(dbedtQtd_Acima, &QLineEdit::textChanged, this, [this] { dbedtQtd_AcimaChange(); });
}

void TFormCadTabelaPreco::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    stabela_principal = QStringLiteral("TB_EST_TAB_PRECO");
    scampo_chave = QStringLiteral("ID_TAB_PRECO");
    FHeightEdicao = 460;
    // An item's position is the value stored in OPERACAO or ALTERAR. Reordering these lists would
    // change the meaning of rows already saved.
    cbOperacao->addItems(ItensOperacaoTabelaPreco());
    cbAlterar->addItems(ItensAlterarTabelaPreco());
}

// The row number counts from 1, and anything outside the list goes to the last row: with 5 rows, 3
// stays 3, while 0 and 6 both become 5. An empty list has no row to move to, so the positioning is
// skipped.
void TFormCadTabelaPreco::CarregaLista(int linha)
{
    cdsCadastro.close();
    cdsCadastro.setCommandText(TListasPrecos::TabelasPreco());
    cdsCadastro.open();
    DBGridCadastro->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("ID"), 40},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
                                {QStringLiteral("S_OPERACAO"), QStringLiteral("Operação"), 80},
                                {QStringLiteral("VL_OPERACAO"), QStringLiteral("% Diferenciação"), 90},
                                {QStringLiteral("QTD_ACIMA"), QStringLiteral("Qtd Acima"), 70},
                                {QStringLiteral("S_ALTERAR"), QStringLiteral("Alterar Valor no"), 130},
                                {QStringLiteral("S_STATUS"), QStringLiteral("Status"), 60}});
    if (cdsCadastro.recordCount() > 0)
        cdsCadastro.setRecNo(linha < 1 || linha > cdsCadastro.recordCount() ? cdsCadastro.recordCount()
                                                                            : linha);
}

void TFormCadTabelaPreco::FormShow()
{
    // The list is loaded first so that the base's FormShow runs with the dataset already open.
    CarregaLista(1);
    TFormPadraoCadastroGrid::FormShow();
    dbedtQtd_AcimaChange();
}

void TFormCadTabelaPreco::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    // Forgets the status of a row opened earlier, since a new record has no previous one.
    m_statusAnterior.clear();
    cbOperacao->setCurrentIndex(0);
    cbAlterar->setCurrentIndex(0);
    chkAtiva->setChecked(true);
    edtVlOperacao->clear();
    dbedtQtd_Acima->clear();
}

void TFormCadTabelaPreco::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    // The base opens the panel first; the plain widgets are not bound to the dataset, so the row's
    // values are copied into them by hand below.
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    const QString status = StatusParaEdicao();
    chkAtiva->setChecked(status == QStringLiteral("A"));
    cbOperacao->setCurrentIndex(int(cdsCadastro.fieldByName(QStringLiteral("OPERACAO")).asInteger()));
    cbAlterar->setCurrentIndex(int(cdsCadastro.fieldByName(QStringLiteral("ALTERAR")).asInteger()));
    edtVlOperacao->setText(TextoValor(cdsCadastro.fieldByName(QStringLiteral("VL_OPERACAO")).asCurrency()));
    const Currency qtd = cdsCadastro.fieldByName(QStringLiteral("QTD_ACIMA")).asCurrency();
    // A quantity of zero is shown as an empty edit, and ValorDe turns the empty edit back into
    // zero, so opening and saving leaves the value unchanged.
    dbedtQtd_Acima->setText(qtd > Currency() ? TextoValor(qtd) : QString());
    // Setting a text equal to the one already there emits no textChanged, so the label is
    // refreshed explicitly.
    dbedtQtd_AcimaChange();
}

void TFormCadTabelaPreco::BitBtnExcluirClick()
{
    ExcluiSeLivre([](int codigo) { return TabelaEmUso(codigo, QStringLiteral("excluído")); });
}

// The record is built from the widgets, with key 0 for a new one and the row's own key otherwise.
// The check runs before anything is written. The write callback captures by reference, which works
// because ConcluiFicha calls it before returning.
void TFormCadTabelaPreco::BitBtnOKFichaClick()
{
    const bool inserindo = Inserindo();
    TTabelaPrecoCadastro t;
    t.CODIGO = inserindo ? 0 : int(cdsCadastroCODIGO->asInteger());
    t.DESCRICAO = KvDBEditDescricao->text();
    t.STATUS = chkAtiva->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    t.OPERACAO = cbOperacao->currentIndex();
    t.ALTERAR = cbAlterar->currentIndex();
    t.VL_OPERACAO = ValorDe(edtVlOperacao);
    t.QTD_ACIMA = ValorDe(dbedtQtd_Acima);
    platform::db::Connection &con = *shared::ConexaoPrincipal;
    const TFalhaCadastro falha = ValidaTabelaPreco(con, t, inserindo ? QString() : m_statusAnterior);
    ConcluiFicha(falha, [&] { return GravaTabelaPreco(con, t); });
}

void TFormCadTabelaPreco::dbedtQtd_AcimaChange()
{
    lblInformacao->setText(InformacaoQtdAcima(dbedtQtd_Acima->text()));
}

// --- cash-back programmes ---

TFCashback::TFCashback(QWidget *parent, platform::db::Connection *conexao)
    : TCadastroGridPrecos(parent, conexao)
{
    setWindowTitle(QStringLiteral("Cashback"));
    setObjectName(QStringLiteral("TFCashback"));
    cdsCadastroDESCRICAO->setSize(100);
    for (const char *campo : {"STATUS", "FATOR_GANHO", "S_FATOR", "S_BASE_CALC", "S_STATUS"})
        cdsCadastro.addField(QString::fromLatin1(campo), platform::ftString, 60);
    for (const char *campo : {"FATOR", "BASE_CALC", "DIAS_VENC"})
        cdsCadastro.addField(QString::fromLatin1(campo), platform::ftInteger);
    for (const char *campo : {"PERC_CASHBACK", "VLR_GERAR_1PONTO", "VLR_RESGATE_1PONTO"})
        cdsCadastro.addField(QString::fromLatin1(campo), platform::ftBCD);
    QFormLayout *form = CamposFicha(PanelFicha);
    DBCBFator = new QComboBox(PanelFicha);
    DBCBFator->setObjectName(QStringLiteral("DBCBFator"));
    DBCBBaseCalc = new QComboBox(PanelFicha);
    DBCBBaseCalc->setObjectName(QStringLiteral("DBCBBaseCalc"));
    seValidade = new QSpinBox(PanelFicha);
    seValidade->setObjectName(QStringLiteral("seValidade"));
    // The spin box clamps what is loaded into it: a stored validity of 0 days would appear as 1.
    seValidade->setRange(1, 9999);
    lblExemplo = new QLabel(PanelFicha);
    lblExemplo->setObjectName(QStringLiteral("lblExemplo"));
    lblPercCashback = new QLabel(QStringLiteral("% Cashback:"), PanelFicha);
    edtPercCashback = EditValor(PanelFicha, "edtPercCashback", 4);
    lblGerar1Ponto = new QLabel(QStringLiteral("R$ gerar 1 ponto:"), PanelFicha);
    edtGerar1Ponto = EditValor(PanelFicha, "edtGerar1Ponto", 5);
    lblResgate1Ponto = new QLabel(QStringLiteral("R$ resgate 1 ponto:"), PanelFicha);
    edtResgate1Ponto = EditValor(PanelFicha, "edtResgate1Ponto", 5);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), PanelFicha);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    form->addRow(QStringLiteral("Operação:"), DBCBFator);
    form->addRow(lblPercCashback, edtPercCashback);
    form->addRow(lblGerar1Ponto, edtGerar1Ponto);
    form->addRow(lblResgate1Ponto, edtResgate1Ponto);
    form->addRow(QStringLiteral("Valor base para gerar:"), DBCBBaseCalc);
    form->addRow(QStringLiteral("Validade (dias):"), seValidade);
    form->addRow(lblExemplo);
    form->addRow(QString(), chkAtivo);
    connect(DBCBFator, &QComboBox::currentIndexChanged, this, [this] { DBCBFatorChange(); });
    connect(seValidade, &QSpinBox::valueChanged, this, [this] { seValidadeChange(); });
}

void TFCashback::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    stabela_principal = QStringLiteral("TB_CASHBACK");
    scampo_chave = QStringLiteral("ID_CASHBACK");
    FHeightEdicao = 500;
    // The first item added to an empty combo makes it current and fires currentIndexChanged, so
    // DBCBFatorChange already runs here. As in the price tables, positions are the stored codes.
    DBCBFator->addItems(ItensFatorCashback());
    DBCBBaseCalc->addItems(ItensBaseCalcCashback());
}

void TFCashback::CarregaLista(int linha)
{
    cdsCadastro.close();
    cdsCadastro.setCommandText(TListasPrecos::ProgramasCashback());
    cdsCadastro.open();
    DBGridCadastro->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("ID"), 40},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
                                {QStringLiteral("S_FATOR"), QStringLiteral("Fator"), 60},
                                {QStringLiteral("FATOR_GANHO"), QStringLiteral("Regra"), 160},
                                {QStringLiteral("DIAS_VENC"), QStringLiteral("Valid."), 50},
                                {QStringLiteral("STATUS"), QStringLiteral("Status"), 50}});
    if (cdsCadastro.recordCount() > 0)
        cdsCadastro.setRecNo(linha < 1 || linha > cdsCadastro.recordCount() ? cdsCadastro.recordCount()
                                                                            : linha);
    // Comes after the positioning because outside editing the example is computed from the current
    // row.
    seValidadeChange();
}

void TFCashback::FormShow()
{
    CarregaLista(1);
    TFormPadraoCadastroGrid::FormShow();
    DBCBFatorChange();
}

void TFCashback::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    m_statusAnterior.clear();
    // Undoes the lock set when an existing programme was opened; the kind can be chosen while a
    // programme is new.
    DBCBFator->setEnabled(true);
    DBCBFator->setCurrentIndex(0);
    DBCBBaseCalc->setCurrentIndex(0);
    chkAtivo->setChecked(true);
    seValidade->setValue(365);
    for (QLineEdit *e : {edtPercCashback, edtGerar1Ponto, edtResgate1Ponto})
        e->setText(QStringLiteral("0"));
    // If the combo was already at 0, setting 0 again fires no signal, so the matching fields are
    // shown by this call.
    DBCBFatorChange();
}

void TFCashback::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    const QString status = StatusParaEdicao();
    chkAtivo->setChecked(status == QStringLiteral("A"));
    DBCBFator->setCurrentIndex(int(cdsCadastro.fieldByName(QStringLiteral("FATOR")).asInteger()));
    DBCBFator->setEnabled(false); // the kind of a programme is fixed once created
    DBCBBaseCalc->setCurrentIndex(int(cdsCadastro.fieldByName(QStringLiteral("BASE_CALC")).asInteger()));
    seValidade->setValue(int(cdsCadastro.fieldByName(QStringLiteral("DIAS_VENC")).asInteger()));
    edtPercCashback->setText(
        TextoValor(cdsCadastro.fieldByName(QStringLiteral("PERC_CASHBACK")).asCurrency()));
    edtGerar1Ponto->setText(
        TextoValor(cdsCadastro.fieldByName(QStringLiteral("VLR_GERAR_1PONTO")).asCurrency()));
    edtResgate1Ponto->setText(
        TextoValor(cdsCadastro.fieldByName(QStringLiteral("VLR_RESGATE_1PONTO")).asCurrency()));
    // Repeated after the texts are loaded so that, while editing, the fields of the other kind end
    // at "0" whatever the row held. With FATOR 1 the percentage is hidden and zeroed, and the two
    // point values stay as loaded.
    DBCBFatorChange();
    seValidadeChange();
}

void TFCashback::BitBtnExcluirClick()
{
    ExcluiSeLivre([](int codigo) { return CashbackEmUso(codigo, QStringLiteral("excluído")); });
}

// Both kinds of value are collected, hidden ones included; they read as 0 because DBCBFatorChange
// has reset them. The combo locked for an existing programme still answers its index, so FATOR is
// kept.
void TFCashback::BitBtnOKFichaClick()
{
    const bool inserindo = Inserindo();
    TCashbackCadastro c;
    c.CODIGO = inserindo ? 0 : int(cdsCadastroCODIGO->asInteger());
    c.DESCRICAO = KvDBEditDescricao->text();
    c.STATUS = chkAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    c.FATOR = DBCBFator->currentIndex();
    c.BASE_CALC = DBCBBaseCalc->currentIndex();
    c.DIAS_VENC = seValidade->value();
    c.PERC_CASHBACK = ValorDe(edtPercCashback);
    c.VLR_GERAR_1PONTO = ValorDe(edtGerar1Ponto);
    c.VLR_RESGATE_1PONTO = ValorDe(edtResgate1Ponto);
    platform::db::Connection &con = *shared::ConexaoPrincipal;
    const TFalhaCadastro falha = ValidaCashback(con, c, inserindo ? QString() : m_statusAnterior);
    ConcluiFicha(falha, [&] { return GravaCashback(con, c); });
}

// Position 0 is the percentage kind, any other the points kind. Outside editing just the
// visibility changes. While editing, the hidden values are reset too: a percentage of 5,00 is lost
// on switching to points and comes back as 0 on switching again.
void TFCashback::DBCBFatorChange()
{
    const bool dinheiro = DBCBFator->currentIndex() == 0;
    lblPercCashback->setVisible(dinheiro);
    edtPercCashback->setVisible(dinheiro);
    for (QWidget *w :
         std::initializer_list<QWidget *>{lblGerar1Ponto, edtGerar1Ponto, lblResgate1Ponto, edtResgate1Ponto})
        w->setVisible(!dinheiro);
    if (!Editando())
        return;
    if (dinheiro) {
        edtGerar1Ponto->setText(QStringLiteral("0"));
        edtResgate1Ponto->setText(QStringLiteral("0"));
    } else {
        edtPercCashback->setText(QStringLiteral("0"));
    }
}

// Takes the days from the spin box while editing, so the example follows each change, and
// otherwise from the current row. An empty list has no row to read, so the spin box serves there
// as well.
void TFCashback::seValidadeChange()
{
    const int dias =
        Editando()
            ? seValidade->value()
            : (cdsCadastro.isEmpty() ? seValidade->value()
                                     : int(cdsCadastro.fieldByName(QStringLiteral("DIAS_VENC")).asInteger()));
    lblExemplo->setText(ExemploValidadeCashback(dias, QDate::currentDate()));
}

} // namespace tavil::backoffice
