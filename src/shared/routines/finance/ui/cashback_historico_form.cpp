/*
 * Shows a customer's cash-back history and balances, and posts or reverses manual entries. Showing
 * the dialog reads the programme, then Carrega loads the rows, adds up both balances and has
 * mostraTipo fill the grid with one kind, money or points. Confirming and reversing first ask the
 * rule functions for a refusal text, then write and call Carrega again, so the balances used for
 * the next check are fresh. The programme's kind governs the entry fields, while the radio buttons
 * govern what the grid shows; the two can differ.
 */
#include "shared/routines/finance/ui/cashback_historico_form.h"

#include <algorithm>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/cashback_manual.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;

namespace {

// The grid's column numbers: the order must match the header labels given in the constructor, and
// NColunas, kept last, is the column count.
enum Coluna { ColObs, ColData, ColCredito, ColDebito, ColValidade, ColUtilizado, ColEstornado, NColunas };

const QColor kVerde(0, 128, 0);
const QColor kVermelho(200, 0, 0);

QTableWidgetItem *celula(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(alinhamento);
    return item;
}

} // namespace

TFHistCashback::TFHistCashback(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FHistCashback"));
    setWindowTitle(QStringLiteral("Gerenciamento do Cashback do cliente"));
    // Default password check; a caller may replace it after construction. The employee's code is
    // read when the check runs, not when the window is built.
    SenhaSupervisor = [] {
        return SolicitaSenhaSupervisor(QString::number(CodigoFuncionarioLogado), true, true);
    };
    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    lblCodigo = new QLabel(this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblCliente = new QLabel(this);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    QFont negrito = lblCliente->font();
    negrito.setBold(true);
    lblCodigo->setFont(negrito);
    lblCliente->setFont(negrito);
    cabecalho->addWidget(lblCodigo);
    cabecalho->addWidget(lblCliente, 1);
    layout->addLayout(cabecalho);

    auto *campos = new QFormLayout;
    cbbTipo = new QComboBox(this);
    cbbTipo->setObjectName(QStringLiteral("cbbTipo"));
    cbbTipo->addItems({QStringLiteral("Crédito"), QStringLiteral("Débito")});
    campos->addRow(QStringLiteral("Tipo"), cbbTipo);
    lblValor = new QLabel(QStringLiteral("Insira o valor de Cashback"), this);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    // With two decimals typed, 8 characters reach 99999,99.
    edtValor->setMaxLength(8);
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->installEventFilter(this);
    campos->addRow(lblValor, edtValor);
    edtObs = new QLineEdit(this);
    edtObs->setObjectName(QStringLiteral("edtObs"));
    edtObs->setMaxLength(200);
    edtObs->installEventFilter(this);
    campos->addRow(QStringLiteral("Observação"), edtObs);
    layout->addLayout(campos);
    auto *linhaConfirmar = new QHBoxLayout;
    linhaConfirmar->addStretch();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    linhaConfirmar->addWidget(btnConfirmar);
    layout->addLayout(linhaConfirmar);

    grdHistorico = new QTableWidget(0, NColunas, this);
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setHorizontalHeaderLabels({QStringLiteral("Observação"), QStringLiteral("Data"),
                                             QStringLiteral("Crédito"), QStringLiteral("Débito"),
                                             QStringLiteral("Validade"), QStringLiteral("Utilizado"),
                                             QStringLiteral("Estornado")});
    grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistorico->setSelectionMode(QAbstractItemView::SingleSelection);
    grdHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistorico->verticalHeader()->hide();
    // ColEstornado has no width here because the last section stretches over what is left.
    for (const auto &[coluna, largura] : {std::pair{ColObs, 230}, std::pair{ColData, 120}, std::pair{ColCredito, 80},
                                          std::pair{ColDebito, 80}, std::pair{ColValidade, 200},
                                          std::pair{ColUtilizado, 110}})
        grdHistorico->setColumnWidth(coluna, largura);
    grdHistorico->horizontalHeader()->setStretchLastSection(true);
    grdHistorico->setContextMenuPolicy(Qt::CustomContextMenu);
    grdHistorico->setMinimumSize(980, 280);
    layout->addWidget(grdHistorico, 1);
    PopupMenu = new QMenu(this);
    Estornar1 = PopupMenu->addAction(QStringLiteral("Estornar"));
    Estornar1->setObjectName(QStringLiteral("Estornar1"));
    // A scroll area reports this point in its viewport's coordinates, so it is mapped from the
    // viewport; mapping it from the table would shift the menu by the header's height.
    connect(grdHistorico, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        PopupMenu->popup(grdHistorico->viewport()->mapToGlobal(ponto));
    });

    auto *rodape = new QHBoxLayout;
    pnlTipo = new QWidget(this);
    pnlTipo->setObjectName(QStringLiteral("pnlTipo"));
    auto *tipos = new QHBoxLayout(pnlTipo);
    tipos->setContentsMargins(0, 0, 0, 0);
    rbCashback = new QRadioButton(QStringLiteral("Cashback"), pnlTipo);
    rbCashback->setObjectName(QStringLiteral("rbCashback"));
    rbPontos = new QRadioButton(QStringLiteral("Pontos"), pnlTipo);
    rbPontos->setObjectName(QStringLiteral("rbPontos"));
    auto *grupo = new QButtonGroup(pnlTipo);
    grupo->addButton(rbCashback);
    grupo->addButton(rbPontos);
    tipos->addWidget(rbCashback);
    tipos->addWidget(rbPontos);
    rodape->addWidget(pnlTipo);
    rodape->addStretch();
    lblSaldo = new QLabel(QStringLiteral("Saldo do cliente (R$):"), this);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    lblSaldoValor = new QLabel(QStringLiteral("0,00"), this);
    lblSaldoValor->setObjectName(QStringLiteral("lblSaldoValor"));
    lblSaldoValor->setFont(negrito);
    rodape->addWidget(lblSaldo);
    rodape->addWidget(lblSaldoValor);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    rodape->addWidget(btnOK);
    layout->addLayout(rodape);

    connect(btnConfirmar, &QPushButton::clicked, this, &TFHistCashback::btnConfirmarClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Estornar1, &QAction::triggered, this, &TFHistCashback::Estornar1Click);
    // Changing the kind fires toggled on both buttons, once for the one losing the mark and once
    // for the one gaining it; testing the mark redraws the grid a single time.
    connect(rbCashback, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            mostraTipo();
    });
    connect(rbPontos, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            mostraTipo();
    });
}

Connection &TFHistCashback::conexao() const
{
    return ConexaoOuPrincipal(conection);
}

// Kind of the programme: it decides how the amount is typed and read, and which balance a new
// posting is checked against. For the kind on screen use tipoPontos.
bool TFHistCashback::pontos() const
{
    return m_fator == tocash_Pontos;
}

bool TFHistCashback::tipoPontos() const
{
    return rbPontos->isChecked();
}

// Read on showing and not in the constructor, since ID_CASHBACK is set after the window is
// created.
void TFHistCashback::lePrograma()
{
    const ProgramaCashbackManual programa = LeProgramaCashbackManual(conexao(), ID_CASHBACK);
    m_fator = programa.fator;
    m_diasVenc = programa.diasVenc;
}

void TFHistCashback::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A date set by the caller, or kept from an earlier showing, is not replaced.
    if (!hoje.isValid())
        hoje = financeiro::DataServidor(conexao());
    // Pads to six digits, 42 becoming "000042"; a longer code is shown whole.
    lblCodigo->setText(QString::number(id_cliente).rightJustified(6, QLatin1Char('0')));
    lblCliente->setText(cliente);
    lePrograma();
    lblValor->setText(pontos() ? QStringLiteral("Insira os pontos de Cashback")
                               : QStringLiteral("Insira o valor de Cashback"));
    edtValor->setText(pontos() ? QStringLiteral("0") : QStringLiteral("0,00"));
    Carrega();
}

// The whole history, the balances of both kinds, then the rows of the kind shown.
void TFHistCashback::Carrega()
{
    // Replacing m_linhas leaves the pointers in m_vistas dangling until mostraTipo rebuilds them,
    // so nothing may read m_vistas between here and the end of this method.
    m_linhas = HistoricoCashback(conexao(), {id_cliente}, hoje);
    // Newest first; rows of the same moment go by the higher id, so the order does not change
    // between loads.
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [](const auto &a, const auto &b) {
        if (a.data != b.data)
            return a.data > b.data;
        return a.idCashbackCli > b.idCashbackCli;
    });
    FSaldoCash_Cli = Currency();
    FSaldoPontos_Cli = Currency();
    // The programme's own kind counts as present even without rows. A points programme whose
    // customer has just old money rows therefore shows the choice, while one with points rows
    // alone hides it.
    bool temDinheiro = !pontos(), temPontos = pontos();
    for (const auto &l : m_linhas) {
        FSaldoCash_Cli += l.saldoCash;
        FSaldoPontos_Cli += Currency(l.saldoPontos);
        (l.fator == tocash_Pontos ? temPontos : temDinheiro) = true;
    }
    pnlTipo->setVisible(temDinheiro && temPontos);
    // A kind already chosen is kept, so a reload after a posting does not switch the view; the
    // first load takes the programme's kind.
    QRadioButton *tipo = rbPontos->isChecked()     ? rbPontos
                         : rbCashback->isChecked() ? rbCashback
                         : pontos()                ? rbPontos
                                                   : rbCashback;
    // setChecked on a button already marked emits no toggled, so the grid is redrawn directly;
    // otherwise the signal does it. Either way mostraTipo runs once.
    if (tipo->isChecked())
        mostraTipo();
    else
        tipo->setChecked(true);
}

void TFHistCashback::mostraTipo()
{
    const bool emPontos = tipoPontos();
    const TOper_Cashback fator = emPontos ? tocash_Pontos : tocash_Cashback;
    const QString unidade = TCashbackCliGravacao::Fator(fator, false, false);
    grdHistorico->horizontalHeaderItem(ColCredito)->setText(QStringLiteral("Crédito\r\n") + unidade);
    grdHistorico->horizontalHeaderItem(ColDebito)->setText(QStringLiteral("Débito\r\n") + unidade);
    lblSaldo->setText(QStringLiteral("Saldo do cliente (") + unidade + QStringLiteral("):"));
    lblSaldoValor->setText(emPontos ? platform::FormatCurr(QStringLiteral("0"), FSaldoPontos_Cli)
                                    : platform::FormatCurr(QStringLiteral(",0.00"), FSaldoCash_Cli));

    // Grid row i is m_vistas[i], which points into m_linhas. Estornar1Click relies on that match,
    // so the grid must not be sorted on its own, nor m_linhas changed without coming back here.
    m_vistas.clear();
    for (const auto &l : m_linhas)
        if ((l.fator == tocash_Pontos) == emPontos)
            m_vistas.push_back(&l);
    grdHistorico->setRowCount(int(m_vistas.size()));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < int(m_vistas.size()); ++i) {
        const TLinhaHistoricoCashback &l = *m_vistas[size_t(i)];
        const Currency credito = emPontos ? Currency(l.vlrCredPontos) : l.vlrCredCash;
        const Currency debito = emPontos ? Currency(l.vlrDebPontos) : l.vlrDebCash;
        const QString mascara = emPontos ? QStringLiteral("0") : QStringLiteral(",0.00");
        // A row with a credit above zero is green; one with no credit is red, whatever its debit.
        const QColor cor = credito > Currency() ? kVerde : kVermelho;
        auto *obs = celula(l.observacao);
        auto *data = celula(l.data.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        obs->setForeground(cor);
        data->setForeground(cor);
        grdHistorico->setItem(i, ColObs, obs);
        grdHistorico->setItem(i, ColData, data);
        grdHistorico->setItem(i, ColCredito, celula(platform::FormatCurr(mascara, credito), direita));
        grdHistorico->setItem(i, ColDebito, celula(platform::FormatCurr(mascara, debito), direita));
        auto *validade = celula(l.infoValidade);
        // The last day still counts as valid: with hoje on the 10th, a validity of the 10th is
        // green and one of the 9th red. A row without a date is green.
        validade->setForeground(!l.validade.isValid() || l.validade >= hoje ? kVerde : kVermelho);
        grdHistorico->setItem(i, ColValidade, validade);
        grdHistorico->setItem(i, ColUtilizado, celula(l.infoUtilizado));
        grdHistorico->setItem(i, ColEstornado, celula(l.infoEstornado));
    }
    // Gives "Estornar" a row to act on from the start; with no rows the current row stays -1 and
    // Estornar1Click leaves.
    if (!m_vistas.empty())
        grdHistorico->setCurrentCell(0, ColObs);
}

// Dots are dropped as thousands separators before parsing: "1.234,50" is read as 1234,50 and, in
// points, "1.500" as 1500. Text that does not parse counts as zero.
Currency TFHistCashback::valorDigitado() const
{
    if (pontos())
        return Currency(platform::StrToIntDef(edtValor->text().remove(QLatin1Char('.')).trimmed(), 0));
    return platform::StrToCurrDef(edtValor->text().remove(QLatin1Char('.')).trimmed(), Currency());
}

void TFHistCashback::btnConfirmarClick()
{
    // The method is public, so a direct call could come in while an earlier one is still waiting
    // on its dialogs.
    if (!btnConfirmar->isEnabled())
        return;
    LancamentoCashbackManual l;
    l.idCliente = id_cliente;
    l.idCashback = ID_CASHBACK;
    l.fator = pontos() ? tocash_Pontos : tocash_Cashback;
    l.diasValidade = m_diasVenc;
    // Index 1 is "Débito", by the order in which the constructor fills cbbTipo.
    l.debito = cbbTipo->currentIndex() == 1;
    l.valor = valorDigitado();
    l.obs = edtObs->text();
    // Checked against the balance of the programme's kind, even when the grid shows the other one.
    // An empty text means no refusal.
    const QString recusa = RecusaLancamentoCashback(l, pontos() ? FSaldoPontos_Cli : FSaldoCash_Cli);
    if (!recusa.isEmpty()) {
        MostraMensagem(recusa, MessageKind::Information);
        return;
    }
    btnConfirmar->setEnabled(false);
    const QString tipo = cbbTipo->currentText();
    // The order matters: the password is asked only after a "yes", and with no password function
    // set nothing is confirmed, so nothing is written.
    const bool confirmado =
        CaixaMensagem(QStringLiteral("Confirma o ") + tipo + QStringLiteral(" de Cashback para o cliente?"),
                      QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) ==
            platform::AnswerYes &&
        SenhaSupervisor && SenhaSupervisor();
    // The fields are cleared only after a successful write; on a "no", a refused password or a
    // failure, what was typed stays for another try.
    if (confirmado && GravaLancamentoCashback(conexao(), l)) {
        cbbTipo->setCurrentIndex(0);
        edtValor->setText(pontos() ? QStringLiteral("0") : QStringLiteral("0,00"));
        edtObs->clear();
        Carrega();
    }
    btnConfirmar->setEnabled(true);
}

void TFHistCashback::Estornar1Click()
{
    const int linha = grdHistorico->currentRow();
    // Covers an empty grid, where the current row is -1, as well as an index beyond the rows
    // shown.
    if (linha < 0 || linha >= int(m_vistas.size()))
        return;
    // Refers to an element of m_linhas, so it must not be used after Carrega, which replaces them.
    const TLinhaHistoricoCashback &l = *m_vistas[size_t(linha)];
    // Here the balance follows the row's kind and not the programme's, since a row of the other
    // kind can be selected.
    const QString recusa =
        RecusaEstornoCashback(l, l.fator == tocash_Pontos ? FSaldoPontos_Cli : FSaldoCash_Cli, hoje);
    if (!recusa.isEmpty()) {
        MostraMensagem(recusa, MessageKind::Information);
        return;
    }
    // The password function is handed over instead of being called here; the history is reloaded
    // only when the reversal reports success.
    if (EstornaCashback(conexao(), l, SenhaSupervisor))
        Carrega();
}

// Digits only for points; a money amount with "," and at most two decimals, shown as "0.00" when left.
bool TFHistCashback::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Enter walks from the amount to the note and then to "Confirmar". It is consumed because
        // QDialog would otherwise press its default button.
        if (watched == edtObs && enter) {
            btnConfirmar->setFocus();
            return true;
        }
        if (watched == edtValor) {
            if (enter) {
                edtObs->setFocus();
                return true;
            }
            const QString texto = tecla->text();
            // Arrows, Backspace and shortcuts bring no single printable character and go on to the
            // edit untouched.
            if (texto.size() != 1 || !texto.at(0).isPrint())
                return false;
            const QChar c = texto.at(0);
            // True swallows the key. In money a digit is refused only to the right of the comma,
            // with nothing selected and two decimals present: "12,34" gives 5 - 2 = 3, above 2,
            // and is refused, while "12,3" gives 2 and takes one more. Left of the comma digits
            // still enter. Points take digits and dots freely.
            if (c.isDigit() || (pontos() && c == QLatin1Char('.')))
                return !pontos() && edtValor->text().indexOf(QLatin1Char(',')) >= 0 &&
                       edtValor->selectedText().isEmpty() &&
                       edtValor->cursorPosition() > edtValor->text().indexOf(QLatin1Char(',')) &&
                       edtValor->text().size() - edtValor->text().indexOf(QLatin1Char(',')) > 2;
            // The first comma passes, a second is swallowed.
            if (!pontos() && c == QLatin1Char(','))
                return edtValor->text().contains(QLatin1Char(','));
            // Other printable characters are dropped, the minus sign among them; a debit is chosen
            // in cbbTipo, not by sign.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == edtValor && !pontos()) {
        // Text that does not parse becomes zero here. The event is not consumed, so the edit still
        // handles losing the focus.
        edtValor->setText(platform::FormatCurr(QStringLiteral("0.00"), valorDigitado()));
    }
    return QDialog::eventFilter(watched, event);
}

void RegistraJanelaHistoricoCashback()
{
    // Must run before the window is opened by name. The factory only sets the owner; customer and
    // programme come later, as properties.
    RegistraFormulario(QStringLiteral("TFHistCashback"),
                       [](QWidget *dono) -> QWidget * { return new TFHistCashback(dono); });
}

} // namespace tavil::shared
