/*
 * Handles what the user enters while receiving accounts. A typed document becomes a row of
 * m_lista, the value edits write to the current row, and OK turns the rows into a proposed total
 * that the user may adjust. Handlers change the list first and then call atualizaGrade, so the
 * screen follows the dataset. m_total holds the total in force and m_totalOriginal the one
 * proposed by OK; the difference account and the change are worked out from m_total.
 */
#include "backoffice/finance/receivables/ui/form_receber_contas.h"

#include <QCheckBox>
#include <QProgressBar>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/processar_recebimento.h"
#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/browse/grid_html_export.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

#include "backoffice/finance/receivables/ui/form_receber_contas_comum.h"

// The value entry of the receiving form: documents typed, the values of a row, the card fee, the total,
// the partial receipt and the change.
namespace tavil::backoffice {

using namespace contas;
using namespace recebimento_ui;
using platform::Currency;
using platform::MessageKind;
using platform::db::Query;

// Runs when the document area is left and takes the text in one of several ways: empty, the marker
// of the customer search, a document to include, or one already listed. The edit is cleared only
// on the paths that are done with the text; on the others it stays for correction.
void TFormReceberContas::PanelDocumentoExit()
{
    const QString texto = EditDocumento->text().trimmed();
    if (texto.isEmpty()) {
        if (!BitBtnOK->isEnabled() && KvDBEditDataRecebimento->isEnabled())
            KvDBEditDataRecebimento->setFocus();
        return;
    }
    // EditDocumentoKeyDown writes this exact marker after a search. Outside bNFCe the same text is
    // treated as an ordinary document number.
    if (bNFCe && texto == QLatin1String("SELECIONADOS")) {
        if (!incluiSelecionados())
            return;
        EditDocumento->clear();
        atualizaGrade();
        PanelFicha->setEnabled(true);
        KvDBEditDataRecebimento->setFocus();
        return;
    }
    const TDocumentoDigitado r = IncluiDocumentoDigitado(m_lista, m_contexto, texto);
    if (r.saiuUmaConta) {
        Tag = 0;
        EditDocumento->clear();
        EditDocumento->setFocus();
        return;
    }
    if (r.limparCampo) {
        // Copied before the edit is cleared, so the user can paste the number back instead of
        // typing it again.
        QApplication::clipboard()->setText(texto);
        EditDocumento->clear();
        return;
    }
    // A document is not listed twice: on yes the cursor goes to its row for editing, on no the
    // text stays in the edit.
    if (r.jaListado) {
        if (pergunta(QStringLiteral("Já foi cadastrado.\rAlterar?")))
            m_lista.contas().locate(QStringLiteral("DOCUMENTO"), texto);
        else
            return;
    }
    // The suggestion is a code, so it is looked up in the hidden combo and the index is applied to
    // the visible one: code found at 3 selects payment form 3. An unknown code changes nothing.
    if (r.incluido && !m_contexto.contaBancariaSugerida.isEmpty()) {
        const int i = ComboBoxCodigoFormaPgto->findText(m_contexto.contaBancariaSugerida);
        if (i >= 0)
            ComboBoxFormaPgto->setCurrentIndex(i);
    }
    if (!r.incluido && !r.jaListado)
        return;
    atualizaGrade();
    PanelFicha->setEnabled(true);
    // Locks the interest again for each document, unless btnHabilitarJuros was answered so that
    // the permission lasts.
    KvDBEditJURO->setEnabled(bAlteraValorJuro);
    for (QWidget *w : std::initializer_list<QWidget *>{KvDBEditDataRecebimento, KvDBEditVALORRECEBIDO,
                                                       dblSTATUS, dbedtDT_STATUS})
        w->setEnabled(true);
    EditDocumento->clear();
    // With Tag at 1 the included document is the only one to be typed: its edit is locked and the
    // received value is next.
    if (Tag == 1 && r.incluido) {
        EditDocumento->setEnabled(false);
        KvDBEditVALORRECEBIDO->setFocus();
        KvDBEditVALORRECEBIDO->selectAll();
    } else
        KvDBEditDataRecebimento->setFocus();
}

// Writes one edit of the value panel to the current row, then has the list recalculate what
// depends on it. Does nothing on an empty list.
void TFormReceberContas::aplicaValor(QLineEdit *e)
{
    auto &d = m_lista.contas();
    if (d.isEmpty())
        return;
    if (e == KvDBEditVALORRECEBIDO) {
        m_lista.DigitaValorRecebido(e->text());
    } else if (e == KvDBEditDataRecebimento) {
        const QDate data = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
        d.edit();
        if (data.isValid()) {
            const QDate emissao = d.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
            // Yes means the user wants to correct the date, so the edit of the row is cancelled
            // and nothing is stored. No accepts a date before the issue date.
            if (emissao.isValid() && data < emissao &&
                pergunta(
                    QStringLiteral("A data de recebimento informada é menor que a data de criação da conta. "
                                   "Deseja alterar?"),
                    QStringLiteral("Verifique a data de recebimento"))) {
                d.cancel();
                return;
            }
            d.fieldByName(QStringLiteral("DT_BAIXA")).setValue(data);
            d.post();
            if (m_lista.TotalItens() > 1 &&
                pergunta(QStringLiteral("Deseja alterar a data de recebimento de todas as contas listadas?"),
                         QStringLiteral("Alteração data de recebimento"))) {
                // The loop moves the cursor, so the row being edited is remembered and restored.
                const int atual = d.recNo();
                for (d.first(); !d.eof(); d.next()) {
                    d.edit();
                    d.fieldByName(QStringLiteral("DT_BAIXA")).setValue(data);
                    d.post();
                }
                d.setRecNo(atual);
            }
        } else if (!bInstalacaoInterna) {
            d.fieldByName(QStringLiteral("DT_BAIXA"))
                .setValue(shared::DataHoraServidor(m_conexao, u'D').date());
            d.post();
        }
    } else {
        Currency v;
        // An emptied edit counts as 0, which is how a discount, interest or addition is removed.
        if (!LeValorDigitado(e->text().isEmpty() ? QStringLiteral("0") : e->text(), v)) {
            shared::MostraMensagem(kValorInvalido, MessageKind::Error);
            mostraLinha();
            return;
        }
        d.edit();
        // Any edit not named falls through to VLR_ACRESC, so a new one needs its own branch. The
        // sign is dropped: -5,00 is stored as 5.00. The value must be in the row before the calls
        // below, which take no amount and work from the list.
        const char *campo = e == KvDBEditJURO ? "VLR_JURO" : e == KvDBEditDESC ? "VLR_DESC" : "VLR_ACRESC";
        d.fieldByName(QLatin1String(campo)).setAsCurrency(v < Currency() ? -v : v);
        if (e == KvDBEditJURO)
            m_lista.AplicaJuroDigitado();
        else if (e == KvDBEditDESC)
            m_lista.RecalculaRecebidoPeloDesconto();
        else
            m_lista.RecalculaRecebidoPeloAcrescimo();
    }
    d.checkBrowseMode();
    atualizaGrade();
}

// Checks the row as a whole once its panel is left. The last argument tells the check that a
// partial amount was typed. The grid is refreshed before the focus moves: to the document if the
// row was removed, back to the received value if it was refused.
void TFormReceberContas::PanelValoresExit()
{
    const TValoresLinha r =
        VerificaValoresLinha(m_lista, *m_conexao, !edtParcial->text().trimmed().isEmpty());
    atualizaGrade();
    if (r == TValoresLinha::Removida)
        EditDocumento->setFocus();
    else if (r == TValoresLinha::Maior || r == TValoresLinha::ParcialNegada)
        KvDBEditVALORRECEBIDO->setFocus();
}

// Stores the card fee of the current row, unless the edit is blank or read-only.
void TFormReceberContas::editTaxaCartaoExit()
{
    auto &d = m_lista.contas();
    if (d.isEmpty() || editTaxaCartao->isReadOnly() || editTaxaCartao->text().trimmed().isEmpty())
        return;
    Currency taxa;
    if (!LeValorDigitado(editTaxaCartao->text(), taxa)) {
        shared::MostraMensagem(kValorInvalido, MessageKind::Error);
        mostraLinha();
        return;
    }
    const int id = int(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger());
    d.edit();
    const Currency antes = d.fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).asCurrency();
    d.fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).setAsCurrency(taxa);
    d.post();
    // Passing through the edit without changing the fee does not count as typing one.
    if (taxa != antes)
        m_lista.GuardaTaxaCartao(id, taxa);
    atualizaGrade();
    // Only a warning: the fee is already stored and stays until the user changes it. A fee of zero
    // is not checked.
    if (taxa > Currency() && !ContaEhCartao(*m_conexao, id)) {
        shared::MostraMensagem(
            QStringLiteral("A forma de pagamento dessa conta não é cartão. Verifique e remova a "
                           "taxa do cartão se necessário."),
            MessageKind::Information);
        editTaxaCartao->setFocus();
    }
}

// Opens or closes the final step. Processar also needs an installed processing routine.
void TFormReceberContas::mostraTotal(bool visivel)
{
    PanelTotal->setVisible(visivel);
    BitBtnProcessar->setEnabled(visivel && static_cast<bool>(ProcessarRecebimentoInstalado()));
    BitBtnProcessar->setToolTip(ProcessarRecebimentoInstalado() ? QString() : kAindaNaoDisponivel);
    BitBtnAdiar->setEnabled(visivel && !bConcil_AdmCartao);
    // With contasSeparadas one listed account leaves the total editable and two lock it.
    // Reconciliation, bConcil_AdmCartao, locks it as well.
    KvDBEditTOTAL->setEnabled(visivel && !bConcil_AdmCartao &&
                              !(m_lista.regras.contasSeparadas && m_lista.TotalItens() > 1));
    ComboBoxFormaPgto->setEnabled(visivel);
}

// Proposes the total of the list and opens the final step; may run again after the list changes. A
// pending edit is settled first so that its value is counted.
void TFormReceberContas::BitBtnOKClick()
{
    m_lista.contas().checkBrowseMode();
    const Currency recebido = m_lista.TotalRecebido();
    if (recebido == Currency()) {
        mostraTotal(false);
        EditDocumento->setFocus();
        return;
    }
    mostraTotal(true);
    m_total = m_lista.TotalProposto(cTotal_Recebido);
    // Stays at the proposal while m_total follows the typing: with 150.00 proposed, 140.00 and
    // then 145.00 are both checked against 150.00.
    m_totalOriginal = m_total;
    KvDBEditTOTAL->setText(dinheiro(m_total));
    // A history the user typed is kept. One account gives its document and customer, several give
    // a general text.
    if (EditHistorico->text().trimmed().isEmpty()) {
        auto &d = m_lista.contas();
        EditHistorico->setText(
            m_lista.TotalItens() == 1
                ? (QStringLiteral("Rec. Contas - ") + d.fieldByName(QStringLiteral("DOCUMENTO")).asString() +
                   QStringLiteral(" - ") + d.fieldByName(QStringLiteral("CLIENTE")).asString())
                      .left(100)
                : QStringLiteral("Recebimento de Contas"));
    }
    if (m_total == Currency())
        BitBtnProcessar->setFocus();
    else if (KvDBEditTOTAL->isEnabled() && !(m_lista.regras.contasSeparadas && m_lista.TotalItens() > 1))
        KvDBEditTOTAL->setFocus();
    else
        ComboBoxFormaPgto->setFocus();
    // The total edit is disabled in this mode and can never be left, so its check is called
    // directly.
    if (bConcil_AdmCartao)
        KvDBEditTOTALExit();
    try {
        valorCredCli = CarregaCreditoCliente(
            *m_conexao, int(m_lista.contas().fieldByName(QStringLiteral("ID_CLIENTE")).asInteger()));
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
    // OK can be clicked many times, so the item is added only if absent, and to both combos to
    // keep their indexes paired.
    if (valorCredCli > Currency() &&
        ComboBoxFormaPgto->findText(QStringLiteral("<Adiantamento Cliente>")) < 0) {
        ComboBoxFormaPgto->addItem(QStringLiteral("<Adiantamento Cliente>"));
        ComboBoxCodigoFormaPgto->addItem(QStringLiteral("998"));
    }
}

// Accepts the typed total and prepares the account for any difference. Text that is not a value
// brings back the last total.
void TFormReceberContas::KvDBEditTOTALExit(bool cancelando)
{
    Currency total;
    if (!LeValorDigitado(KvDBEditTOTAL->text(), total)) {
        shared::MostraMensagem(kValorInvalido, MessageKind::Error);
        KvDBEditTOTAL->setText(dinheiro(m_total));
        return;
    }
    const TVerificacaoTotal r = m_lista.VerificaTotal(total, m_totalOriginal, cancelando);
    m_total = total;
    KvDBEditTOTAL->setText(dinheiro(m_total));
    if (r == TVerificacaoTotal::Negativo || r == TVerificacaoTotal::Zero) {
        KvDBEditTOTAL->setFocus();
        return;
    }
    if (r == TVerificacaoTotal::MenorRecusado) {
        (bConcil_AdmCartao ? static_cast<QWidget *>(ComboBoxFormaPgto) : KvDBEditTOTAL)->setFocus();
        return;
    }
    const Currency lista = m_lista.TotalRecebido();
    DBLookupComboBoxContaDiferenca->clear();
    for (const auto &c : ContasDiferenca(*m_conexao, m_total, lista, bInstalacaoInterna)) {
        DBLookupComboBoxContaDiferenca->addItem(c.descricao, c.id);
        DBLookupComboBoxContaDiferenca->setItemData(DBLookupComboBoxContaDiferenca->count() - 1, c.codigo,
                                                    Qt::UserRole + 1);
    }
    ComboBoxFormaPgto->setEnabled(true);
    // Switched off first so that a total that now matches the list does not keep the earlier
    // difference open.
    HabilitaDiferenca(false);
    if (DiferencaAtiva(m_total, lista) && DBLookupComboBoxContaDiferenca->count() > 0 &&
        !DBLookupComboBoxContaDiferenca->itemText(0).trimmed().isEmpty())
        HabilitaDiferenca(true);
    // Change already shown was worked out from the previous total.
    mskEdtTroco->hide();
    lblTroco->hide();
    lblTroco->clear();
}

void TFormReceberContas::edtParcialExit()
{
    const QString texto = edtParcial->text().trimmed();
    if (texto.isEmpty())
        return;
    Currency valor;
    if (!LeValorDigitado(texto, valor)) {
        shared::MostraMensagem(kValorInvalido, MessageKind::Error);
        edtParcial->selectAll();
        return;
    }
    edtParcial->setText(FormataValorVirgula(valor));
    // Kept to see whether the partial amount altered the list. If neither the count nor the sum
    // moved, OK is not run again and the total stays as it is.
    const int antes = m_lista.TotalItens();
    const Currency totalAntes = m_lista.TotalRecebido();
    if (!m_lista.RecebimentoParcial(valor)) {
        edtParcial->setFocus();
        edtParcial->selectAll();
        return;
    }
    atualizaGrade();
    if (m_lista.TotalItens() != antes || m_lista.TotalRecebido() != totalAntes)
        BitBtnOKClick();
}

void TFormReceberContas::mskEdtTrocoExit()
{
    // Uses the total in force at this moment and replaces the typed text with the returned one.
    const TTroco t = CalculaTroco(mskEdtTroco->text(), m_total);
    lblTroco->setText(t.rotulo);
    mskEdtTroco->setText(t.texto);
}


} // namespace tavil::backoffice
