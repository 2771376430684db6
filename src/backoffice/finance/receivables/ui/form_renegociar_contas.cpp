/*
 * Runs a dialog that replaces a set of old accounts, receivable or payable, with newly generated
 * instalments. The amounts given by the opener pass through calculaValores into m_valores, and
 * dblParcelamentoChange turns m_valores.NovoValor and the chosen plan into rows of m_parcelas. The
 * grid is a view of that dataset: the handlers for typed cells write to m_parcelas and then call
 * mostraParcelas to draw it again. Lists are loaded on the first show, so the public fields must
 * be set before then. BitBtnConfirmarClick hands everything to contas::ConfirmaRenegociacao and
 * leaves the resulting id in id_renegociacao.
 */
#include "backoffice/finance/receivables/ui/form_renegociar_contas.h"

#include <algorithm>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/consultas_renegociacao.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "backoffice/finance/receivables/ui/enter_avanca.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/instalments.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/server_dates/server_dates.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::Currency;

namespace {

// The mask has no thousands grouping, unlike the one used for the grid's values, so 1234.5 shows
// its four integer digits together and two decimals. The discount box is refilled with this text
// too.
QString dinheiro(Currency v)
{
    return platform::FormatFloat(QStringLiteral("0.00"), v);
}

} // namespace

// Builds the controls and connects them but loads no list: the type of account and the amounts are
// public fields that the opener fills after construction. A null connection falls back to the
// shared main one, and the other methods dereference m_conexao without testing it.
TFrenegociarContas::TFrenegociarContas(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("TFrenegociarContas"));
    setWindowTitle(QStringLiteral("Renegociar Contas"));
    auto *raiz = new QVBoxLayout(this);
    auto *valores = new QFormLayout;
    layoutValores = valores;
    // The object names are more than labels for debugging: after a refused confirmation the
    // control to focus is looked up by its name.
    const auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblValorOriginal = rotulo("lblValorOriginal");
    lblValorJuros = rotulo("lblValorJuros");
    lblValorTotal = rotulo("lblValorTotal");
    lblNovoValor = rotulo("lblNovoValor");
    rbValorTotal = new QRadioButton(QStringLiteral("Considerar valor Total"), this);
    rbValorTotal->setObjectName(QStringLiteral("rbValorTotal"));
    rbValorOriginal = new QRadioButton(QStringLiteral("Considerar valor Original"), this);
    rbValorOriginal->setObjectName(QStringLiteral("rbValorOriginal"));
    edtDesconto = new QLineEdit(this);
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    // digits, "," and "-" (a negative discount is a percentage)
    edtDesconto->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), edtDesconto));
    valores->addRow(QStringLiteral("Valor original"), lblValorOriginal);
    valores->addRow(QStringLiteral("Juros"), lblValorJuros);
    valores->addRow(QStringLiteral("Valor atualizado"), lblValorTotal);
    // The first radio button takes the label side of the row and the second the field side, so
    // hiding the row of rbValorTotal hides both.
    valores->addRow(rbValorTotal, rbValorOriginal);
    valores->addRow(QStringLiteral("Desconto"), edtDesconto);
    valores->addRow(QStringLiteral("Novo valor"), lblNovoValor);
    const auto combo = [this](const char *nome) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumWidth(320);
        return c;
    };
    dblFormaPagtoSis = combo("dblFormaPagtoSis");
    dblParcelamento = combo("dblParcelamento");
    dblPlanoContas = combo("dblPlanoContas");
    edtPrefixoConta = new QLineEdit(this);
    edtPrefixoConta->setObjectName(QStringLiteral("edtPrefixoConta"));
    valores->addRow(QStringLiteral("Forma de pagamento"), dblFormaPagtoSis);
    valores->addRow(QStringLiteral("Parcelamento"), dblParcelamento);
    valores->addRow(QStringLiteral("Plano de contas"), dblPlanoContas);
    valores->addRow(QStringLiteral("Prefixo Conta"), edtPrefixoConta);
    raiz->addLayout(valores);
    DBGridFatura = new QTableWidget(0, 5, this);
    DBGridFatura->setObjectName(QStringLiteral("DBGridFatura"));
    DBGridFatura->setHorizontalHeaderLabels({QStringLiteral("Duplicata"), QStringLiteral("Vencimento"),
                                             QStringLiteral("Valor"), QStringLiteral("Portador"),
                                             QStringLiteral("CV C. Crédito")});
    // Typing on a cell starts editing at once. Which columns really accept it is decided item by
    // item in mostraParcelas, which takes the editable flag from the document and the bearer.
    DBGridFatura->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
    DBGridFatura->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(DBGridFatura);
    auto *fim = new QHBoxLayout;
    fim->addStretch();
    BitBtnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtnConfirmar->setObjectName(QStringLiteral("BitBtnConfirmar"));
    BitBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    fim->addWidget(BitBtnConfirmar);
    fim->addWidget(BitBtnCancelar);
    raiz->addLayout(fim);
    resize(760, 600);
    // Prepares the dataset before the signals are connected, because the handlers below walk
    // m_parcelas even when no plan has been chosen.
    contas::CriaParcelasRenegociacao(m_parcelas);

    // Only one of the two radio buttons is connected. They exclude each other, so choosing either
    // one toggles rbValorTotal, and a second connection would do the work twice. The values come
    // first because the instalments are built from the new amount.
    connect(rbValorTotal, &QRadioButton::toggled, this, [this] {
        calculaValores();
        dblParcelamentoChange();
    });
    connect(edtDesconto, &QLineEdit::editingFinished, this, &TFrenegociarContas::edtDescontoExit);
    connect(dblFormaPagtoSis, &QComboBox::currentIndexChanged, this, [this] { carregaPlanos(); });
    connect(dblParcelamento, &QComboBox::currentIndexChanged, this,
            &TFrenegociarContas::dblParcelamentoChange);
    connect(BitBtnConfirmar, &QPushButton::clicked, this, &TFrenegociarContas::BitBtnConfirmarClick);
    connect(DBGridFatura, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Filling the grid from code also raises itemChanged. Without this guard each cell drawn
        // by mostraParcelas would be handled as if the user had typed it, and would draw the grid
        // again.
        if (m_preenchendo)
            return;
        // The handlers redraw the grid, which replaces and deletes this very item. They receive a
        // copy of its text, and the item must not be touched after they return.
        if (item->column() == 1)
            VencimentoDigitado(item->row(), item->text());
        else if (item->column() == 2)
            ValorDigitado(item->row(), item->text());
        else if (item->column() == 4)
            CVDigitado(item->row(), item->text());
    });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves on from every control; Tab leaves the grid for "Confirmar"
    (new TEnterAvanca(this))
        ->vigia({rbValorTotal, rbValorOriginal, edtDesconto, dblFormaPagtoSis, dblParcelamento,
                 dblPlanoContas, edtPrefixoConta});
    DBGridFatura->setTabKeyNavigation(false);
    DBGridFatura->installEventFilter(this);
}

// Handles the keys that reach the grid itself. Returning true swallows a key; whatever is not
// handled goes on to QDialog.
bool TFrenegociarContas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != DBGridFatura || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
        return true;
    // while a cell is edited its editor takes the keys: Enter then commits the cell
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    // no rows: nothing to walk
    if (DBGridFatura->rowCount() == 0)
        return true;
    // With no current cell the row is -1 and is taken as the first one.
    int linha = std::max(0, DBGridFatura->currentRow());
    // a row with a valid due date keeps the cursor where it is; otherwise it moves to the next cell
    const QTableWidgetItem *vencimento = DBGridFatura->item(linha, 1);
    if (shared::ValidaDataDigitada(*m_conexao, vencimento ? vencimento->text() : QString(), -1, -1, false))
        return true;
    int coluna = DBGridFatura->currentColumn();
    // Steps at least once, then goes on while the column is hidden. For a payable, where column 4
    // is hidden, Enter on row 0, column 3 tries 4, then wraps to column 0 of row 1. If the grid
    // has a single row, row 1 is past the end and the focus goes to the confirm button.
    do {
        if (++coluna >= DBGridFatura->columnCount()) {
            coluna = 0;
            ++linha;
        }
    } while (DBGridFatura->isColumnHidden(coluna));
    if (linha >= DBGridFatura->rowCount())
        BitBtnConfirmar->setFocus(Qt::TabFocusReason);
    else
        DBGridFatura->setCurrentCell(linha, coluna);
    return true;
}

bool TFrenegociarContas::Liberada(platform::db::Connection &conexao, int idFuncionario,
                                  const std::function<bool()> &supervisor)
{
    // The order of the tests matters: the supervisor function is called only when the parameter is
    // "1", so nobody is asked for a release that is not needed. An empty function counts as no
    // release.
    if (shared::LeParametro(conexao, QStringLiteral("SENHA_RENEGOCIAR_DIVIDAS"), idFuncionario).trimmed() !=
            QLatin1String("1") ||
        (supervisor && supervisor()))
        return true;
    shared::MostraMensagem(QStringLiteral("Usuário não tem permissão para esta funcionalidade.\rVerifique nos "
                                          "Parametros do sistema, a aba Cobrança."),
                           platform::MessageKind::Information);
    return false;
}

// Loads everything that depends on the fields set by the opener. A dialog can be shown more than
// once, and m_mostrado keeps a later show from adding the suffix to the title again or filling the
// lists twice.
void TFrenegociarContas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    setWindowTitle(windowTitle() + (tpConta == contas::TTipoConta::tpReceber
                                        ? QStringLiteral(" - Recebimento")
                                        : QStringLiteral(" - Pagamento")));
    // Neither radio button starts checked, so this raises toggled and already runs the calculation
    // once. The plan list is still empty at that point, so no instalments are generated.
    rbValorTotal->setChecked(true);
    const bool pagar = tpConta == contas::TTipoConta::tpPagar;
    // payables: no card slip, no interest, updated value or choice between them
    DBGridFatura->setColumnHidden(4, pagar);
    layoutValores->setRowVisible(lblValorJuros, !pagar);
    layoutValores->setRowVisible(lblValorTotal, !pagar);
    layoutValores->setRowVisible(rbValorTotal, !pagar);
    const contas::TConsultasRenegociacao consultas(*m_conexao);
    // The blank first entry carries id 0, which the confirmation treats as nothing chosen.
    dblPlanoContas->addItem(QString(), 0);
    for (const contas::TOpcaoRenegociacao &conta : consultas.ContasPlano(pagar))
        dblPlanoContas->addItem(conta.descricao, conta.id);
    // Proposes the chart account of the origin. If it is not in the list for this type of account,
    // the blank entry stays selected.
    if (id_ctapla_origem > 0) {
        const int i = dblPlanoContas->findData(id_ctapla_origem);
        if (i >= 0)
            dblPlanoContas->setCurrentIndex(i);
    }
    // Adding the first item to an empty combo box changes its current index, which would call
    // carregaPlanos in the middle of the loading. The signals stay blocked and the plans are
    // loaded once, at the end.
    dblFormaPagtoSis->blockSignals(true);
    dblFormaPagtoSis->addItem(QString(), 0);
    for (const contas::TOpcaoRenegociacao &forma : consultas.FormasPagamento())
        dblFormaPagtoSis->addItem(forma.descricao, forma.id);
    dblFormaPagtoSis->blockSignals(false);
    // The bearers must be in m_portadores before carregaPlanos can lead to instalment rows:
    // mostraParcelas fills a row's combo only when it creates it, so bearers added later would not
    // appear there.
    for (const contas::TOpcaoRenegociacao &portador : consultas.Portadores())
        m_portadores.append({portador.id, portador.descricao});
    calculaValores();
    carregaPlanos();
}

// Recomputes m_valores and the four labels from the opener's amounts, the radio choice and
// valorDesconto. It leaves the instalments alone, so a caller that changes the new amount must run
// dblParcelamentoChange afterwards.
void TFrenegociarContas::calculaValores()
{
    m_valores = contas::CalculaValoresRenegociacao(valorOriginal, valorJuro, rbValorTotal->isChecked(),
                                                   valorDesconto);
    lblValorOriginal->setText(dinheiro(m_valores.ValorOriginal));
    lblValorJuros->setText(dinheiro(m_valores.ValorJuros));
    lblValorTotal->setText(dinheiro(m_valores.ValorTotal));
    lblNovoValor->setText(dinheiro(m_valores.NovoValor));
}

void TFrenegociarContas::edtDescontoExit()
{
    Currency desconto;
    // A text that cannot be accepted as a discount puts back the last accepted one and changes
    // nothing else.
    if (!contas::LeDescontoRenegociacao(edtDesconto->text(), m_valores.ValorTotal, desconto)) {
        edtDesconto->setText(dinheiro(valorDesconto));
        return;
    }
    edtDesconto->setText(dinheiro(desconto));
    // Leaving the field without a change must not rebuild the instalments, since that would
    // discard dates and values already typed in the grid. The comparison has to come before
    // valorDesconto is overwritten.
    const bool mudou = desconto != valorDesconto;
    valorDesconto = desconto;
    calculaValores();
    if (mudou)
        dblParcelamentoChange();
}

// Refills the plans for the chosen payment form and tries to keep the plan that was selected. If
// the new form does not offer it, the blank entry is chosen and the instalments are emptied.
void TFrenegociarContas::carregaPlanos()
{
    const int anterior = dblParcelamento->currentData().toInt();
    // Clearing and filling would raise several index changes. With the signals blocked, the
    // instalments are rebuilt by the single call at the end, which also covers the case where the
    // index ends up the same.
    dblParcelamento->blockSignals(true);
    dblParcelamento->clear();
    dblParcelamento->addItem(QString(), 0);
    for (const contas::TPlanoOferecido &o :
         contas::TConsultasRenegociacao(*m_conexao).Planos(dblFormaPagtoSis->currentData().toInt())) {
        const contas::TPlanoRenegociacao &p = o.plano;
        // planoEscolhido reads these values back by position, so the order and the count of seven
        // must stay the same in both places. The first one, the plan id, also serves as the item's
        // normal data, which findData searches.
        QVariantList plano{p.idParcela,  p.nParcelas, p.entrada,           p.intervaloVar,
                           p.idPortador, p.idConta,   p.descFormaPagamento};
        dblParcelamento->addItem(o.descricao, plano.front());
        dblParcelamento->setItemData(dblParcelamento->count() - 1, plano, Qt::UserRole + 1);
    }
    const int i = dblParcelamento->findData(anterior);
    dblParcelamento->setCurrentIndex(i >= 0 ? i : 0);
    dblParcelamento->blockSignals(false);
    dblParcelamentoChange();
}

// Rebuilds the chosen plan from the list stored on the combo item, without going back to the
// database. The blank entry has no such list, so a default plan is returned, and callers recognise
// it by an idParcela that is not positive.
contas::TPlanoRenegociacao TFrenegociarContas::planoEscolhido() const
{
    contas::TPlanoRenegociacao p;
    const QVariantList v = dblParcelamento->currentData(Qt::UserRole + 1).toList();
    if (v.size() < 7)
        return p;
    p.idParcela = v[0].toInt();
    p.nParcelas = v[1].toInt();
    p.entrada = v[2].toString();
    p.intervaloVar = v[3].toString();
    p.idPortador = v[4].toInt();
    p.idConta = v[5].toInt();
    p.descFormaPagamento = v[6].toString();
    // The payment form is not part of the stored list; it comes from its own combo box.
    p.idFormaPagto = dblFormaPagtoSis->currentData().toInt();
    return p;
}

// Gathers what the instalment routines need besides the plan and the amount. Today's date comes
// from the server, so a wrong clock on the workstation does not move the due dates. VCTO_MESMO_DIA
// is read for the employee, VCTO_DIA_UTIL without one.
contas::TRegrasParcelas TFrenegociarContas::regras() const
{
    contas::TRegrasParcelas r;
    r.hoje = shared::financeiro::DataServidor(*m_conexao);
    r.vencimentoDiaUtil = shared::LeParametro(*m_conexao, QStringLiteral("VCTO_DIA_UTIL")).trimmed();
    r.mesmoDia = shared::LeParametro(*m_conexao, QStringLiteral("VCTO_MESMO_DIA"), idFuncionario).trimmed() ==
                 QLatin1String("S");
    r.idCliente = id_cliente;
    r.idPortador = id_portador;
    r.invReferencia = inv_referencia;
    return r;
}

// Builds the instalments from the current plan and m_valores.NovoValor, so calculaValores must
// have run before. Without a plan the dataset is set up afresh and the grid is drawn from that.
void TFrenegociarContas::dblParcelamentoChange()
{
    const contas::TPlanoRenegociacao plano = planoEscolhido();
    if (plano.idParcela <= 0) {
        contas::CriaParcelasRenegociacao(m_parcelas);
        mostraParcelas();
        return;
    }
    contas::GeraParcelasRenegociacao(m_parcelas, plano, m_valores.NovoValor, regras());
    // the bearers' descriptions, as the grid shows them
    for (m_parcelas.first(); !m_parcelas.eof(); m_parcelas.next()) {
        const int id = int(m_parcelas.fieldByName(QStringLiteral("ID_PORTADOR")).asInteger());
        for (const auto &[idPortador, descricao] : m_portadores)
            if (idPortador == id) {
                m_parcelas.edit();
                m_parcelas.fieldByName(QStringLiteral("DESCCONTA_PORTADOR")).setAsString(descricao);
                m_parcelas.post();
            }
    }
    mostraParcelas();
}

// Takes a due date typed on a grid row. A refused text is wiped by drawing the stored date again.
void TFrenegociarContas::VencimentoDigitado(int linha, const QString &texto)
{
    if (!shared::ValidaDataDigitada(*m_conexao, texto, -1, -1, false)) {
        mostraParcelas();
        return;
    }
    // The typed text is first brought to day, month and four-digit year, because QDate::fromString
    // needs exactly that pattern.
    const QDate data =
        QDate::fromString(shared::FormataDataTexto(*m_conexao, texto, false), QStringLiteral("dd/MM/yyyy"));
    // Record numbers start at 1 and grid rows at 0. The position must be set each time, as drawing
    // the grid leaves the dataset past its last record.
    m_parcelas.setRecNo(linha + 1);
    // The old date has to be read before the edit. Typing the same date again on the first row
    // then does not repeat its day over dates already adjusted further down.
    const bool mudou = m_parcelas.fieldByName(QStringLiteral("DT_VENCTO")).asDate() != data;
    m_parcelas.edit();
    m_parcelas.fieldByName(QStringLiteral("DT_VENCTO")).setValue(data);
    m_parcelas.post();
    if (linha == 0 && mudou)
        contas::RepeteDiaVencimento(m_parcelas, planoEscolhido(), regras());
    mostraParcelas();
}

// Stores the bearer's id and description on the row. The blank entry, id 0, matches no bearer in
// the list and leaves the description empty.
void TFrenegociarContas::PortadorEscolhido(int linha, int idPortador)
{
    QString descricao;
    for (const auto &[id, d] : m_portadores)
        if (id == idPortador)
            descricao = d;
    m_parcelas.setRecNo(linha + 1);
    m_parcelas.edit();
    m_parcelas.fieldByName(QStringLiteral("ID_PORTADOR")).setAsInteger(idPortador);
    m_parcelas.fieldByName(QStringLiteral("DESCCONTA_PORTADOR")).setAsString(descricao);
    m_parcelas.post();
    contas::PropagaParaSeguintes(m_parcelas, linha, QStringLiteral("ID_PORTADOR"));
    mostraParcelas();
}

void TFrenegociarContas::CVDigitado(int linha, const QString &texto)
{
    m_parcelas.setRecNo(linha + 1);
    m_parcelas.edit();
    // Payment form 4 is the card. Under any other form the slip number is cleared, and the grid is
    // drawn before the message so that the cell is already blank behind it.
    if (dblFormaPagtoSis->currentData().toInt() != 4) {
        m_parcelas.fieldByName(QStringLiteral("NSU_CARTAO")).setAsString(QString());
        m_parcelas.post();
        mostraParcelas();
        shared::MostraMensagem(
            QStringLiteral("O campo CV só pode ser informado quando for \rutilizada a forma "
                           "de pagamento \"cartão\".\rO campo será apagado."),
            platform::MessageKind::Warning);
        return;
    }
    m_parcelas.fieldByName(QStringLiteral("NSU_CARTAO")).setAsString(texto.trimmed());
    m_parcelas.post();
    contas::PropagaParaSeguintes(m_parcelas, linha, QStringLiteral("NSU_CARTAO"));
    mostraParcelas();
}

void TFrenegociarContas::ValorDigitado(int linha, const QString &texto)
{
    Currency valor;
    // Zero is accepted; a negative value or a text that is no number is refused, and the stored
    // value is drawn again.
    if (!contas::LeValorDigitado(texto, valor) || valor < Currency()) {
        shared::MostraMensagem(QStringLiteral("O valor informado é inválido."),
                               platform::MessageKind::Warning);
        mostraParcelas();
        return;
    }
    m_parcelas.setRecNo(linha + 1);
    m_parcelas.edit();
    m_parcelas.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(valor);
    m_parcelas.post();
    // a row but the last: the rows up to it keep their values, the others share the rest
    if (linha + 1 < m_parcelas.recordCount()) {
        // The recalculation starts from the current record. With three rows and a new amount of
        // 300.00, typing 150.00 on row 0 leaves 150.00 for the other two. On the last row (2 + 1
        // is not below 3) nothing follows to absorb the difference, so the typed value stands
        // alone.
        m_parcelas.setRecNo(linha + 1);
        shared::RecalculaParcelas(m_parcelas, QStringLiteral("VLR_CTAREC"),
                                  planoEscolhido().idFormaPagto != 4, 0, true, m_valores.NovoValor);
    }
    mostraParcelas();
}

// Draws the whole grid from m_parcelas and leaves the dataset's cursor at the end, so code that
// needs a certain row must position it again.
void TFrenegociarContas::mostraParcelas()
{
    m_preenchendo = true;
    // Shrinking the grid also deletes the bearer combos of the rows removed; the remaining rows
    // keep theirs.
    DBGridFatura->setRowCount(m_parcelas.recordCount());
    int r = 0;
    for (m_parcelas.first(); !m_parcelas.eof(); m_parcelas.next(), ++r) {
        const QStringList t{
            m_parcelas.fieldByName(QStringLiteral("DOCUMENTO")).asString(),
            m_parcelas.fieldByName(QStringLiteral("DT_VENCTO"))
                .asDate()
                .toString(QStringLiteral("dd/MM/yyyy")),
            platform::FormatFloat(QStringLiteral("#,##0.00"),
                                  m_parcelas.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency()),
            m_parcelas.fieldByName(QStringLiteral("DESCCONTA_PORTADOR")).asString(),
            m_parcelas.fieldByName(QStringLiteral("NSU_CARTAO")).asString()};
        for (int c = 0; c < t.size(); ++c) {
            auto *item = new QTableWidgetItem(t[c]);
            // the document is generated; the due date, value and card slip are typed
            if (c == 0 || c == 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGridFatura->setItem(r, c, item);
        }
        // the bearer is chosen from the registered ones; a row keeps its combo while the grid is shown again
        auto *portador = qobject_cast<QComboBox *>(DBGridFatura->cellWidget(r, 3));
        if (!portador) {
            portador = new QComboBox(DBGridFatura);
            portador->setObjectName(QStringLiteral("cbPortador%1").arg(r));
            portador->addItem(QString(), 0);
            for (const auto &[id, descricao] : m_portadores)
                portador->addItem(descricao, id);
            // The signal activated is raised by the user's choice, not by setCurrentIndex, so the
            // selection made below does not come back here. The captured row number stays right
            // because the grid only grows or shrinks at its end.
            connect(portador, &QComboBox::activated, this, [this, r, portador](int indice) {
                PortadorEscolhido(r, portador->itemData(indice).toInt());
            });
            DBGridFatura->setCellWidget(r, 3, portador);
        }
        const int i =
            portador->findData(int(m_parcelas.fieldByName(QStringLiteral("ID_PORTADOR")).asInteger()));
        // A bearer id that is not in the list shows the blank entry.
        portador->setCurrentIndex(i >= 0 ? i : 0);
    }
    DBGridFatura->setToolTip(QStringLiteral("Tecle <enter> para recalcular as parcelas"));
    m_preenchendo = false;
}

// Collects the screen into one request, asks for confirmation and records it. The dialog stays
// open when the recording is refused, so the user can correct the data.
void TFrenegociarContas::BitBtnConfirmarClick()
{
    contas::TRenegociacao d;
    d.tipo = tpConta;
    d.antigas = contasAntigas;
    // The request holds a pointer to the dialog's own dataset, so the rows are handed over as they
    // now stand in m_parcelas, edits included.
    d.parcelas = &m_parcelas;
    d.plano = planoEscolhido();
    d.idFormaPagto = dblFormaPagtoSis->currentData().toInt();
    d.idContaPlano = dblPlanoContas->currentData().toInt();
    d.idContaPlanoOrigem = id_ctapla_origem;
    d.idCtaRec = idCtaRec;
    d.documento = documento;
    d.prefixo = edtPrefixoConta->text();
    d.idPortador = id_portador;
    d.idFuncionario = idFuncionario;
    // the refusals first, without a question
    const bool completo =
        d.idFormaPagto > 0 && d.plano.idParcela > 0 && d.idContaPlano > 0 && !m_parcelas.isEmpty();
    if (completo) {
        if (shared::CaixaMensagem(
                QStringLiteral("Deseja confirmar o cancelamento das contas anteriores e geração das "
                               "novas?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
            accept();
            return;
        }
        // The shipped boletos are looked up only after the first question was answered with yes.
        // Refusing this second question returns to the open dialog.
        if (contas::BoletoJaRemetido(*m_conexao, contasAntigas) &&
            shared::CaixaMensagem(
                QStringLiteral("Existe(m) Parcela(s) já gerada(s) no Arquivo de Remessa!\rCertifique-se "
                               "que o cliente não tenha pago o boleto diretamente no Banco!\rDeseja "
                               "mesmo assim continuar com a renegociação?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
    }
    id_renegociacao = contas::ConfirmaRenegociacao(*m_conexao, d);
    // An id that is not positive means nothing was recorded. When the request names a control in
    // foco, that control is found by its object name and gets the focus.
    if (id_renegociacao <= 0) {
        if (!d.foco.isEmpty())
            if (auto *w = findChild<QWidget *>(d.foco))
                w->setFocus();
        mostraParcelas();
        return;
    }
    // the billing documents of the new receivables, when their window is installed
    if (tpConta == contas::TTipoConta::tpReceber &&
        shared::FormularioInstalado(QStringLiteral("TFormImpressoes_venda"))) {
        // The window is created by name and fed through properties and object names, so this code
        // does not depend on its class. A control that is not found is simply left out.
        if (QWidget *w = shared::CriaFormulario(QStringLiteral("TFormImpressoes_venda"), this)) {
            w->setProperty("id_renegociacao", id_renegociacao);
            w->setProperty("parcelasVinculadas", false);
            // instalments by boleto: the choice starts on "Boleto" and the amount to bill is shown
            if (d.idFormaPagto == 3) {
                if (auto *grupo = w->findChild<QWidget *>(QStringLiteral("RadioGroupDocumento")))
                    for (auto *opcao : grupo->findChildren<QRadioButton *>())
                        if (opcao->text() == QLatin1String("Boleto"))
                            opcao->setChecked(true);
                if (auto *valor = w->findChild<QLabel *>(QStringLiteral("lblValor"))) {
                    valor->setText(QStringLiteral("R$ ") +
                                   platform::FormatFloat(QStringLiteral("0.00"), m_valores.NovoValor));
                    valor->show();
                }
            }
            if (auto *dialogo = qobject_cast<QDialog *>(w))
                dialogo->exec();
            // The window was created here for this one use. exec returns only after it is closed,
            // so it can be deleted at once instead of waiting for its parent.
            delete w;
        }
    }
    accept();
}

} // namespace tavil::backoffice
