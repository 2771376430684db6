/*
 * Runs two dialogs over lists of post-dated cheques, each keeping its list in memory and redrawing
 * its grid from it after a change. In TFormDeposito a band typed or read into EditCMC7 is checked
 * when the focus leaves the field, and an accepted cheque joins the list, which is then processed
 * or put off to a file. In TFormEscolheChequesPre rows are marked on and off in escolha, and OK
 * either writes the choice in a transaction or leaves it for the caller. Grid row i stands for
 * element i of the list in both, so the handlers check the row's range and then index the list
 * with it.
 */
#include "backoffice/finance/bank/ui/cheque_deposit_forms.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/finance/bank/bank_accounts.h"
#include "backoffice/finance/bank/ui/cheque_pre_form.h"
#include "backoffice/finance/bank/ui/treasury_widgets.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/browse/record_marks.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using tesouraria::controle;

namespace {

QString dinheiro(Currency c)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), c);
}

// QDialog makes its push buttons auto-default, which lets Enter in a line edit press one of them.
// That is switched off here, so Enter in a field never sets off an action such as Processar.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = controle<QPushButton>(QLatin1String(nome), pai);
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

QTableWidget *grade(QWidget *pai, const QStringList &titulos)
{
    auto *g = controle<QTableWidget>(QStringLiteral("DBGridCheques"), pai);
    g->setTabKeyNavigation(false); // Tab goes on to the next control
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    platform::ui::FitColumnsToContents(g);
    g->verticalHeader()->hide();
    // Each column gets at least 100 pixels, and more if its heading needs it: a heading hint of 60
    // gives 100, one of 140 stays 140.
    for (int c = 0; c < g->columnCount(); ++c)
        g->setColumnWidth(c, std::max(100, g->horizontalHeader()->sectionSizeHint(c)));
    return g;
}

// The table owns the item it is given and deletes the one that was in the cell. A redraw therefore
// also drops any font or colour set on the old item, which the marking of rows in
// TFormEscolheChequesPre relies on.
void celula(QTableWidget *g, int linha, int coluna, const QString &texto, bool numero = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (numero)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(linha, coluna, i);
}

// An invalid date, such as one never filled in, gives an empty text and so a blank cell.
QString textoData(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Only an explicit Yes counts as agreement; any other answer is taken as no.
bool pergunta(const QString &texto)
{
    return shared::CaixaMensagem(texto, QString(), platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

} // namespace

// --- TFormDeposito

TFormDeposito::TFormDeposito(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    // Tag still has its default here, because the caller sets it after construction. What depends
    // on the mode is therefore left to showEvent and to the handlers, which ask modo() each time.
    setObjectName(QStringLiteral("TFormDeposito"));
    setWindowTitle(QStringLiteral("Depósito de Cheques Pré-Datados"));
    idFuncionario = shared::CodigoFuncionarioLogado;
    auto *raiz = new QVBoxLayout(this);
    auto *banda = new QHBoxLayout;
    banda->addWidget(new QLabel(QStringLiteral("Banda Magnética:"), this));
    EditCMC7 = controle<QLineEdit>(QStringLiteral("EditCMC7"), this);
    EditCMC7->setMaxLength(30);
    EditCMC7->setMinimumWidth(300);
    EditCMC7->installEventFilter(this);
    banda->addWidget(EditCMC7);
    banda->addStretch();
    raiz->addLayout(banda);
    DBGridCheques = grade(
        this, {QStringLiteral("Comp."), QStringLiteral("Banco"), QStringLiteral("Agência"),
               QStringLiteral("Conta"), QStringLiteral("Número"), QStringLiteral("CPF/CNPJ do Cheque"),
               QStringLiteral("Cliente"), QStringLiteral("Valor"), QStringLiteral("Emissão"),
               QStringLiteral("Bom Para"), QStringLiteral("Banda Magnética"), QStringLiteral("Observação")});
    raiz->addWidget(DBGridCheques);
    // A click copies the row's band to EditCMC7, while the value follows the current cell in the
    // next connection, so moving with the arrow keys changes the value but not the band.
    connect(DBGridCheques, &QTableWidget::cellClicked, this, [this](int linha, int) {
        if (linha >= 0 && linha < int(cheques.size()))
            EditCMC7->setText(cheques[std::size_t(linha)].banda);
    });
    // This signal also comes from selectRow and from rows being removed, when the new row can be
    // -1, hence the range check. EditValor is created further down, which is fine because a grid
    // without rows has no current cell to change.
    connect(DBGridCheques, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
        if (linha >= 0 && linha < int(cheques.size()))
            tesouraria::mostraValor(EditValor, cheques[std::size_t(linha)].valor);
    });
    auto *ficha = new QHBoxLayout;
    ficha->addWidget(new QLabel(QStringLiteral("Valor:"), this));
    EditValor = tesouraria::campoValor(QStringLiteral("EditValor"), this);
    ficha->addWidget(EditValor);
    ficha->addStretch();
    ficha->addWidget(new QLabel(QStringLiteral("R$"), this));
    LabelTotal = controle<QLabel>(QStringLiteral("LabelTotal"), this);
    ficha->addWidget(LabelTotal);
    raiz->addLayout(ficha);
    PanelTotal = controle<QFrame>(QStringLiteral("PanelTotal"), this);
    auto *total = new QGridLayout(PanelTotal);
    DBLookupComboBoxConta = controle<QComboBox>(QStringLiteral("DBLookupComboBoxConta"), PanelTotal);
    DBLookupComboBoxConta->setMinimumWidth(260);
    EditHistorico = controle<QLineEdit>(QStringLiteral("EditHistorico"), PanelTotal);
    EditHistorico->setMaxLength(40);
    EditHistorico->setText(QStringLiteral(" "));
    total->addWidget(new QLabel(QStringLiteral("Banco:"), PanelTotal), 0, 0);
    total->addWidget(DBLookupComboBoxConta, 0, 1);
    total->addWidget(new QLabel(QStringLiteral("Histórico:"), PanelTotal), 1, 0);
    total->addWidget(EditHistorico, 1, 1);
    raiz->addWidget(PanelTotal);
    PanelTotal->hide();
    auto *botoes = new QHBoxLayout;
    BitBtnOK = botao(this, "BitBtnOK", QStringLiteral("OK"));
    BitBtnNovo = botao(this, "BitBtnNovo", QStringLiteral("&Incluir"));
    BitBtnExcluir = botao(this, "BitBtnExcluir", QStringLiteral("&Excluir"));
    BitBtnProcessar = botao(this, "BitBtnProcessar", QStringLiteral("Processar"));
    BitBtnAdiar = botao(this, "BitBtnAdiar", QStringLiteral("&Adiar"));
    BitBtnDesistir = botao(this, "BitBtnDesistir", QStringLiteral("&Cancelar"));
    for (QPushButton *b : {BitBtnOK, BitBtnNovo, BitBtnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton *b : {BitBtnProcessar, BitBtnAdiar, BitBtnDesistir})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    BitBtnProcessar->setEnabled(false);
    BitBtnAdiar->setEnabled(false);
    connect(BitBtnProcessar, &QPushButton::clicked, this, &TFormDeposito::BitBtnProcessarClick);
    connect(BitBtnAdiar, &QPushButton::clicked, this, &TFormDeposito::BitBtnAdiarClick);
    connect(BitBtnDesistir, &QPushButton::clicked, this, &QDialog::reject);
    // Goes back to reading a band: the account panel is hidden and processing is blocked until the
    // user ends the reading again with OK or an empty band. The cheques already gathered stay in
    // the list.
    connect(BitBtnNovo, &QPushButton::clicked, this, [this] {
        EditCMC7->clear();
        EditCMC7->setFocus();
        PanelTotal->hide();
        BitBtnProcessar->setEnabled(false);
        BitBtnAdiar->setEnabled(false);
    });
    // Takes the cheque out of the list only; its record is not touched. With no current row
    // nothing is erased, but the buttons are still set again from the total, so removing the last
    // cheque leaves nothing to process or put off.
    connect(BitBtnExcluir, &QPushButton::clicked, this, [this] {
        const int linha = DBGridCheques->currentRow();
        if (linha >= 0 && linha < int(cheques.size()))
            cheques.erase(cheques.begin() + linha);
        atualiza();
        const bool resta = Total() != Currency();
        PanelTotal->setVisible(resta && modo() != TModoDeposito::LiquidacaoCaixa);
        BitBtnProcessar->setEnabled(resta);
        BitBtnAdiar->setEnabled(resta);
        BitBtnOK->setEnabled(resta);
    });
    // Ends the reading of bands. A cash settlement needs no bank account, so it can be processed
    // at once and the panel stays hidden; the other modes show the panel and wait for an account
    // to be chosen.
    connect(BitBtnOK, &QPushButton::clicked, this, [this] {
        const bool caixa = modo() == TModoDeposito::LiquidacaoCaixa;
        BitBtnProcessar->setEnabled(caixa || DBLookupComboBoxConta->currentIndex() >= 0);
        BitBtnAdiar->setEnabled(true);
        PanelTotal->setVisible(!caixa);
        BitBtnNovo->setFocus();
    });
    connect(DBLookupComboBoxConta, &QComboBox::currentIndexChanged, this,
            [this](int i) { BitBtnProcessar->setEnabled(i >= 0 && !cheques.empty()); });
    // The signal belongs to the whole application and reports focus moves in other windows too, so
    // focoMudou has to pick out the ones that concern this dialog.
    connect(qApp, &QApplication::focusChanged, this, &TFormDeposito::focoMudou);
    resize(1100, 460);
}

// The base class destructor deletes the child widgets, and a focused child that goes away makes
// the application emit focusChanged. Without this disconnect the slot could still be called when
// the members of TFormDeposito are already gone.
TFormDeposito::~TFormDeposito()
{
    disconnect(qApp, &QApplication::focusChanged, this, &TFormDeposito::focoMudou);
}

// Every Tag other than 1 and 3 means a deposit, so an unset Tag and a value such as 2 both end up
// there.
TModoDeposito TFormDeposito::modo() const
{
    return Tag == 1   ? TModoDeposito::Devolucao
           : Tag == 3 ? TModoDeposito::LiquidacaoCaixa
                      : TModoDeposito::Deposito;
}

// An empty list gives zero. Other methods compare the result with Currency() to tell whether there
// is anything to process: cheques of 100.00 and 50.50 give 150.50, so the buttons stay available.
Currency TFormDeposito::Total() const
{
    Currency s;
    for (const auto &c : cheques)
        s += c.valor;
    return s;
}

// Tag, idFuncionario and pastaAdiados are read here, so the caller must set them before the dialog
// is first shown. Later show events stop at m_mostrado; otherwise they would load the list again
// over the cheques gathered meanwhile.
void TFormDeposito::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    iConta = 0;
    const QString pasta = pastaAdiados.isEmpty() ? shared::PastaLocal : pastaAdiados;
    // The put-off list comes first and replaces whatever was in cheques. The marked cheques are
    // then added behind it, except in a return, which starts from the put-off list alone.
    cheques = CarregaDepositoAdiado(ArquivoDepositoAdiado(pasta, idFuncionario));
    if (modo() == TModoDeposito::Devolucao) {
        setWindowTitle(QStringLiteral("Devolução de cheques Pré-Datatos depositados"));
    } else {
        if (modo() == TModoDeposito::LiquidacaoCaixa) {
            setWindowTitle(QStringLiteral("Liquidação de Cheques em Caixa"));
            BitBtnProcessar->setEnabled(true);
        }
        for (const auto &c : ChequesMarcados(*m_conexao, idFuncionario))
            cheques.push_back(c);
    }
    mostraContas();
    atualiza();
    EditCMC7->setFocus();
}

// With iConta at 0 the user may choose among the accounts; any other value pins the box to the
// first entry returned for it and disables it. The id travels as item data and is read back in
// BitBtnProcessarClick.
void TFormDeposito::mostraContas()
{
    DBLookupComboBoxConta->clear();
    for (const auto &[id, descricao] : ContasBancariasDeposito(*m_conexao, iConta))
        DBLookupComboBoxConta->addItem(descricao, id);
    // QComboBox selects the first item by itself when an empty box is filled. Setting -1 undoes
    // that, so an account is used only if the user has picked it.
    DBLookupComboBoxConta->setCurrentIndex(iConta != 0 ? 0 : -1);
    DBLookupComboBoxConta->setEnabled(iConta == 0);
}

// Rebuilds every cell from cheques and then the total, so it must follow each change to the list.
// The order of the texts has to match the headings passed to grade; index 7 is the value, the one
// column aligned to the right.
void TFormDeposito::atualiza()
{
    DBGridCheques->setRowCount(int(cheques.size()));
    for (int i = 0; i < int(cheques.size()); ++i) {
        const auto &c = cheques[std::size_t(i)];
        const QStringList t{c.compensacao,
                            c.codigoBanco,
                            c.agencia,
                            c.conta,
                            QString::number(c.numero),
                            c.cpfCnpj,
                            c.cliente,
                            dinheiro(c.valor),
                            textoData(c.emissao),
                            textoData(c.bomPara),
                            c.banda,
                            c.observacao};
        for (int k = 0; k < t.size(); ++k)
            celula(DBGridCheques, i, k, t[k], k == 7);
    }
    LabelTotal->setText(dinheiro(Total()));
}

// Decides what becomes of the band when its field is left. The checks run in a fixed order: state
// of the cheque in a cash settlement, empty band, band already in the list, unknown band, and last
// the rules of RecusaCheque. Only a cheque that passes them all is added.
void TFormDeposito::PanelCMC7Exit()
{
    // The flag is read and cleared in one step, so an Enter counts for this exit alone and a later
    // Tab is not mistaken for it.
    const bool confirmada = std::exchange(m_bandaConfirmada, false);
    const QString banda = EditCMC7->text().trimmed();
    TChequeLista c;
    // An empty band is never looked up, and c holds a cheque only when existe is true.
    const bool existe = !banda.isEmpty() && LeChequePorBanda(*m_conexao, banda, c);
    if (modo() == TModoDeposito::LiquidacaoCaixa && existe && c.status != 1) {
        shared::MostraMensagem(kSoEmAberto, MessageKind::Warning);
        EditCMC7->setFocus();
        return;
    }
    BitBtnOK->setEnabled(true);
    if (banda.isEmpty()) {
        // Enter on an empty band with no cheque read ends the deposit; Tab only moves on
        if (Total() == Currency()) {
            if (confirmada)
                QDialog::reject();
            return;
        }
        // An empty band with cheques in the list means the reading is over, so the closing steps
        // are opened as OK does. Outside a cash settlement, Processar still waits for an account.
        PanelTotal->setVisible(modo() != TModoDeposito::LiquidacaoCaixa);
        BitBtnProcessar->setEnabled(modo() == TModoDeposito::LiquidacaoCaixa ||
                                    DBLookupComboBoxConta->currentIndex() >= 0);
        BitBtnAdiar->setEnabled(true);
        // Enter goes on to the bank account; Tab, to the next control (the list)
        if (confirmada && DBLookupComboBoxConta->isEnabled() && PanelTotal->isVisible())
            DBLookupComboBoxConta->setFocus();
        return;
    }
    // The list is searched before an unknown band is reported, so a cheque from the put-off file
    // is recognised by its band. Yes selects its row, where the value can be changed; the list
    // never gets a second entry for it here.
    for (std::size_t i = 0; i < cheques.size(); ++i)
        if (cheques[i].banda == banda) {
            if (pergunta(QStringLiteral("Já foi cadastrado, alterar ?")))
                DBGridCheques->selectRow(int(i));
            else
                EditCMC7->setFocus();
            return;
        }
    if (!existe) {
        shared::MostraMensagem(kChequeNaoCadastrado, MessageKind::Information);
        EditCMC7->setFocus();
        return;
    }
    // An empty text means the cheque is accepted; anything else is the reason shown to the user.
    // iConta goes along so that the account fixed by an earlier returned cheque can be compared.
    const QString recusa = RecusaCheque(modo(), c, iConta);
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Information);
        // The field is cleared for the next cheque, but the refused band is kept on the clipboard.
        // It can be pasted back, since the key filter lets paste through.
        QApplication::clipboard()->setText(banda);
        EditCMC7->clear();
        EditCMC7->setFocus();
        return;
    }
    // The first cheque of a return fixes the account for the whole batch. If its idConta is 7,
    // iConta becomes 7, the box is locked on that account and the following cheques are checked
    // against 7.
    if (modo() == TModoDeposito::Devolucao && iConta == 0) {
        iConta = c.idConta;
        mostraContas();
    }
    cheques.push_back(c);
    atualiza();
    EditCMC7->clear();
    // The focus rests on BitBtnNovo, whose click brings it back to the empty band field for
    // another cheque.
    BitBtnNovo->setFocus();
}

void TFormDeposito::BitBtnProcessarClick()
{
    TDeposito d;
    d.modo = modo();
    // With no account selected currentData is an invalid QVariant and toInt gives 0, which is what
    // a cash settlement passes when its hidden box has no choice.
    d.idConta = DBLookupComboBoxConta->currentData().toInt();
    d.historico = EditHistorico->text();
    d.idFuncionario = idFuncionario;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ProcessaDeposito(*m_conexao, d, cheques);
    QApplication::restoreOverrideCursor();
    // The dialog closes as accepted only on success; otherwise it stays open and the user can
    // change the list or try again.
    if (ok)
        accept();
}

// Saves the list under the same folder and employee that showEvent uses, so the next dialog opened
// for that employee finds it again. If saving fails the message is shown and the list stays on
// screen. The list is emptied only after a successful save, and the dialog ends as rejected
// because nothing was processed.
void TFormDeposito::BitBtnAdiarClick()
{
    const QString pasta = pastaAdiados.isEmpty() ? shared::PastaLocal : pastaAdiados;
    try {
        SalvaDepositoAdiado(cheques, ArquivoDepositoAdiado(pasta, idFuncionario));
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
        return;
    }
    cheques.clear();
    QDialog::reject();
}

// Handles the keys of the band field before the line edit sees them; returning true swallows the
// key. Other objects and events go on to QDialog.
bool TFormDeposito::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditCMC7 && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            // focusNextChild moves the focus at once, and the exit check has to find the flag set
            // during that move. It is lowered again afterwards in case no check consumed it.
            m_bandaConfirmada = true;
            focusNextChild();
            m_bandaConfirmada = false;
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            // The field is emptied first, so that after a No the move to the next control runs the
            // exit check on an empty band instead of looking up a half-typed one.
            EditCMC7->clear();
            if (pergunta(QStringLiteral("Cancelar o depósito ?")))
                QDialog::reject();
            else
                focusNextChild();
            return true;
        }
        // Swallows printable characters that are not digits: A is dropped, 7 goes through. Keys
        // without text, such as the arrows, and the clipboard shortcuts are passed on.
        if (!k->text().isEmpty() && k->text()[0].isPrint() && !k->text()[0].isDigit() &&
            !k->matches(QKeySequence::Paste) && !k->matches(QKeySequence::Copy) &&
            !k->matches(QKeySequence::Cut))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Going to BitBtnDesistir skips the exit checks, so the user can cancel without first correcting a
// wrong band or a zero value.
void TFormDeposito::focoMudou(QWidget *antes, QWidget *agora)
{
    if (!m_saida.trata(this, antes, agora) || agora == BitBtnDesistir)
        return;
    m_saida.executa([&] { saiDe(antes, agora); });
}

// Leaving the value field writes to the current row, and does nothing when no row is current. Zero
// and negative values are refused and the focus returns to the field; a negative one is also
// replaced by zero there. A valid value goes into the list, and the total and grid are drawn again
// from it.
void TFormDeposito::saiDe(QWidget *antes, QWidget *agora)
{
    if (antes == EditCMC7)
        PanelCMC7Exit();
    else if (antes == EditValor) {
        // the detail panel changes the list only, never the registered cheque
        const int linha = DBGridCheques->currentRow();
        if (linha < 0 || linha >= int(cheques.size()))
            return;
        const Currency v = tesouraria::leValor(EditValor);
        if (v == Currency()) {
            shared::MostraMensagem(QStringLiteral("O Campo valor dever ser maior que zero."),
                                   MessageKind::Information);
            EditValor->setFocus();
            return;
        }
        if (v < Currency()) {
            shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                                   MessageKind::Information);
            tesouraria::mostraValor(EditValor, Currency());
            EditValor->setFocus();
            return;
        }
        cheques[std::size_t(linha)].valor = v;
        atualiza();
        DBGridCheques->selectRow(linha);
    }
}

// --- TFormEscolheChequesPre

TFormEscolheChequesPre::TFormEscolheChequesPre(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("TFormEscolheChequesPre"));
    setWindowTitle(QStringLiteral("Cheques Pré-Datados"));
    idFuncionario = shared::CodigoFuncionarioLogado;
    auto *raiz = new QVBoxLayout(this);
    LabelValorAPagar = controle<QLabel>(QStringLiteral("LabelValorAPagar"), this);
    raiz->addWidget(LabelValorAPagar);
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Núm. Cheque Pré-Datado:"), this));
    editNumeroChequePre = controle<QLineEdit>(QStringLiteral("editNumeroChequePre"), this);
    // the cheque number: digits only; a click selects what is there
    editNumeroChequePre->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editNumeroChequePre));
    editNumeroChequePre->installEventFilter(this);
    busca->addWidget(editNumeroChequePre);
    BitBtnLocalizar = botao(this, "BitBtnLocalizar", QStringLiteral("Localizar"));
    busca->addWidget(BitBtnLocalizar);
    busca->addStretch();
    raiz->addLayout(busca);
    DBGridCheques =
        grade(this, {QStringLiteral("Banda Magnética"), QStringLiteral("Núm."), QStringLiteral("Bom Para"),
                     QStringLiteral("Banco"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Cliente"),
                     QStringLiteral("Valor")});
    raiz->addWidget(DBGridCheques);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Valor Total em Cheques R$"), this));
    LabelTotal = controle<QLabel>(QStringLiteral("LabelTotal"), this);
    total->addWidget(LabelTotal);
    raiz->addLayout(total);
    auto *botoes = new QHBoxLayout;
    BitBtnSelecionarTodos = botao(this, "BitBtnSelecionarTodos", QStringLiteral("Selecionar todos"));
    BitBtnDesmarcarTodos = botao(this, "BitBtnDesmarcarTodos", QStringLiteral("Desmarcar todos"));
    BitBtnOK = botao(this, "BitBtnOK", QStringLiteral("OK"));
    BitBtnCancelar = botao(this, "BitBtnCancelar", QStringLiteral("Cancelar"));
    botoes->addWidget(BitBtnSelecionarTodos);
    botoes->addWidget(BitBtnDesmarcarTodos);
    botoes->addStretch();
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);
    raiz->addLayout(botoes);
    // escolha asks its questions through a function it is given, so the selection rules stay
    // separate from the message box used here.
    auto perguntaEscolha = [](const QString &t) { return pergunta(t); };
    connect(DBGridCheques, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { alterna(linha); });
    // the grid's pop-up switches the current row as a double click does
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuCheques"));
    QAction *marcar = menu->addAction(QStringLiteral("Marcar/Desmarcar  este Cheque"));
    marcar->setObjectName(QStringLiteral("MenuItemMarcarDesmarcarCheque"));
    connect(marcar, &QAction::triggered, this, [this] { alterna(DBGridCheques->currentRow()); });
    DBGridCheques->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as this table the requested point is in viewport coordinates. Mapping
    // it from the table itself would shift the menu by the height of the headings.
    connect(DBGridCheques, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &p) {
        menu->popup(DBGridCheques->viewport()->mapToGlobal(p));
    });
    connect(BitBtnSelecionarTodos, &QPushButton::clicked, this, [this, perguntaEscolha] {
        escolha.SelecionaTodos(perguntaEscolha);
        atualiza();
    });
    connect(BitBtnDesmarcarTodos, &QPushButton::clicked, this, [this] {
        // The loop finds the cheques by marcado, which DesmarcaTodos clears, so AtualizaMarcado
        // has to be called first; in the other order it would be called for none of them.
        for (const auto &c : escolha.cheques)
            if (c.marcado)
                shared::AtualizaMarcado(*m_conexao, c.cheque.id, idFuncionario, kModuloChequesPre, true,
                                        false);
        escolha.DesmarcaTodos();
        atualiza();
    });
    connect(BitBtnLocalizar, &QPushButton::clicked, this, [this] {
        const QString n = editNumeroChequePre->text().trimmed();
        if (n.isEmpty())
            return;
        // The search starts from the current row, and the last argument is true only for the first
        // search of this form. When nothing is found the user may start over, which passes row 0
        // and true again. If that fails too, the selection stays where it was.
        int i = escolha.Localiza(n, DBGridCheques->currentRow(), !m_buscou);
        m_buscou = true;
        if (i < 0 && pergunta(QStringLiteral("Não encontrado. Procurar a partir do início?")))
            i = escolha.Localiza(n, 0, true);
        if (i >= 0)
            DBGridCheques->selectRow(i);
    });
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormEscolheChequesPre::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] {
        if (pergunta(QStringLiteral(
                "Cancelando a escolha de cheques, \no sistema irá lançar o pagamento desta conta com "
                "dinheiro. Cancelar ?")))
            reject();
    });
    resize(900, 460);
}

// Reads the offered cheques on every show and puts them in place of those held in escolha.
// cValorTotalDasContas must be set beforehand, as both the selection rules and the heading take it
// from here.
void TFormEscolheChequesPre::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    escolha.valorContas = cValorTotalDasContas;
    escolha.cheques = ChequesOferecidos(*m_conexao);
    LabelValorAPagar->setText(QStringLiteral("Valor Total a Pagar ") +
                              platform::FormatFloat(QStringLiteral("R$ #,##0.00"), cValorTotalDasContas));
    atualiza();
}

void TFormEscolheChequesPre::atualiza()
{
    DBGridCheques->setRowCount(int(escolha.cheques.size()));
    for (int i = 0; i < int(escolha.cheques.size()); ++i) {
        const auto &e = escolha.cheques[std::size_t(i)];
        const auto &c = e.cheque;
        const QStringList t{c.banda,   QString::number(c.numero), textoData(c.bomPara), c.banco, c.cpfCnpj,
                            c.cliente, dinheiro(c.valor)};
        for (int k = 0; k < t.size(); ++k) {
            celula(DBGridCheques, i, k, t[k], k == 6);
            // celula has just put a fresh item in the cell, so only marked rows need formatting; a
            // row that was unmarked goes back to the plain look by itself.
            if (e.marcado) {
                auto *item = DBGridCheques->item(i, k);
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setForeground(Qt::blue);
                item->setBackground(Qt::yellow);
            }
        }
    }
    LabelTotal->setText(dinheiro(escolha.TotalEscolhido()));
}

// The double click and the pop-up menu both end up here. The menu passes -1 when no row is
// current, and the range check turns that into no action.
void TFormEscolheChequesPre::alterna(int linha)
{
    if (linha < 0 || linha >= int(escolha.cheques.size()))
        return;
    escolha.Alterna(std::size_t(linha), [](const QString &t) { return pergunta(t); });
    shared::AtualizaMarcado(*m_conexao, escolha.cheques[std::size_t(linha)].cheque.id, idFuncionario,
                            kModuloChequesPre, true, false);
    atualiza();
}

void TFormEscolheChequesPre::BitBtnOKClick()
{
    if (escolha.cheques.empty()) {
        shared::MostraMensagem(QStringLiteral("Não foi selecionado nenhum cheque."),
                               MessageKind::Information);
        accept();
        return;
    }
    // The caller reads the choice from escolha after the dialog closes; nothing is written to the
    // database on this path.
    if (soEscolhe) {
        accept();
        return;
    }
    // A caller that sets no dataMovimento gets the server's date, not the workstation's. It is
    // fetched before the transaction is opened.
    QDate dia = dataMovimento;
    if (!dia.isValid())
        dia = shared::DataHoraServidor(m_conexao, u'D').date();
    // commit is reached only when GravaEscolhaCheques has not thrown. On a failure the dialog
    // stays open with the choice intact, so OK can be pressed again; accept comes after the block
    // and therefore means that the choice was written.
    try {
        platform::db::Transaction t(*m_conexao);
        GravaEscolhaCheques(t, escolha.Escolhidos(), iId_CtaPag, dia, idFuncionario);
        t.commit();
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return;
    }
    accept();
}

// The filter sees the mouse release before the line edit does. Selecting the text is therefore
// queued, to run once the line edit has dealt with the click, and the event itself is still passed
// on.
bool TFormEscolheChequesPre::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == editNumeroChequePre && evento->type() == QEvent::MouseButtonRelease)
        QMetaObject::invokeMethod(editNumeroChequePre, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice
