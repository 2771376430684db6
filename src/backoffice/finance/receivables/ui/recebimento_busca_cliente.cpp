/*
 * Finds a customer's open instalments and lets the user tick those to receive or to turn into a
 * new NFC-e. Ticks, card filter and totals live in m_selecao; after a change mostra() redraws the
 * grid from it and rebuilds m_linhas, which maps each grid row to an index in Parcelas(). The OK
 * and NFC-e buttons fill different result lists and both end in accept(), so the dialog result
 * alone doesn't tell which was used.
 */
#include "backoffice/finance/receivables/ui/recebimento_busca_cliente.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

using namespace contas;

namespace {

QString valor(platform::Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,###,##0.00"), v);
}

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

} // namespace

TfrmRecebimentoBuscaCliente::TfrmRecebimentoBuscaCliente(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmRecebimentoBuscaCliente"));
    setWindowTitle(QStringLiteral("Pesquisa de contas"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    resize(746, 460);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Informe o código, nome, CPF ou CNPJ do cliente:"), this));
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(50);
    edtNome->setToolTip(QStringLiteral("Pressione \"enter\" para pesquisar"));
    l->addWidget(edtNome);
    dbgContaReceber = new QTableWidget(0, 7, this);
    dbgContaReceber->setObjectName(QStringLiteral("dbgContaReceber"));
    dbgContaReceber->setHorizontalHeaderLabels({QStringLiteral("º"), QStringLiteral("Documento"),
                                                QStringLiteral("Cód. Cliente"), QStringLiteral("Cliente"),
                                                QStringLiteral("Data Venc."), QStringLiteral("Valor R$"),
                                                QStringLiteral("Tipo Pgto.")});
    dbgContaReceber->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgContaReceber->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgContaReceber->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One width for each of the seven columns; a new column needs an entry here, a header label
    // and a cell in mostra().
    const int larguras[] = {20, 90, 80, 220, 90, 90, 80};
    for (int c = 0; c < 7; ++c)
        dbgContaReceber->setColumnWidth(c, larguras[c]);
    dbgContaReceber->verticalHeader()->hide();
    l->addWidget(dbgContaReceber);
    auto *totais = new QHBoxLayout;
    lbTotal = new QLabel(QStringLiteral("Total Geral: "), this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotalSelecionadas = new QLabel(QStringLiteral("Total Selecionadas: "), this);
    lbTotalSelecionadas->setObjectName(QStringLiteral("lbTotalSelecionadas"));
    cbMotraCartao = new QCheckBox(QStringLiteral("Não Mostrar Parcelas a Cartão"), this);
    cbMotraCartao->setObjectName(QStringLiteral("cbMotraCartao"));
    totais->addWidget(lbTotal);
    totais->addWidget(lbTotalSelecionadas);
    totais->addStretch();
    totais->addWidget(cbMotraCartao);
    l->addLayout(totais);
    auto *botoes = new QHBoxLayout;
    btnNFCe = new QPushButton(this);
    btnNFCe->setObjectName(QStringLiteral("btnNFCe"));
    btnInfo = new QPushButton(QStringLiteral("?"), this);
    btnInfo->setObjectName(QStringLiteral("btnInfo"));
    btnOk = new QPushButton(QStringLiteral("F3 - OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnSair = new QPushButton(QStringLiteral("ESC - Cancelar"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // In a QDialog, Enter presses an auto-default button. Enter already means "search" in the name
    // box and "OK" in the grid, so the buttons must not react to it.
    for (QPushButton *b : {btnNFCe, btnInfo, btnOk, btnSair})
        b->setAutoDefault(false);
    botoes->addWidget(btnNFCe);
    botoes->addWidget(btnInfo);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);

    // Opening: the card filter as stored; the decree's buttons only in Rio Grande do Sul.
    cbMotraCartao->setChecked(LeSemCartao(m_conexao));
    // The toggled signal isn't connected yet, so the stored filter has to be passed to the
    // selection by hand. Connecting later also avoids a redraw during construction.
    m_selecao.DefineSemCartao(cbMotraCartao->isChecked());
    // Trimmed and upper-cased before comparing, so a stored "rs " still counts as "RS".
    const bool rs = shared::UfEmitente(&m_conexao).trimmed().toUpper() == QLatin1String("RS");
    btnNFCe->setText(QStringLiteral("Emitir NFC-e (Decreto 56670/22)"));
    btnNFCe->setVisible(rs);
    btnInfo->setVisible(rs);

    // Changing the filter works on the instalments already loaded and redraws them; it doesn't run
    // the search again.
    connect(cbMotraCartao, &QCheckBox::toggled, this, [this](bool marcado) {
        m_selecao.DefineSemCartao(marcado);
        mostra();
    });
    connect(dbgContaReceber, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { Marca(linha); });
    connect(btnOk, &QPushButton::clicked, this, &TfrmRecebimentoBuscaCliente::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNFCe, &QPushButton::clicked, this, &TfrmRecebimentoBuscaCliente::btnNFCeClick);
    connect(btnInfo, &QPushButton::clicked, this, &TfrmRecebimentoBuscaCliente::btnInfoClick);
    // The name box and the grid get their keys before the dialog does, so eventFilter has to see
    // them first.
    edtNome->installEventFilter(this);
    dbgContaReceber->installEventFilter(this);
}

// Loads the instalments that match the typed text and puts them in the selection in place of the
// previous search. Blank input is turned away before the database is asked.
void TfrmRecebimentoBuscaCliente::Pesquisa()
{
    const QString texto = edtNome->text().trimmed();
    if (texto.isEmpty()) {
        informa(QStringLiteral("Informe o nome de um cliente para pesquisar"));
        return;
    }
    QPointer<shared::TFormAguarde> aguarde;
    shared::MostraAguardeEm(aguarde, 0, QStringLiteral("Buscando contas"), false, false);
    // If the search fails, the popup is closed before the error goes on to the caller; otherwise
    // it would stay on screen.
    try {
        m_selecao.Define(BuscaParcelas(m_conexao, CriterioBusca(edtNome->text())));
    } catch (...) {
        shared::LiberaComponente(aguarde);
        throw;
    }
    shared::LiberaComponente(aguarde);
    mostra();
    // Judged by the rows listed after mostra(), not by the raw search result. With rows, focus
    // moves to the grid so Space and Enter work at once.
    if (!m_linhas.empty()) {
        dbgContaReceber->setFocus();
        dbgContaReceber->selectRow(0);
    } else {
        informa(QStringLiteral("Nenhum registro encontrado."));
        // Selects the old text, so typing a new search replaces it.
        edtNome->selectAll();
    }
}

// Redraws the grid and both totals from m_selecao. It must run after every change there, because
// Marca and the buttons rely on m_linhas matching what is on screen.
void TfrmRecebimentoBuscaCliente::mostra()
{
    m_linhas = m_selecao.Listadas();
    dbgContaReceber->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        // Grid row and instalment index can differ: if m_linhas is {0, 3}, row 1 shows
        // Parcelas()[3].
        const TParcelaBusca &p = m_selecao.Parcelas()[m_linhas[r]];
        const QStringList celulas = {p.marcado ? QStringLiteral("☑") : QStringLiteral("☐"),
                                     p.documento,
                                     QString::number(p.idCliente),
                                     p.nome,
                                     p.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                     platform::FormatFloat(QStringLiteral("#,##0.00"), p.valor),
                                     p.cartao ? QStringLiteral("Cartão") : QStringLiteral("Prazo")};
        for (int c = 0; c < celulas.size(); ++c)
            dbgContaReceber->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    // Both totals come from the selection, not from adding up the formatted cells.
    lbTotal->setText(QStringLiteral("Total Geral: ") + valor(m_selecao.TotalListado()));
    lbTotalSelecionadas->setText(QStringLiteral("Total Selecionadas: ") + valor(m_selecao.TotalSelecionado()));
}

// Flips the tick of one grid row, called by double click and by Space. The row is translated
// through m_linhas before it reaches the selection.
void TfrmRecebimentoBuscaCliente::Marca(int linha)
{
    // currentRow() is -1 when the grid has no current cell, so Space on an empty grid ends here.
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    // A false result means the tick was refused for mixing customers; the user is told and the
    // grid stays as it was.
    if (!m_selecao.Alterna(m_linhas[linha])) {
        informa(kMensagemClientesDiferentes);
        return;
    }
    mostra();
    // Selects the row again after the redraw, so the user can go on with the keyboard from the
    // same place.
    dbgContaReceber->selectRow(linha);
}

void TfrmRecebimentoBuscaCliente::btnOkClick()
{
    if (m_linhas.empty()) {
        informa(QStringLiteral("Nenhuma conta selecionada"));
        return;
    }
    // Cleared first, so the lists hold only this confirmation and not an earlier one.
    ArrayContas.clear();
    ArrayContasID.clear();
    // Both lists are filled in the same pass, so one position in ArrayContas and ArrayContasID
    // refers to the same receivable.
    for (int i : m_selecao.MarcadasListadas()) {
        ArrayContas << m_selecao.Parcelas()[i].documento;
        ArrayContasID << QString::number(m_selecao.Parcelas()[i].idContaReceber);
    }
    accept();
}

void TfrmRecebimentoBuscaCliente::btnNFCeClick()
{
    if (m_linhas.empty()) {
        informa(QStringLiteral("Nenhuma conta selecionada."));
        edtNome->setFocus();
        return;
    }
    // Once receivables have been received, the NFC-e route is closed until the user leaves this
    // window and opens it again.
    if (jaRecebeu) {
        informa(QStringLiteral("Já houve recebimento de contas.\r\nFeche a tela para finalizar esse processo.\r\n"
                               "Em seguida abra novamente para poder \"") +
                btnNFCe->text() + QStringLiteral("\"."));
        btnSair->setFocus();
        return;
    }
    // An empty text means the selection is accepted; otherwise it is the reason to show, and focus
    // returns to the grid so the ticks can be changed.
    const QString recusa = RecusaDecreto(m_selecao);
    if (!recusa.isEmpty()) {
        informa(recusa);
        dbgContaReceber->setFocus();
        return;
    }
    ContaNFCe_Decreto56670_22.clear();
    // Each entry keeps the receivable, its customer and its value, all copied, so the result
    // doesn't depend on m_selecao later.
    for (int i : m_selecao.MarcadasListadas()) {
        const TParcelaBusca &p = m_selecao.Parcelas()[i];
        ContaNFCe_Decreto56670_22.push_back({p.idContaReceber, p.idCliente, p.valor});
    }
    accept();
}

void TfrmRecebimentoBuscaCliente::btnInfoClick()
{
    informa(QStringLiteral(
        "Decreto 56670/22\r\nPagamento futuro ou parcelado por meio de cartões ou PIX:\r\n\r\n- O sistema irá gerar "
        "uma nova NFC-e com um item financeiro.\r\n- Esse item deve estar previamente cadastrado com a descrição "
        "\"Pagamento de Prestação\" ou \"Pagamento de Crediário\".\r\n- Cadastrar com NCM \"00000000\" e "
        "tributações (ICMS, IPI, PIS, COFINS) que não gerem valor de impostos.\r\n- Na nova NFC-e o valor desse "
        "item será igual ao valor da parcela selecionada.\r\n- O item utilizará o CFOP 5949 e código de "
        "benefício RS052999.\r\n- Ao emitir a nova NFC-e a parcela original será cancelada.\r\n- Uma ou mais "
        "parcelas novas serão geradas de acordo com a forma de pagamento da nova NFC-e.\r\n"));
}

// Gives keys a meaning by the control that has focus: Enter searches in the name box but confirms
// in the grid. Returning true consumes the key, so neither the control nor the dialog handles it a
// second time.
bool TfrmRecebimentoBuscaCliente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    // The cast holds only because other event types have already been passed on above.
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int k = tecla->key();
    if (objeto == edtNome && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        Pesquisa();
        return true;
    }
    if (objeto == dbgContaReceber) {
        if (k == Qt::Key_Space) {
            Marca(dbgContaReceber->currentRow());
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            btnOkClick();
            return true;
        }
        // Ctrl+Delete in the grid is swallowed and does nothing.
        if (k == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// F3 arrives here when the focused control doesn't use it, so it confirms from anywhere in the
// window. Other keys go on to QDialog, where Esc rejects.
void TfrmRecebimentoBuscaCliente::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// accept() and reject() both pass through done(), so this one override covers OK, NFC-e, Cancel,
// Esc and closing the window.
void TfrmRecebimentoBuscaCliente::done(int resultado)
{
    // The card filter is stored whatever the way out.
    GravaSemCartao(m_conexao, cbMotraCartao->isChecked());
    QDialog::done(resultado);
}

} // namespace tavil::backoffice
