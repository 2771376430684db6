/*
 * Gathers payables into a list, lets the user adjust date, amount, discount and surcharge for
 * each, and pays them together. A document goes from PanelDocumentoExit through a search to
 * incluiBuscada; the field handlers then edit the current row of m_lista, and atualizaGrade
 * redraws the screen from it. KvDBEditTOTALExit compares the typed total with the sum of the rows
 * and opens the difference panel when they diverge. BitBtnProcessarClick checks the list again,
 * packs everything and calls ProcessaPagamento, which returns to the form through callbacks. The
 * list can also be postponed to a file per employee, which the next opening loads.
 */
#include "backoffice/finance/payables/ui/form_pagar_contas.h"

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/ui/cheque_deposit_forms.h"
#include "backoffice/finance/payables/ui/form_estorno_pagamento.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

// These labels are more than display text: the chosen one is sent as the payment form, and the
// advance label is also searched for to see whether it is already offered.
const QString kDinheiro = QStringLiteral("<Dinheiro/Cheque>");
const QString kCheques = QStringLiteral("<Cheque(s) Pré-Datado(s)>");
const QString kAdiantamento = QStringLiteral("<Adiantamento Fornecedores>");

QString moeda(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// Only an explicit Yes counts as agreement; every other result of the box is taken as a refusal.
bool pergunta(const QString &texto, const QString &titulo = QStringLiteral("Atenção"))
{
    return shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

} // namespace

TFormPagarContas::TFormPagarContas(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FormPagarContas"));
    setWindowTitle(QStringLiteral("Pagamento de contas"));
    idFuncionario = shared::CodigoFuncionarioLogado;
    montaTela();
}

void TFormPagarContas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A second show event must not run FormShow again, since that would reset the total and load
    // the postponed list over the rows being edited.
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

// The date comes from the database server, so a wrong workstation clock does not change the
// default payment date.
QDate TFormPagarContas::hoje() const
{
    return shared::financeiro::DataServidor(*m_conexao);
}

// Fills two combos in step: the entry at one position in the visible combo has its code at the
// same position in the other. With two banks of ids 5 and 9 the codes are 0, 5, 9, 999. An entry
// added to just one of them would shift every later code.
void TFormPagarContas::montaFormasPagamento()
{
    ComboBoxFormaPgto->clear();
    ComboBoxCodigoFormaPgto->clear();
    const auto inclui = [this](const QString &texto, const QString &codigo) {
        ComboBoxFormaPgto->addItem(texto);
        ComboBoxCodigoFormaPgto->addItem(codigo);
    };
    inclui(kDinheiro, QStringLiteral("0"));
    for (const auto &c : pagar::ContasBancariasPagamento(*m_conexao))
        inclui(c.descricao, QString::number(c.id));
    inclui(kCheques, QStringLiteral("999"));
    ComboBoxFormaPgto->setCurrentIndex(0);
}

// Order matters here: the payment forms are rebuilt before the supplier credit is read, because
// the rebuild clears the combos and would remove the advance entry. Tag 1 is the mode for a single
// payable, with adding and removing rows switched off.
void TFormPagarContas::FormShow()
{
    m_total = Currency();
    HabilitaDiferenca(false);
    KvDBEditDataPagamento->setEnabled(false);
    montaFormasPagamento();
    const QDate dia = hoje();
    pagar::CarregaPagamentoAdiado(m_lista.contas, ArquivoAdiado());
    if (Tag == 1) {
        EditDocumento->setText(sPagDocumento);
        BitBtnNovo->setEnabled(false);
        BitBtnExcluir->setEnabled(false);
    } else {
        // The postponed list is loaded first, so a marked payable whose document is already in it
        // is skipped and the postponed row stays.
        for (const auto &c : pagar::ContasMarcadas(*m_conexao, idFuncionario, iModulo, dia))
            if (m_lista.Localiza(c.documento) < 0)
                m_lista.Inclui(c);
        EditDocumento->clear();
    }
    if (!m_lista.vazia()) {
        m_lista.atual = 0;
        CarregaCreditoFornecedor(m_lista.contas.front().idFornecedor);
    }
    // Payables paid since the list was stored are weeded out before the grid is drawn and the
    // total shown.
    verificaContasPagas();
    atualizaGrade();
    mostraTotal(m_lista.TotalPago() > Currency());
    EditDocumento->setFocus();
    if (Tag == 1) // the single payable is looked up at once
        PanelDocumentoExit();
}

// Offers payment from the supplier's advances only when there is credit. The findText test stops
// repeated calls from adding the entry twice, and the code 998 goes in at the same position of the
// parallel combo.
void TFormPagarContas::CarregaCreditoFornecedor(int idFornecedor)
{
    FvalorCredFornec = pagar::CreditoFornecedor(*m_conexao, idFornecedor);
    if (FvalorCredFornec > Currency() && ComboBoxFormaPgto->findText(kAdiantamento) < 0) {
        ComboBoxFormaPgto->addItem(kAdiantamento);
        ComboBoxCodigoFormaPgto->addItem(QStringLiteral("998"));
    }
}

// Redraws the grid, the counters and the editors from m_lista. Code that changes the list or its
// current index calls this afterwards, as nothing here observes the list by itself.
void TFormPagarContas::atualizaGrade()
{
    // Rows beyond the new count are dropped by the table, and setItem deletes the item it
    // replaces, so redrawing does not pile up items.
    DBGridContas->setRowCount(int(m_lista.contas.size()));
    for (int i = 0; i < int(m_lista.contas.size()); ++i) {
        const auto &c = m_lista.contas[std::size_t(i)];
        const QStringList t{c.documento, c.fornecedor, c.dataBaixa.toString(QStringLiteral("dd/MM/yyyy")),
                            moeda(c.pago), c.historico};
        for (int k = 0; k < t.size(); ++k) {
            auto *item = new QTableWidgetItem(t[k]);
            if (k == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGridContas->setItem(i, k, item);
        }
    }
    if (m_lista.atual >= 0)
        DBGridContas->selectRow(m_lista.atual);
    LabelTotalItens->setText(QStringLiteral("Nº de Lançamentos: ") + QString::number(m_lista.contas.size()));
    LabelTotalPago->setText(QStringLiteral("Total R$ ") + moeda(m_lista.TotalPago()));
    mostraLinha();
}

// Copies the current row into the editors, or blanks them when the index is -1 or past the end.
void TFormPagarContas::mostraLinha()
{
    const bool tem = m_lista.atual >= 0 && m_lista.atual < int(m_lista.contas.size());
    // This empty payable gives the reference below something to bind to when there is no current
    // row; it has to outlive that reference.
    const pagar::TContaAPagar vazio;
    const pagar::TContaAPagar &c = tem ? m_lista.contas[std::size_t(m_lista.atual)] : vazio;
    KvDBEditDataPagamento->setText(tem ? c.dataBaixa.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    KvDBEditValorPago->setText(tem ? moeda(c.pago) : QString());
    KvDBEditDESC->setText(tem ? moeda(c.desconto) : QString());
    KvDBEditACRESC->setText(tem ? moeda(c.acrescimo) : QString());
    // A row can be confirmed only with a paid amount above zero and a valid date.
    BitBtnOK->setEnabled(tem && c.pago > Currency() && c.dataBaixa.isValid());
    PanelValores->setEnabled(tem);
}

// Shows m_total, not the sum of the rows, since the user may type a different total. Callers that
// want the sum shown assign m_total first.
void TFormPagarContas::mostraTotal(bool visivel)
{
    PanelTotal->setEnabled(visivel);
    BitBtnProcessar->setEnabled(visivel);
    BitBtnRenegociar->setEnabled(visivel);
    KvDBEditTOTAL->setText(visivel ? moeda(m_total) : QString());
}

// The enabled state of the panel doubles as a flag: it steers the focus after the payment form and
// the history, and decides whether a difference account is sent to the payment.
void TFormPagarContas::HabilitaDiferenca(bool ativo)
{
    PanelDiferenca->setEnabled(ativo);
    const QString cor = ativo ? QStringLiteral("color: black;") : QStringLiteral("color: silver;");
    LabelContaDiferenca->setStyleSheet(cor);
    LabelHistoricoDiferenca->setStyleSheet(cor);
    DBTextDescConta->setVisible(ativo);
}

// Moves a rejected document to the clipboard before clearing the box, so the user can still paste
// it.
void TFormPagarContas::poeDeLado()
{
    QApplication::clipboard()->setText(EditDocumento->text());
    EditDocumento->clear();
    EditDocumento->setFocus();
}

void TFormPagarContas::PanelDocumentoExit()
{
    const QString documento = EditDocumento->text().trimmed();
    // An empty document means the user has finished listing: with something to pay the focus moves
    // to the total, otherwise it stays on the document.
    if (documento.isEmpty()) {
        if (m_lista.TotalPago() > Currency()) {
            m_total = m_lista.TotalPago();
            mostraTotal(true);
            KvDBEditTOTAL->setFocus();
            KvDBEditTOTAL->selectAll();
        } else {
            mostraTotal(false);
            EditDocumento->setFocus();
        }
        return;
    }
    const int listada = m_lista.Localiza(documento);
    // A listed document is offered for editing instead of being searched again. The single payable
    // mode skips this question and goes on to the search.
    if (listada >= 0 && Tag != 1) {
        if (pergunta(QStringLiteral("Já foi cadastrado, alterar?"))) {
            m_lista.atual = listada;
            atualizaGrade();
            KvDBEditValorPago->setFocus();
        } else
            EditDocumento->setFocus();
        return;
    }
    const QDate dia = hoje();
    pagar::TResultadoBusca busca;
    // With a known id the payable is fetched by it, because several payables may share one
    // document. Otherwise the document is searched, and the callback lets the user choose among
    // candidates.
    if (Tag == 1 && idPagConta > 0)
        busca = pagar::BuscaContaPagamento(*m_conexao, idPagConta, dia);
    else
        busca = pagar::BuscaDocumentoPagamento(
            *m_conexao, documento, dia, [this](const std::vector<pagar::TCandidatoPagamento> &candidatos) {
                std::vector<contas::TContaDuplicada> linhas;
                for (const auto &c : candidatos)
                    linhas.push_back(
                        {c.id, c.documento, c.historico, c.vencimento, c.nome, c.valor, 0, c.tipo});
                TFormDuplicidade f(this);
                f.DefineContas(linhas);
                f.exec();
                return f.iID_DOCUMENTO;
            });
    // A fixed bill cannot be listed as it stands. Once the user agrees it is converted into a
    // payable, and the new id is searched so that the rest sees an ordinary result.
    if (busca.tipo == pagar::TBuscaPagamento::Fixa) {
        if (!pergunta(QStringLiteral("Esta conta é fixa.\rDeseja convertê-la em conta a pagar?"))) {
            EditDocumento->setFocus();
            return;
        }
        const int id = pagar::ConverteContaFixa(*m_conexao, busca.idFixa, busca.conta.vencimento);
        if (id <= 0) {
            EditDocumento->setFocus();
            return;
        }
        // the first row of the document a fixed bill: the new payable is listed only in an empty list; one
        // chosen among the document's unpaid payables is taken as the choice
        if (!m_lista.vazia() && !busca.escolhida) {
            EditDocumento->setFocus();
            return;
        }
        // This second search may also end in a refusal, which incluiBuscada handles like one from
        // the first search.
        busca = pagar::BuscaContaPagamento(*m_conexao, id, dia);
    }
    incluiBuscada(busca);
}

// Every outcome but Encontrada leaves inside the switch. An unregistered or scheduled document
// stays in the box to be corrected, while the other refusals move it to the clipboard.
void TFormPagarContas::incluiBuscada(const pagar::TResultadoBusca &busca)
{
    switch (busca.tipo) {
    case pagar::TBuscaPagamento::NaoCadastrada:
        shared::MostraMensagem(QStringLiteral("Esta conta não está cadastrada."), MessageKind::Warning);
        EditDocumento->setFocus();
        return;
    case pagar::TBuscaPagamento::Agendada:
        shared::MostraMensagem(
            QStringLiteral("Esta conta está agendada.\rPara paga-la, altere seu status para \"A pagar\"."),
            MessageKind::Warning);
        EditDocumento->setFocus();
        return;
    case pagar::TBuscaPagamento::JaPaga:
        shared::MostraMensagem(QStringLiteral("Esta conta já foi paga."), MessageKind::Warning);
        poeDeLado();
        return;
    case pagar::TBuscaPagamento::OutroDocumento:
        shared::MostraMensagem(QStringLiteral("Esta conta não foi cadastrada."), MessageKind::Information);
        poeDeLado();
        return;
    case pagar::TBuscaPagamento::Desistiu:
    case pagar::TBuscaPagamento::Fixa:
        poeDeLado();
        return;
    case pagar::TBuscaPagamento::Encontrada:
        break;
    }
    m_lista.Inclui(busca.conta);
    if (!busca.contaBancaria.isEmpty()) {
        // The payable's bank account is looked up among the codes, and its position selects the
        // visible entry: a bank at position 2 of the codes selects entry 2. Position 0 (cash) and
        // -1 (not found) leave the current choice alone.
        const int i = ComboBoxCodigoFormaPgto->findText(busca.contaBancaria);
        if (i > 0)
            ComboBoxFormaPgto->setCurrentIndex(i);
    }
    CarregaCreditoFornecedor(busca.conta.idFornecedor);
    m_lista.EntraValorPago();
    atualizaGrade();
    KvDBEditDataPagamento->setEnabled(true);
    KvDBEditValorPago->setEnabled(true);
    // In single payable mode the document box is locked; BitBtnOKClick also reads that state to
    // send the focus to the total.
    if (Tag == 1)
        EditDocumento->setEnabled(false);
    KvDBEditValorPago->setFocus();
    KvDBEditValorPago->selectAll();
}

void TFormPagarContas::KvDBEditValorPagoExit()
{
    // The list's conta() needs a current row, so each field handler returns first when the index
    // is negative.
    if (m_lista.atual < 0)
        return;
    Currency v;
    if (!pagar::ValorDigitado(KvDBEditValorPago->text(), v)) {
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        KvDBEditValorPago->setFocus();
        return;
    }
    // AlteraValorPago runs only for a new amount, so pressing Enter through the field does not
    // trigger it.
    if (v != m_lista.conta().pago)
        m_lista.AlteraValorPago(v);
    atualizaGrade();
    KvDBEditDESC->setFocus();
    KvDBEditDESC->selectAll();
}

// Text that cannot be read as an amount gives no message: the discount is left as it was and the
// redraw puts it back in the field. The value is stored before SaiDesconto runs on the row.
void TFormPagarContas::KvDBEditDESCExit()
{
    if (m_lista.atual < 0)
        return;
    Currency v;
    if (pagar::ValorDigitado(KvDBEditDESC->text(), v)) {
        m_lista.conta().desconto = v;
        m_lista.SaiDesconto();
    }
    atualizaGrade();
    KvDBEditACRESC->setFocus();
    KvDBEditACRESC->selectAll();
}

void TFormPagarContas::KvDBEditACRESCExit()
{
    if (m_lista.atual < 0)
        return;
    Currency v;
    // Works like the discount, except that an unchanged surcharge does not call SaiAcrescimo.
    if (pagar::ValorDigitado(KvDBEditACRESC->text(), v) && v != m_lista.conta().acrescimo) {
        m_lista.conta().acrescimo = v;
        m_lista.SaiAcrescimo();
    }
    atualizaGrade();
    BitBtnOK->setFocus();
}

void TFormPagarContas::KvDBEditDataPagamentoExit()
{
    if (m_lista.atual < 0)
        return;
    const QString texto = KvDBEditDataPagamento->text();
    QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    // The mask characters are stripped to detect an untouched field: "__/__/____" becomes empty
    // and means today on the server. A date that does not exist, such as 31/02, is not empty and
    // is refused below.
    if (QString(texto).remove(QLatin1Char('/')).remove(QLatin1Char('_')).trimmed().isEmpty())
        data = hoje();
    if (!data.isValid()) {
        shared::MostraMensagem(QStringLiteral("Data inválida."), MessageKind::Information);
        KvDBEditDataPagamento->setFocus();
        return;
    }
    const QDate antes = m_lista.conta().dataBaixa;
    m_lista.conta().dataBaixa = data;
    // The current row already has the new date at this point, so answering No limits the change to
    // it. The question is skipped when the date is the same or the list has a single row.
    if (data != antes && m_lista.contas.size() > 1 &&
        pergunta(QStringLiteral("Deseja alterar a data de pagamento de todas as contas listadas?"),
                 QStringLiteral("Alteração data de pagamento")))
        m_lista.DefineDataPagamento(data);
    atualizaGrade();
    KvDBEditValorPago->setFocus();
}

void TFormPagarContas::BitBtnOKClick()
{
    if (m_lista.atual < 0)
        return;
    bool parcial = false;
    // ConfereValores gives back both a text and a flag. Text without the flag blocks the row,
    // while with the flag the same text becomes a question about a partial payment that the user
    // may accept.
    const QString aviso = m_lista.ConfereValores(parcial);
    if (!aviso.isEmpty() && !parcial) {
        shared::MostraMensagem(aviso, MessageKind::Information);
        KvDBEditValorPago->setFocus();
        return;
    }
    if (parcial && !pergunta(aviso, QStringLiteral("Confirmação"))) {
        KvDBEditValorPago->setFocus();
        return;
    }
    // Confirming a row resets the total to the sum of the list, replacing a total typed earlier.
    m_total = m_lista.TotalPago();
    CarregaCreditoFornecedor(m_lista.conta().idFornecedor);
    atualizaGrade();
    mostraTotal(m_total > Currency());
    if (Tag == 1 || !EditDocumento->isEnabled()) {
        KvDBEditTOTAL->setFocus();
        KvDBEditTOTAL->selectAll();
    } else {
        EditDocumento->clear();
        EditDocumento->setFocus();
    }
}

void TFormPagarContas::BitBtnExcluirClick()
{
    m_lista.ExcluiAtual();
    // The total follows the remaining rows, and mostraTotal disables processing when nothing is
    // left to pay.
    m_total = m_lista.TotalPago();
    atualizaGrade();
    mostraTotal(m_total > Currency());
    EditDocumento->setFocus();
}

void TFormPagarContas::KvDBEditTOTALExit()
{
    Currency v;
    // The minus sign is tested on the text because "-0" has a value of zero and would not look
    // negative after conversion.
    if (!pagar::ValorDigitado(KvDBEditTOTAL->text(), v) || KvDBEditTOTAL->text().trimmed().startsWith('-')) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Information);
        m_total = Currency();
        KvDBEditTOTAL->setText(moeda(m_total));
        KvDBEditTOTAL->setFocus();
        return;
    }
    m_total = v;
    KvDBEditTOTAL->setText(moeda(m_total));
    if (m_total.isZero()) {
        shared::MostraMensagem(QStringLiteral("O Campo Total não deve ser zero."), MessageKind::Information);
        KvDBEditTOTAL->setFocus();
        return;
    }
    const Currency soma = m_lista.TotalPago();
    DBLookupComboBoxContaDiferenca->clear();
    // The comparison chooses which accounts are listed: with rows adding up to 100, a total of 105
    // passes true and 95 passes false. An equal total also passes false, but the panel then stays
    // disabled.
    for (const auto &c : pagar::ContasDiferencaPagamento(*m_conexao, m_total > soma)) {
        DBLookupComboBoxContaDiferenca->addItem(c.codigo + QStringLiteral(" - ") + c.descricao, c.id);
        // The entry shows code and description together, so the bare description is kept under a
        // separate role for the text beside the combo. The id sits in the default role, where
        // findData and currentData look.
        DBLookupComboBoxContaDiferenca->setItemData(DBLookupComboBoxContaDiferenca->count() - 1, c.descricao,
                                                    Qt::UserRole + 1);
    }
    // Qt selects the first entry added to an empty combo, so the selection is removed here. Until
    // the user picks an account, currentData converts to 0.
    DBLookupComboBoxContaDiferenca->setCurrentIndex(-1);
    // the store's interest-received account (paying more) or discounts-granted account (paying less) is
    // shown beside the choice; the account stays unchosen until the user picks one
    const int sugerida = shared::LeParametro(*m_conexao, m_total > soma ? QStringLiteral("CTA_JUROS_REC")
                                                                        : QStringLiteral("CTA_DESC_CONC"))
                             .trimmed()
                             .toInt();
    const int indiceSugerida = sugerida > 0 ? DBLookupComboBoxContaDiferenca->findData(sugerida) : -1;
    if (indiceSugerida >= 0)
        DBTextDescConta->setText(
            DBLookupComboBoxContaDiferenca->itemData(indiceSugerida, Qt::UserRole + 1).toString());
    // The gap counts in both directions and must reach 100 raw Currency units: 99 leaves the panel
    // disabled, 100 enables it if there are accounts to offer.
    const bool diferenca = (m_total - soma).abs() >= Currency::fromRaw(100);
    HabilitaDiferenca(diferenca && DBLookupComboBoxContaDiferenca->count() > 0);
    // The default history fills only an empty field, so text typed by the user survives another
    // pass through the total.
    if (EditHistorico->text().trimmed().isEmpty())
        EditHistorico->setText(m_lista.HistoricoPadrao());
    ComboBoxFormaPgto->setFocus();
}

void TFormPagarContas::ComboBoxFormaPgtoExit()
{
    // MatchFixedString ignores case, so a label typed in lower case is still found. Text that
    // matches nothing falls back to the first entry, cash, and the code combo is then moved to the
    // same position.
    const int i = ComboBoxFormaPgto->findText(ComboBoxFormaPgto->currentText(), Qt::MatchFixedString);
    ComboBoxFormaPgto->setCurrentIndex(i >= 0 ? i : 0);
    ComboBoxCodigoFormaPgto->setCurrentIndex(ComboBoxFormaPgto->currentIndex());
    if (PanelDiferenca->isEnabled())
        DBLookupComboBoxContaDiferenca->setFocus();
    else
        EditHistorico->setFocus();
}

// Loading, saving and deleting all take the path from here. It depends on idFuncionario and
// pastaAdiados, so both must be set before the form is shown.
QString TFormPagarContas::ArquivoAdiado() const
{
    return pagar::ArquivoPagamentoAdiado(pastaAdiados.isEmpty() ? shared::PastaLocal : pastaAdiados,
                                         idFuncionario);
}

// Returns true when the list was changed by the check. A failure to save the file only warns,
// because the list in memory has changed all the same and the caller must redraw it.
bool TFormPagarContas::verificaContasPagas()
{
    if (!m_lista.VerificaContasPagas(*m_conexao, true))
        return false;
    // the shortened list is kept as the postponed one, as if the user had postponed it
    try {
        pagar::SalvaPagamentoAdiado(m_lista.contas, ArquivoAdiado());
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar a relação de contas adiadas."),
                               MessageKind::Warning);
    }
    return true;
}

void TFormPagarContas::BitBtnAdiarClick()
{
    // Saving comes before clearing: if the file cannot be written, the form stays open with its
    // list untouched.
    try {
        pagar::SalvaPagamentoAdiado(m_lista.contas, ArquivoAdiado());
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar a relação de contas adiadas."),
                               MessageKind::Warning);
        return;
    }
    m_lista.contas.clear();
    m_lista.atual = -1;
    m_total = Currency();
    HabilitaDiferenca(false);
    atualizaGrade();
    // With the flag set, reject goes through podeFechar without asking whether to lose the
    // changes.
    m_fechar = true;
    reject();
}

void TFormPagarContas::BitBtnDesistirClick()
{
    // The question appears only when there is an amount to lose. The postponed file is not
    // touched, so a list stored there can still be loaded at the next opening.
    if (m_lista.TotalPago() > Currency() && !pergunta(QStringLiteral("Cancelar os lançamentos ? ")))
        return;
    m_lista.contas.clear();
    m_lista.atual = -1;
    m_fechar = true;
    reject();
}

// Remembers the consent in m_fechar. Closing by the title bar runs closeEvent, and Qt's own
// closeEvent then calls reject, which asks here again; without the flag the user would answer
// twice.
bool TFormPagarContas::podeFechar()
{
    if (!m_fechar && !m_lista.vazia() &&
        !pergunta(QStringLiteral("As alterações serão perdidas.\r\rFechar?"),
                  QStringLiteral("Confirmar fechamento")))
        return false;
    m_fechar = true;
    return true;
}

void TFormPagarContas::reject()
{
    if (podeFechar())
        QDialog::reject();
}

void TFormPagarContas::closeEvent(QCloseEvent *event)
{
    if (!podeFechar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormPagarContas::BitBtnProcessarClick()
{
    if (m_lista.vazia()) {
        shared::MostraMensagem(QStringLiteral("Nenhuma conta foi selecionada."), MessageKind::Information);
        return;
    }
    // The list may have gone stale while the form was open. If payables were dropped, the payment
    // stops here, so the user sees the new total before pressing the button again.
    if (verificaContasPagas()) { // the user sees the messages and the shortened list
        atualizaGrade();
        m_total = m_lista.TotalPago();
        mostraTotal(m_total > Currency());
        return;
    }
    pagar::TDadosPagamento dados;
    dados.contas = m_lista.contas;
    dados.total = m_total;
    // A disabled panel sends account 0, whatever the combo holds. An enabled one with nothing
    // chosen also gives 0.
    dados.idContaDiferenca =
        PanelDiferenca->isEnabled() ? DBLookupComboBoxContaDiferenca->currentData().toInt() : 0;
    dados.formaPagamento = ComboBoxFormaPgto->currentText();
    dados.idContaBancaria = ComboBoxCodigoFormaPgto->currentText().toInt();
    dados.historico = EditHistorico->text();
    dados.historicoDiferenca = EditHistoricoDiferenca->text();
    dados.idFuncionario = idFuncionario;
    dados.modulo = iModulo;
    dados.caption = windowTitle();

    // These callbacks let ProcessaPagamento ask, report progress and handle cheques without
    // knowing the form. They capture this form, so they must not be kept beyond the call.
    pagar::TRespostasPagamento respostas;
    respostas.confirma = [](const QString &texto) { return pergunta(texto); };
    respostas.progresso = [this](int feito, int total) {
        ProgressBar->show();
        ProgressBar->setMaximum(total);
        ProgressBar->setValue(feito);
    };
    // The cheques are chosen before the payment's transaction and written inside it; a cancelled choice
    // pays in cash.
    auto escolhidos = std::make_shared<std::vector<int>>();
    respostas.escolheCheques = [this, escolhidos](Currency total) {
        TFormEscolheChequesPre f(m_conexao, this);
        f.cValorTotalDasContas = total;
        f.idFuncionario = idFuncionario;
        f.soEscolhe = true;
        *escolhidos = f.exec() == QDialog::Accepted ? f.escolha.Escolhidos() : std::vector<int>();
    };
    respostas.cheques = [this, escolhidos](platform::db::Transaction &t, int idBaixa, Currency) {
        // No cheques chosen means nothing to write, and the callback still reports success.
        if (escolhidos->empty())
            return true;
        // The cheques are written through the payment's own transaction, so they are committed or
        // undone with it. Their date is read from the server in that same transaction.
        GravaEscolhaCheques(t, *escolhidos, idBaixa, shared::DataHoraServidor(t, QLatin1Char('D')).date(),
                            idFuncionario);
        return true;
    };
    // Both buttons are locked while the payment runs, since the dialogs opened by the callbacks
    // process events. The wait cursor is a stack in Qt, so each set needs its matching restore.
    BitBtnProcessar->setEnabled(false);
    BitBtnDesistir->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pagar::TResultadoPagamento resultado;
    const bool gravou = pagar::ProcessaPagamento(*m_conexao, dados, respostas, resultado);
    QApplication::restoreOverrideCursor();
    ProgressBar->hide();
    BitBtnDesistir->setEnabled(true);
    BitBtnProcessar->setEnabled(true);
    if (gravou) {
        // a list kept from an earlier opening was just paid
        QFile::remove(ArquivoAdiado());
        // The caller reads this id after exec to find out whether the payment produced a new
        // payable. Leaving through accept does not pass through reject, so the closing question is
        // not asked.
        id_ctapag_novo = resultado.idComplemento;
        m_lista.contas = dados.contas;
        m_lista.atual = -1;
        accept();
        return;
    }
    // A refused or rolled-back payment leaves the form open with the list as before "Processar".
    if (dados.foco == QLatin1String("total"))
        KvDBEditTOTAL->setFocus();
    else if (dados.foco == QLatin1String("diferenca"))
        DBLookupComboBoxContaDiferenca->setFocus();
    else if (dados.foco == QLatin1String("forma"))
        ComboBoxFormaPgto->setFocus();
    else if (dados.foco == QLatin1String("desconto"))
        KvDBEditDESC->setFocus();
    else
        EditDocumento->setFocus();
}

// Turns Enter into "leave this field", running the handler that checks the value and moves the
// focus. Returning true consumes the key, which keeps the dialog from pressing its default button
// as well.
bool TFormPagarContas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // Esc clears the document before asking, so the text is gone even if the user goes on. On Yes,
    // QDialog::reject is called directly, bypassing the second question in podeFechar.
    if (tecla->key() == Qt::Key_Escape && (objeto == EditDocumento || objeto == KvDBEditACRESC)) {
        EditDocumento->clear();
        if (pergunta(QStringLiteral("Cancelar os pagamentos?"))) {
            m_lista.contas.clear();
            m_lista.atual = -1;
            m_fechar = true;
            QDialog::reject();
        } else
            focusNextChild();
        return true;
    }
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    if (objeto == EditDocumento)
        PanelDocumentoExit();
    else if (objeto == KvDBEditDataPagamento)
        KvDBEditDataPagamentoExit();
    else if (objeto == KvDBEditValorPago)
        KvDBEditValorPagoExit();
    else if (objeto == KvDBEditDESC)
        KvDBEditDESCExit();
    else if (objeto == KvDBEditACRESC)
        KvDBEditACRESCExit();
    else if (objeto == KvDBEditTOTAL)
        KvDBEditTOTALExit();
    else if (objeto == ComboBoxFormaPgto)
        ComboBoxFormaPgtoExit();
    else if (objeto == EditHistorico) {
        // The difference account comes before processing only while its panel is enabled.
        if (PanelDiferenca->isEnabled())
            DBLookupComboBoxContaDiferenca->setFocus();
        else
            BitBtnProcessar->setFocus();
    } else if (objeto == DBLookupComboBoxContaDiferenca)
        EditHistoricoDiferenca->setFocus();
    else if (objeto == EditHistoricoDiferenca)
        BitBtnProcessar->setFocus();
    else if (objeto == DBGridContas && m_lista.atual >= 0) {
        // FormShow disables the date field, so Enter on a grid row enables it before giving it the
        // focus.
        KvDBEditDataPagamento->setEnabled(true);
        KvDBEditDataPagamento->setFocus();
    } else
        return QDialog::eventFilter(objeto, evento);
    return true;
}

// Also installs the payment reversal window, so one call covers both.
void InstalaFormularioPagarContas()
{
    InstalaFormularioEstornoPagamento();
    shared::RegistraFormulario(QStringLiteral("TFormPagarContas"), [](QWidget *dono) -> QWidget * {
        return new TFormPagarContas(nullptr, dono);
    });
    RegistraManipuladorBrowse(QStringLiteral("ImageButtonPagarContasClick"), [](TFormBrowse &janela) {
        TFormPagarContas f(shared::ConexaoPrincipal, &janela);
        f.exec();
        // The browse is refreshed after every close, including a cancelled one.
        janela.menuContexto->AtualizaListaMantendoPosicao();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemPagarEstaContaClick"), [](TFormBrowse &janela) {
        if (janela.cdsModulo.isEmpty())
            return;
        int id = janela.cdsModulo.fieldByName(QStringLiteral("ID_CTAPAG")).asInteger();
        QString documento = janela.cdsModulo.fieldByName(QStringLiteral("DOCUMENTO")).asString();
        // Runs at most twice: once for the selected payable and once for a new one left by its
        // payment. If payable 40 is paid and returns 57, the second round opens on 57; an id
        // returned by that round is not followed.
        for (int vez = 0; vez < 2 && id > 0; ++vez) {
            TFormPagarContas f(shared::ConexaoPrincipal, &janela);
            f.Tag = 1;
            f.sPagDocumento = documento;
            f.idPagConta = id;
            f.exec();
            // The refresh must come before locate, since a payable just created is not in the rows
            // loaded earlier.
            janela.menuContexto->AtualizaListaMantendoPosicao();
            // The id is zeroed so the loop ends unless the payment returned a new payable that the
            // refreshed browse contains.
            id = 0;
            if (f.id_ctapag_novo > 0 &&
                janela.cdsModulo.locate(QStringLiteral("ID_CTAPAG"), f.id_ctapag_novo)) {
                id = f.id_ctapag_novo;
                documento = janela.cdsModulo.fieldByName(QStringLiteral("DOCUMENTO")).asString();
            }
        }
    });
}

} // namespace tavil::backoffice
