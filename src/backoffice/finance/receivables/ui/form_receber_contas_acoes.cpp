/*
 * Handles the buttons that delete a row, export the grid, postpone, give up or post the
 * receivables held in m_lista. Deleting recomputes the total and from it decides whether OK is
 * enabled. Postponing and giving up both empty the list and end the dialog with reject(), while a
 * successful posting empties it and ends with accept(). Posting gathers the form's state in one
 * TDadosProcessar and hands it to the installed posting function. Each path that ends the dialog
 * sets m_fechar just before accept() or reject().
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
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

#include "backoffice/finance/receivables/ui/form_receber_contas_comum.h"

// The buttons of the receiving form: delete a row, the grid's copy, postpone, give up and "Processar".
namespace tavil::backoffice {

using namespace contas;
using namespace recebimento_ui;
using platform::Currency;
using platform::MessageKind;
using platform::db::Query;

void TFormReceberContas::BitBtnExcluirClick()
{
    auto &d = m_lista.contas();
    d.checkBrowseMode();
    if (!d.isEmpty()) {
        // The card fee is found by the id of the current row, so it has to be removed while that
        // row still exists.
        m_lista.RemoveTaxaCartao(int(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger()));
        d.deleteRecord();
    }
    atualizaGrade();
    // Cleared first so that an emptied list leaves no old total behind. If 100,00 is still
    // received after the delete, m_total and the edit show 100,00 and OK gets the focus; at zero
    // the total is hidden, OK is disabled and the focus goes to BitBtnDesistir.
    m_total = Currency();
    if (m_lista.TotalRecebido() != Currency()) {
        m_total = m_lista.TotalRecebido();
        KvDBEditTOTAL->setText(dinheiro(m_total));
        mostraTotal(true);
        BitBtnOK->setEnabled(true);
        BitBtnOK->setFocus();
    } else {
        mostraTotal(false);
        BitBtnOK->setEnabled(false);
        BitBtnDesistir->setFocus();
    }
}

void TFormReceberContas::BitBtn1Click()
{
    m_lista.contas().checkBrowseMode();
    QVector<platform::dataset::GridColumn> colunas;
    // The field name is taken from kCamposGrade by column index, so the grid must keep that
    // array's order and have no more than its 12 entries. Hidden columns are passed too, with
    // their visibility flag false.
    for (int c = 0; c < DBGridContas->columnCount(); ++c)
        colunas.append({QLatin1String(kCamposGrade[c]), DBGridContas->horizontalHeaderItem(c)->text(),
                        DBGridContas->columnWidth(c), !DBGridContas->isColumnHidden(c), -1});
    try {
        const QString pagina = shared::ExportaGridHTML(*m_conexao, m_lista.contas(), colunas,
                                                       QStringLiteral("Contas a Receber"));
        shared::AbreArquivo(pagina);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
}

void TFormReceberContas::BitBtnAdiarClick()
{
    try {
        // Saving comes before clearing: when it throws, the message is shown and the form stays
        // open with its rows intact.
        SalvaListaAdiada(m_lista, ArquivoAdiado());
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
        return;
    }
    m_lista.Limpa();
    HabilitaDiferenca(false);
    m_fechar = true;
    reject();
}

void TFormReceberContas::BitBtnDesistirClick()
{
    // The question is asked only when something has been received; with a zero total the form
    // closes at once. Answering no leaves list and form as they were.
    if (m_lista.TotalRecebido() > Currency() && !pergunta(QStringLiteral("Cancelar os lançamentos ? ")))
        return;
    m_lista.Limpa();
    m_fechar = true;
    reject();
}

void TFormReceberContas::BitBtnProcessarClick()
{
    // With no posting function installed the click does nothing.
    const auto &processar = ProcessarRecebimentoInstalado();
    if (!processar)
        return;
    TDadosProcessar dados;
    // A pointer, not a copy: the posting works on the form's own list.
    dados.lista = &m_lista;
    dados.total = m_total;
    dados.formaPagamento = ComboBoxFormaPgto->currentText();
    dados.codigoFormaPagamento = ComboBoxCodigoFormaPgto->currentText();
    // The account counts only while the difference panel is enabled; otherwise 0 is passed, even
    // if the combo still has a selection.
    dados.idContaDiferenca =
        PanelDiferenca->isEnabled() ? DBLookupComboBoxContaDiferenca->currentData().toInt() : 0;
    dados.historico = EditHistorico->text();
    dados.historicoDiferenca = EditHistoricoDiferenca->text();
    dados.numeroCheques = SpinEditNumeroDeCheques->value();
    dados.modo = Tag;
    dados.conciliacao = bConcil_AdmCartao;
    dados.pontoDeVenda = bNFCe;
    dados.idMovimentoCaixa = bNFCe ? idMovimentoCaixa : 0;
    dados.liberouReceberMenor = m_lista.liberouReceberMenor;
    dados.conexao = m_conexao;
    dados.idFuncionario = idFuncionario;
    dados.modulo = iModulo;
    dados.creditoCliente = valorCredCli;
    dados.imprimirRecibo = CheckBoxImprimirRecibo->isChecked();
    dados.codigoImportacao = codigoImportacao;
    dados.dataImportacao = dataImportacao;
    dados.idPortadorImportacao = idPortadorImportacao;
    dados.retornosImportados = retornosImportados;
    dados.naMesmaTransacao = gravaJunto;
    // the controls are locked while the posting runs
    const QList<QWidget *> travados{BitBtnProcessar, BitBtnDesistir, BitBtnCancelar, PanelDadosDocumento,
                                    PanelTotal};
    for (QWidget *w : travados)
        w->setEnabled(false);
    // At least 1, because QProgressBar shows a busy indicator for a range of 0 to 0.
    ProgressBar->setRange(0, std::max(1, m_lista.TotalItens()));
    ProgressBar->setValue(0);
    ProgressBar->show();
    dados.progresso = [this](int feito, int) { ProgressBar->setValue(feito); };
    const bool gravou = processar(dados);
    // Unlocked on success and failure alike, and before the focus is set below, since Qt gives no
    // keyboard focus to a disabled widget.
    for (QWidget *w : travados)
        w->setEnabled(true);
    ProgressBar->reset();
    ProgressBar->hide();
    // The results are copied out before the list is cleared. The received accounts are appended,
    // so those of earlier postings stay in CDSContasRecebidasNFCe.
    if (gravou) {
        id_ctarec_novo = dados.idContaReceberNovo;
        CDSContasRecebidasNFCe.insert(CDSContasRecebidasNFCe.end(), dados.recebidas.begin(),
                                      dados.recebidas.end());
        m_lista.Limpa();
        m_fechar = true;
        accept();
        return;
    }
    // A failed posting keeps the list and the form open. The posting names the widget to correct
    // by its object name in foco; a name that isn't found moves no focus.
    atualizaGrade();
    if (!dados.foco.isEmpty())
        if (auto *w = findChild<QWidget *>(dados.foco))
            w->setFocus();
}

} // namespace tavil::backoffice
