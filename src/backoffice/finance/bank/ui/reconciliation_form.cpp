/*
 * Matches an account's uncleared movements with a bank statement by giving them clearing dates
 * until the difference is zero. FormShow reads the movements into m_movs and lays postponed marks
 * over them; from then on m_movs is the state and the grid mirrors it, row i showing element i.
 * Typing, double-clicking and sorting change m_movs first and then redraw through mostraLinha.
 * m_pronto tells the user's edits from the form's own writes to the grid. The work ends in
 * btngravarClick, in Adiar or in a confirmed close, and the first two empty m_movs once they
 * succeed.
 */
#include "backoffice/finance/bank/ui/reconciliation_form.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/ui/treasury_widgets.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/dataset_file.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using namespace tesouraria;

namespace {

// Used both to show the dates and to read back the clearing column, so it has to agree with the
// mask campoData puts on the editor.
const QString kFormato = QStringLiteral("dd/MM/yyyy");

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, MessageKind::Information);
}

// The clearing column edits through a date mask.
class DelegadoData : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The view owns the editor it gets here and copies the text back to the cell when editing
    // ends; that raises itemChanged and so reaches CompensacaoDigitada.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return campoData(QStringLiteral("edtCompensacao"), pai);
    }
};

// Layout of the .CBL file, one record per movement. Adiar defines it before writing and FormShow
// before loading, so both go through this one list of names, types and sizes.
void camposMovimentos(ClientDataSet &d)
{
    d.addField(QStringLiteral("ID_MOVBCO"), platform::ftInteger);
    d.addField(QStringLiteral("DT_MOVTO"), platform::ftDate);
    d.addField(QStringLiteral("DT_PREDATA"), platform::ftDate);
    d.addField(QStringLiteral("DT_COMPENS"), platform::ftDate);
    d.addField(QStringLiteral("HISTORICO"), platform::ftString, 100);
    d.addField(QStringLiteral("VALOR"), platform::ftBCD, 4);
    d.addField(QStringLiteral("ID_CONTA"), platform::ftSmallint);
    d.addField(QStringLiteral("TIP_MOVTO"), platform::ftString, 1);
    d.addField(QStringLiteral("ID_CTA_DEST"), platform::ftInteger);
    d.addField(QStringLiteral("TIPO_LACTO"), platform::ftString, 1);
}

// Layout of the .CBT file, which holds a single record with the statement's date and its two
// balances.
void camposExtrato(ClientDataSet &d)
{
    d.addField(QStringLiteral("DT_EXTRATO"), platform::ftDate);
    d.addField(QStringLiteral("SALDO_INI"), platform::ftCurrency);
    d.addField(QStringLiteral("SALDO_FIM"), platform::ftCurrency);
}

} // namespace

TFormConciliacao::TFormConciliacao(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(conexao)
{
    // Both values are copied from the globals at construction, so an opener that wants others sets
    // them between the constructor and FormShow, where the file names are first built.
    pastaAdiados = shared::PastaLocal;
    idFuncionario = shared::CodigoFuncionarioLogado;
    setObjectName(QStringLiteral("TFormConciliacao"));
    setWindowTitle(QStringLiteral("Conciliação Bancária"));
    auto *coluna = new QVBoxLayout(Conteudo());
    auto *extrato = new QFormLayout;
    edtUltimaConciliacao = campoData(QStringLiteral("edtUltimaConciliacao"), Conteudo());
    edtUltimaConciliacao->setReadOnly(true);
    extrato->addRow(QStringLiteral("Última conciliação:"), edtUltimaConciliacao);
    edtDataExtrato = campoData(QStringLiteral("edtDataExtrato"), Conteudo());
    extrato->addRow(QStringLiteral("Data do último lançamento do extrato:"), edtDataExtrato);
    edtSaldoInicial = campoValor(QStringLiteral("edtSaldoInicial"), Conteudo());
    edtSaldoInicial->setReadOnly(true);
    extrato->addRow(QStringLiteral("Saldo inicial:"), edtSaldoInicial);
    edtSaldoFinal = campoValor(QStringLiteral("edtSaldoFinal"), Conteudo());
    extrato->addRow(QStringLiteral("Saldo final do extrato:"), edtSaldoFinal);
    coluna->addLayout(extrato);

    grdMovimentos = controle<QTableWidget>(QStringLiteral("grdMovimentos"), Conteudo());
    grdMovimentos->setColumnCount(5);
    grdMovimentos->setTabKeyNavigation(false); // Tab goes on to the next control
    grdMovimentos->setHorizontalHeaderLabels({QStringLiteral("Dt.Emissão"), QStringLiteral("Dt.Pré-datado"),
                                              QStringLiteral("Histórico"), QStringLiteral("Valor"),
                                              QStringLiteral("Dt.Compensado")});
    grdMovimentos->setColumnWidth(ColHistorico, 235);
    grdMovimentos->horizontalHeader()->setStretchLastSection(true);
    grdMovimentos->verticalHeader()->hide();
    grdMovimentos->setAlternatingRowColors(true);
    // The grid must not sort by itself: it would move the items without moving m_movs, and row
    // numbers would then point at the wrong movements. OrdenaPelaColuna sorts the vector instead.
    grdMovimentos->setSortingEnabled(false);
    // A view does not take ownership of its delegate, so the grid is made its parent to have it
    // freed along with the grid.
    grdMovimentos->setItemDelegateForColumn(ColCompensado, new DelegadoData(grdMovimentos));
    // Double-click is left out of the triggers because it marks the row through MarcaComExtrato
    // instead of opening the editor.
    grdMovimentos->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    grdMovimentos->installEventFilter(this);
    coluna->addWidget(grdMovimentos, 1);

    LabelDiferenca = controle<QLabel>(QStringLiteral("LabelDiferenca"), Conteudo());
    ProgressBar = controle<QProgressBar>(QStringLiteral("ProgressBar"), Conteudo());
    ProgressBar->hide();
    btnAdiar = controle<QPushButton>(QStringLiteral("btnAdiar"), Conteudo());
    btnAdiar->setText(QStringLiteral("Adiar"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(LabelDiferenca);
    rodape->addWidget(ProgressBar, 1);
    rodape->addStretch();
    rodape->addWidget(btnAdiar);
    coluna->addLayout(rodape);

    // An alias, not a second button: whatever is done to BitBtnProcessar happens to the base's
    // btngravar.
    BitBtnProcessar = btngravar;
    BitBtnProcessar->setText(QStringLiteral("Gravar"));
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();

    edtDataExtrato->installEventFilter(this);
    edtSaldoFinal->installEventFilter(this);
    connect(edtDataExtrato, &QLineEdit::editingFinished, this, [this] { DataExtratoDigitada(); });
    connect(edtSaldoFinal, &QLineEdit::editingFinished, this, [this] {
        // Rewrites what was typed in the money format before comparing, so text that cannot be
        // read turns into a visible 0,00, the same value the difference uses.
        mostraValor(edtSaldoFinal, leValor(edtSaldoFinal));
        AtualizaDiferenca();
    });
    connect(grdMovimentos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // itemChanged also fires when mostraLinha writes text, colour or flags. Without the
        // m_pronto test those writes would come back as typed dates and call mostraLinha again.
        if (m_pronto && item->column() == ColCompensado)
            CompensacaoDigitada(item->row(), item->text());
    });
    connect(grdMovimentos, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { MarcaComExtrato(linha); });
    connect(btnAdiar, &QPushButton::clicked, this, [this] { Adiar(); });
    // the clearing column is the one edited: any other cell chosen leads back to it
    connect(grdMovimentos, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna) {
        // The move is put off to the next turn of the event loop, since the grid is still in the
        // middle of changing its current cell. The second change arrives with coluna equal to
        // ColCompensado, so the redirection stops there.
        if (linha >= 0 && coluna != ColCompensado)
            QTimer::singleShot(0, grdMovimentos,
                               [this, linha] { grdMovimentos->setCurrentCell(linha, ColCompensado); });
    });
    connect(grdMovimentos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaPelaColuna(coluna); });
    resize(900, 600);
}

// Falls back to the shared connection at each call rather than storing it, so the global has to be
// set by the time a query runs, not when the form is built.
platform::db::Connection &TFormConciliacao::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

// Adiar and FormShow find the same files only if employee, company and account are the same at
// both moments. The company must already be reduced to digits, which FormShow does before its
// first call.
QString TFormConciliacao::arquivo(const QString &extensao) const
{
    return ArquivoAdiado(pastaAdiados, idFuncionario, sCNPJEmitente, iContaEmUso, extensao);
}

// Redraws one row from m_movs, creating the cells on first use and reusing them later. The row
// must exist both in the grid and in m_movs, as the index is not checked here.
void TFormConciliacao::mostraLinha(int linha)
{
    // The earlier value is restored instead of simply setting true, because FormShow calls this
    // while the form is not ready yet and must stay so until all rows are in.
    const bool antes = m_pronto;
    m_pronto = false;
    const TMovimentoConciliacao &m = m_movs[size_t(linha)];
    const QStringList textos{m.emissao.toString(kFormato), m.preDatada.toString(kFormato), m.historico,
                             platform::FormatFloat(QStringLiteral(",0.00"), m.valor),
                             m.compensacao.toString(kFormato)};
    for (int c = 0; c < textos.size(); ++c) {
        auto *item = grdMovimentos->item(linha, c);
        if (!item) {
            item = new QTableWidgetItem;
            // The table takes ownership of the item, so nothing here deletes it.
            grdMovimentos->setItem(linha, c, item);
        }
        item->setText(textos[c]);
        // Only the clearing column stays editable; the others lose the flag, so a key pressed on
        // them opens no editor.
        if (c == ColCompensado)
            item->setForeground(Qt::red);
        else
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColValor)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_pronto = antes;
}

void TFormConciliacao::mostraMovimentos()
{
    grdMovimentos->setRowCount(int(m_movs.size()));
    for (int i = 0; i < int(m_movs.size()); ++i)
        mostraLinha(i);
    AtualizaDiferenca();
}

// Loads in a fixed order: company number, postponed files, movements and account, edits, marks,
// grid. The files come after the company number because it is part of their names, and the marks
// after the movements because they are laid over the fresh rows.
void TFormConciliacao::FormShow()
{
    TFPadraoFormGeral::FormShow();
    m_pronto = false;
    // the postponed work is the employee's for the company in use
    if (sCNPJEmitente.isEmpty()) {
        sCNPJEmitente = shared::CnpjEmitente(&conexao());
    }
    sCNPJEmitente = shared::ApenasNumeros(sCNPJEmitente);
    // Stays empty when there is no .CBT file, which is how the balances below know whether to come
    // from the file or from the account.
    std::optional<ClientDataSet> extratoLido;
    std::vector<std::pair<int, QDate>> marcas;
    try {
        if (QFile::exists(arquivo(QStringLiteral(".CBT")))) {
            extratoLido.emplace();
            camposExtrato(*extratoLido);
            platform::dataset::CarregaDataSetArquivo(*extratoLido, arquivo(QStringLiteral(".CBT")));
        }
        if (QFile::exists(arquivo(QStringLiteral(".CBL")))) {
            ClientDataSet adiados;
            camposMovimentos(adiados);
            platform::dataset::CarregaDataSetArquivo(adiados, arquivo(QStringLiteral(".CBL")));
            // Only the id and the clearing date are taken from each record. The other columns are
            // ignored here, as the database supplies the current text and amount of each movement.
            for (adiados.first(); !adiados.eof(); adiados.next())
                marcas.emplace_back(int(adiados.fieldByName(QStringLiteral("ID_MOVBCO")).asInteger()),
                                    adiados.fieldByName(QStringLiteral("DT_COMPENS")).asDate());
        }
    } catch (const platform::dataset::DataSetError &e) {
        informa(e.message());
        // One unreadable file drops both, so postponed marks are not combined with a statement
        // that failed to load, nor the other way round.
        extratoLido.reset();
        marcas.clear();
    }
    m_movs = MovimentosAConciliar(conexao(), iContaEmUso);
    m_conta = CarregaContaBancaria(conexao(), iContaEmUso);
    // Both start at zero and stay so when the account is not found.
    Currency inicial, final;
    m_extrato = QDate();
    if (m_conta) {
        setWindowTitle(QStringLiteral("Conciliação Bancária da conta ") + m_conta->descricao);
        // Postponed work brings back all three statement values, including the initial balance of
        // that moment. Otherwise the initial balance is the account's current one, and the date
        // and final balance start blank and zero.
        if (extratoLido && !extratoLido->isEmpty()) {
            extratoLido->first();
            m_extrato = extratoLido->fieldByName(QStringLiteral("DT_EXTRATO")).asDate();
            inicial = extratoLido->fieldByName(QStringLiteral("SALDO_INI")).asCurrency();
            final = extratoLido->fieldByName(QStringLiteral("SALDO_FIM")).asCurrency();
        } else {
            inicial = m_conta->saldoBanco;
        }
        mostraData(edtUltimaConciliacao, m_conta->ultimaConciliacao);
    }
    mostraData(edtDataExtrato, m_extrato);
    mostraValor(edtSaldoInicial, inicial);
    mostraValor(edtSaldoFinal, final);
    // the postponed marks of the movements still uncleared (the others were cleared or removed since)
    QHash<int, QDate> porId;
    // Indexed by id so that each movement is looked up once. If postponed ids are 7 and 9 and only
    // 9 is still uncleared, 9 gets its date back and 7 is ignored.
    for (const auto &[id, data] : marcas)
        porId.insert(id, data);
    for (TMovimentoConciliacao &m : m_movs)
        if (const auto i = porId.constFind(m.idMovimento); i != porId.constEnd())
            m.compensacao = *i;
    grdMovimentos->setRowCount(int(m_movs.size()));
    for (int i = 0; i < int(m_movs.size()); ++i)
        mostraLinha(i);
    m_pronto = true;
    AtualizaDiferenca();
    // Comes after AtualizaDiferenca, which may just have enabled the button: a window that opens
    // with a zero difference still waits for the next recalculation before it can be saved.
    BitBtnProcessar->setEnabled(false);
    if (!m_movs.empty())
        grdMovimentos->setCurrentCell(0, ColCompensado);
}

// Adds up the amounts of the marked movements and leaves the comparison with the balances to the
// free function of the same name. With 100,00 and 50,00 marked and 30,00 unmarked, the total is
// 150,00.
Currency TFormConciliacao::CalculaDiferenca() const
{
    // No movements at all gives an empty total, while movements without any mark give a total of
    // zero; the free function receives the two cases as different values.
    std::optional<Currency> total;
    if (!m_movs.empty()) {
        total = Currency();
        for (const TMovimentoConciliacao &m : m_movs)
            if (m.compensacao.isValid())
                *total += m.valor;
    }
    // The namespace is needed because the member hides the free function; without it the name
    // would resolve to this method, which takes no arguments.
    return backoffice::CalculaDiferenca(leValor(edtSaldoInicial), leValor(edtSaldoFinal), total);
}

void TFormConciliacao::AtualizaDiferenca()
{
    const QString texto = TextoDiferenca(CalculaDiferenca());
    LabelDiferenca->setText(QStringLiteral("Diferença: ") + texto);
    // The button follows the formatted text, not the number, so a change in how TextoDiferenca
    // writes zero would leave it disabled for good.
    BitBtnProcessar->setEnabled(texto.trimmed() == QLatin1String("R$ 0,00"));
}

void TFormConciliacao::ApagaArquivosAdiados()
{
    backoffice::ApagaArquivosAdiados(pastaAdiados, idFuncionario, sCNPJEmitente, iContaEmUso);
}

// Takes the typed statement date into m_extrato, which the marks and the save use. A blank clears
// it, an unreadable date puts the previous one back, and a date refused by RecusaDataExtrato
// clears both the edit and m_extrato.
void TFormConciliacao::DataExtratoDigitada()
{
    if (dataVazia(edtDataExtrato)) {
        m_extrato = QDate();
        return;
    }
    const QDate data = leData(edtDataExtrato);
    if (!data.isValid()) {
        informa(QStringLiteral("Esta data não é válida, digite-a novamente."));
        mostraData(edtDataExtrato, m_extrato);
        return;
    }
    // With no account loaded, an invalid date stands for the last reconciliation. The upper
    // reference is the server's date, so the workstation clock plays no part.
    const QString recusa =
        RecusaDataExtrato(data, m_conta ? m_conta->ultimaConciliacao : QDate(), DataDoServidor(conexao()));
    if (!recusa.isEmpty()) {
        informa(recusa);
        m_extrato = QDate();
        mostraData(edtDataExtrato, QDate());
        return;
    }
    m_extrato = data;
    AtualizaDiferenca();
}

// Turns the text of a clearing cell into the movement's date and then rewrites the cell from
// m_movs, so what stays on screen is the value kept, not necessarily the one typed.
void TFormConciliacao::CompensacaoDigitada(int linha, const QString &texto)
{
    if (linha < 0 || linha >= int(m_movs.size()))
        return;
    TMovimentoConciliacao &m = m_movs[size_t(linha)];
    // Blank means no digit, not an empty string, because the masked editor leaves its slashes
    // behind.
    bool vazio = true;
    for (const QChar c : texto)
        vazio = vazio && !c.isDigit();
    if (vazio) {
        m.compensacao = QDate();
    } else if (m_extrato.isValid()) {
        QString mensagem;
        // Text with digits that form no date, such as 31/02/2024, reaches AjustaDataCompensacao as
        // an invalid QDate. That function settles the final value and may hand back a message.
        m.compensacao = AjustaDataCompensacao(QDate::fromString(texto, kFormato), m_extrato,
                                              m_conta ? m_conta->ultimaConciliacao : QDate(), &mensagem);
        if (!mensagem.isEmpty())
            informa(mensagem);
    } // without a statement date the typed date is discarded
    // Runs on every path: when the typed date was discarded, this is what puts the earlier date
    // back in the cell.
    mostraLinha(linha);
    AtualizaDiferenca();
}

// Reorders m_movs itself and redraws the rows, which keeps row and index in step. The order is
// ascending on every click, and being stable it keeps the previous order among equal keys: sorting
// by date and then by description leaves equal descriptions in date order.
void TFormConciliacao::OrdenaPelaColuna(int coluna)
{
    const auto chave = [coluna](const TMovimentoConciliacao &m) -> QVariant {
        switch (coluna) {
        case ColEmissao:
            return m.emissao;
        case ColPreDatada:
            return m.preDatada;
        case ColHistorico:
            return m.historico;
        case ColValor:
            // The raw number is compared, not the formatted text, under which 1.000,00 would come
            // before 200,00.
            return QVariant::fromValue(m.valor.raw());
        default:
            return m.compensacao;
        }
    };
    std::stable_sort(m_movs.begin(), m_movs.end(), [&](const auto &a, const auto &b) {
        return QVariant::compare(chave(a), chave(b)) == QPartialOrdering::Less;
    });
    for (int i = 0; i < int(m_movs.size()); ++i)
        mostraLinha(i);
}

// Gives an unmarked movement the statement's date. A row that already has a date is left alone, so
// a second double-click neither changes nor removes it, and without a statement date the row stays
// unmarked.
void TFormConciliacao::MarcaComExtrato(int linha)
{
    if (linha < 0 || linha >= int(m_movs.size()) || m_movs[size_t(linha)].compensacao.isValid())
        return;
    m_movs[size_t(linha)].compensacao = m_extrato;
    mostraLinha(linha);
    AtualizaDiferenca();
}

bool TFormConciliacao::eventFilter(QObject *watched, QEvent *event)
{
    // The date is demanded only when focus goes to another control of this window. Leaving for
    // another application or dialog does not ask, and neither does btnAdiar, since work can be
    // postponed without a date.
    if (watched == edtDataExtrato && event->type() == QEvent::FocusOut && isVisible() && m_pronto) {
        QWidget *destino = QApplication::focusWidget();
        if (destino && destino->window() == this && destino != btnAdiar && dataVazia(edtDataExtrato)) {
            informa(QStringLiteral("Informe a data do último lançamento do extrato."));
            // Focus is still on its way to the other control while this event is handled, so it is
            // called back only after the event loop turns.
            QTimer::singleShot(0, edtDataExtrato, [this] { edtDataExtrato->setFocus(); });
        }
    }
    if (watched == grdMovimentos && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Returning true keeps these keys from the grid, which would otherwise treat them as its
        // own. Down is held back only on the last row.
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Control ||
            (k->key() == Qt::Key_Down && grdMovimentos->currentRow() == grdMovimentos->rowCount() - 1))
            return true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter goes to the clearing cell of the next row and stays on the last one when there
            // is no next.
            grdMovimentos->setCurrentCell(
                std::min(grdMovimentos->currentRow() + 1, grdMovimentos->rowCount() - 1), ColCompensado);
            return true;
        }
    }
    return TFPadraoFormGeral::eventFilter(watched, event);
}

// Saves the marks through GravaConciliacao and closes the window only if the save went through.
// The statement date is checked here because the button depends on the difference alone and can be
// enabled without one.
void TFormConciliacao::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    ProgressBar->show();
    if (!m_extrato.isValid()) {
        informa(QStringLiteral("A data do último lançamento do extrato deve ser preenchida."));
        edtDataExtrato->setFocus();
        ProgressBar->hide();
        return;
    }
    // The three ways out are disabled while the save runs and enabled again before its result is
    // examined, so a failed save leaves them usable.
    for (QPushButton *b : {BitBtnProcessar, btnCancelar, btnAdiar})
        b->setEnabled(false);
    ProgressBar->setRange(0, int(m_movs.size()));
    ProgressBar->setValue(0);
    const TResultadoConciliacao r =
        GravaConciliacao(conexao(), iContaEmUso, m_extrato, m_movs,
                         [this](int feitos, int) { ProgressBar->setValue(feitos); });
    for (QPushButton *b : {BitBtnProcessar, btnCancelar, btnAdiar})
        b->setEnabled(true);
    ProgressBar->hide();
    if (!r.gravado) {
        mostraMensagens(r.mensagens, true);
        return; // the marks stay on screen and the postponement files stay
    }
    ApagaArquivosAdiados(); // only now that the save committed
    // With no movements left, FormCloseQuery lets the window go without asking about lost changes.
    m_movs.clear();
    grdMovimentos->setRowCount(0);
    // value(0) yields an empty text if the list has no message, where an index would be out of
    // range.
    informa(r.mensagens.value(0));
    Modal = platform::ui::mrOk;
    done(Modal);
}

// Writes every movement, marked or not, and the statement's values to the two files, then closes
// with mrCancel. Nothing goes to the database. FormShow picks the files up the next time the same
// employee opens the same account.
void TFormConciliacao::Adiar()
{
    ClientDataSet movs;
    camposMovimentos(movs);
    movs.createDataSet();
    for (const TMovimentoConciliacao &m : m_movs) {
        movs.append();
        movs.fieldByName(QStringLiteral("ID_MOVBCO")).setAsInteger(m.idMovimento);
        movs.fieldByName(QStringLiteral("DT_MOVTO")).setValue(m.emissao);
        movs.fieldByName(QStringLiteral("DT_PREDATA")).setValue(m.preDatada);
        movs.fieldByName(QStringLiteral("DT_COMPENS")).setValue(m.compensacao);
        movs.fieldByName(QStringLiteral("HISTORICO")).setAsString(m.historico);
        movs.fieldByName(QStringLiteral("VALOR")).setAsCurrency(m.valor);
        movs.fieldByName(QStringLiteral("ID_CONTA")).setAsInteger(m.idConta);
        movs.fieldByName(QStringLiteral("TIP_MOVTO")).setAsString(m.tipoMovimento);
        movs.fieldByName(QStringLiteral("ID_CTA_DEST")).setAsInteger(m.idContaDestino);
        movs.fieldByName(QStringLiteral("TIPO_LACTO")).setAsString(m.tipoLancamento);
        movs.post();
    }
    ClientDataSet extrato;
    camposExtrato(extrato);
    extrato.createDataSet();
    extrato.append();
    extrato.fieldByName(QStringLiteral("DT_EXTRATO")).setValue(m_extrato);
    extrato.fieldByName(QStringLiteral("SALDO_INI")).setAsCurrency(leValor(edtSaldoInicial));
    extrato.fieldByName(QStringLiteral("SALDO_FIM")).setAsCurrency(leValor(edtSaldoFinal));
    extrato.post();
    try {
        platform::dataset::SalvaDataSetArquivo(movs, arquivo(QStringLiteral(".CBL")));
        platform::dataset::SalvaDataSetArquivo(extrato, arquivo(QStringLiteral(".CBT")));
    } catch (const platform::dataset::DataSetError &e) {
        // On a write error the window stays open with m_movs intact, so the marks are still there
        // to save or to postpone again.
        informa(e.message());
        return;
    }
    // Emptied for the same reason as after a save: the work is kept in the files, so the close
    // question would be wrong.
    m_movs.clear();
    grdMovimentos->setRowCount(0);
    done(platform::ui::mrCancel);
}

// Asks before closing whenever movements are still loaded, even if none was marked. The base is
// consulted first and its refusal ends the matter without a question.
bool TFormConciliacao::FormCloseQuery()
{
    if (!TFPadraoFormGeral::FormCloseQuery())
        return false;
    if (m_movs.empty())
        return true;
    return shared::CaixaMensagem(QStringLiteral("As alterações serão perdidas.\r\rFechar?"),
                                 QStringLiteral("Confirmar fechamento"),
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

} // namespace tavil::backoffice
