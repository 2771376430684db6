/*
 * Imports a return file into m_lista, trying the bank importer first and the card importer when
 * the first returns no result. The click handler collects the outcome in one TResultadoImportacao
 * and uses it for the history, payment form, messages and final OK step. The card path writes part
 * of its outcome straight into the form's members and controls. Callbacks such as
 * escolheArquivoRetorno replace the matching dialog when they are set.
 */
#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>

#include "backoffice/finance/receivables/retorno/importacao_retorno.h"
#include "backoffice/finance/receivables/ui/form_data_recebimento.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"

// "Importar" of "Recebimento de contas": a return file read into the list, then the closing steps.
namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

// Cielo's brand among four buttons and "Cancelar"; empty when cancelled.
QString BandeiraCielo(QWidget *pai)
{
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Atenção"),
                      QStringLiteral("Selecione uma opção de importação de contas"), QMessageBox::NoButton, pai);
    caixa.setObjectName(QStringLiteral("BandeiraCielo"));
    const std::pair<const char *, const char *> opcoes[] = {
        {"MasterCard", "002"}, {"Diners Club", "009"}, {"Visa", "001"}, {"ELO", "007"}};
    std::vector<std::pair<QAbstractButton *, QString>> botoes;
    for (const auto &[texto, codigo] : opcoes)
        botoes.emplace_back(caixa.addButton(QString::fromUtf8(texto), QMessageBox::AcceptRole),
                            QString::fromLatin1(codigo));
    caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    caixa.exec();
    // The clicked button is matched by pointer with the code stored beside it, so "Visa" returns
    // "001". "Cancelar" is not in the list and falls through to the empty string.
    for (const auto &[botao, codigo] : botoes)
        if (caixa.clickedButton() == botao)
            return codigo;
    return {};
}

// Extensions are listed in both cases for file dialogs that match patterns case-sensitively.
const QString kFiltroRetorno = QStringLiteral(
    "Arquivos de Retorno (*.ret *.txt *.rst *.dat *.sai *.crt *.RET *.TXT *.RST *.DAT *.SAI *.CRT);;Todos os "
    "Arquivos (*)");

QDate hojeNoServidor(platform::db::Connection &c)
{
    return shared::DataHoraServidor(&c, u'D').date();
}

} // namespace

// The form's own folder wins, then PastaLocal, then the program folder. The card machine import
// uses the same folder for its answers and report.
QString TFormReceberContas::PastaRelatorios() const
{
    if (!pastaRelatorios.isEmpty())
        return pastaRelatorios;
    return shared::PastaLocal.isEmpty() ? platform::programFolder() : shared::PastaLocal;
}

void TFormReceberContas::BitBtnArquivoClick()
{
    // Both are reset before the file is chosen, so dates and the doubtful-account warning of an
    // earlier import don't carry over, even if the choice is cancelled.
    m_contexto.aDtBaixa.clear();
    alertaContaDuvidosa = false;
    const QString caminho = escolheArquivoRetorno
                                ? escolheArquivoRetorno()
                                : QFileDialog::getOpenFileName(this, QStringLiteral("Importar"), QString(),
                                                               kFiltroRetorno);
    // Declared outside the block because a cancelled choice skips the import but still runs the
    // closing steps below, with this result at its initial values.
    retorno::TResultadoImportacao r;
    if (!caminho.isEmpty()) {
        retorno::TArquivoRetorno arquivo;
        try {
            arquivo = retorno::LeArquivoRetorno(caminho);
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
            return;
        }
        retorno::TOpcoesImportacao opcoes;
        opcoes.pastaRelatorios = PastaRelatorios();
        opcoes.escolheData = [this] {
            return escolheDataRecebimento ? escolheDataRecebimento()
                                          : PerguntaDataRecebimento(this, hojeNoServidor(*m_conexao));
        };
        opcoes.abre = [](const QString &a) { shared::AbreArquivo(a); };
        // Three outcomes: no result sends the file to the card importer, a result with lido false
        // ends the click, and a result with lido true is used as it is.
        const auto lido = retorno::ImportaRetornoBancario(m_lista, m_contexto, arquivo, opcoes);
        if (lido && !lido->lido) // refused whole, or given up: the list is as it was
            return;
        if (lido)
            r = *lido;
        else if (!ImportaArquivoCartaoClick(arquivo, r))
            return;
        // A return with the same resumo is recorded once, however often it is imported.
        // BitBtnProcessarClick later passes this list to the posting.
        if (r.arquivo &&
            std::none_of(retornosImportados.begin(), retornosImportados.end(),
                         [&](const contas::TRetornoImportado &a) { return a.resumo == r.arquivo->resumo; }))
            retornosImportados.push_back(*r.arquivo);
        if (!r.historico.isEmpty())
            EditHistorico->setText(r.historico);
        // findText gives -1 when the name is missing. With continuar set, that -1 is applied and
        // clears the selection; without it the current choice is kept.
        if (r.formaPagamento) {
            const int i = ComboBoxFormaPgto->findText(*r.formaPagamento, Qt::MatchExactly);
            if (i >= 0 || r.continuar)
                ComboBoxFormaPgto->setCurrentIndex(i);
        }
        atualizaGrade();
        if (!r.resumo.isEmpty())
            shared::MostraMensagem(r.resumo, MessageKind::Information);
    }
    if (r.continuar) {
        // Nothing received: the import buttons are offered again, the card machine one under the
        // same condition as in CarregaDadosZoop.
        if (r.recebido == Currency()) {
            shared::MostraMensagem(QStringLiteral("Nenhuma conta recebida."), MessageKind::Warning);
            BitBtnArquivo->setEnabled(true);
            BitBtnMaquininha->setEnabled(shared::TZoopDados::Habilitado && Tag != 1);
        }
    }
    if (alertaContaDuvidosa)
        shared::MostraMensagem(QStringLiteral("Existem contas com data de vencimento fora do limite aceitável. "
                                              "Verifique antes de realizar a baixa!"),
                               MessageKind::Warning);
    if (r.naoPago)
        shared::MostraMensagem(QStringLiteral("Foram encontrados registros com ocorrência diferente de \"Pago\".\r\r"
                                              "Verifique os registros de retorno!"),
                               MessageKind::Information);
    shared::RegistraUsoRecurso(10, shared::trec92_Contas_Receber_ImpDocumento);
    // Runs for every path that gets here, including a cancelled file choice.
    BitBtnOKClick();
    // The focus is moved after the OK step, which may change the controls, and only if the total
    // can take it.
    if (r.continuar && r.recebido != Currency() && KvDBEditTOTAL->isVisible() && KvDBEditTOTAL->isEnabled())
        KvDBEditTOTAL->setFocus();
}

// Returns false when the caller must stop. On success r receives only lido and recebido; import
// code, history and payment form go directly to the form.
bool TFormReceberContas::ImportaArquivoCartaoClick(const retorno::TArquivoRetorno &arquivo,
                                                   retorno::TResultadoImportacao &r)
{
    retorno::TOpcoesCartoes opcoes;
    opcoes.pastaRelatorios = PastaRelatorios();
    opcoes.instalacaoInterna = bInstalacaoInterna;
    opcoes.abre = [](const QString &a) { shared::AbreArquivo(a); };
    opcoes.escolheBandeiraRede = [this] {
        if (escolheBandeiraRede)
            return escolheBandeiraRede();
        // The option text separates its lines with carriage returns, turned into line feeds for
        // the dialog's label.
        return QInputDialog::getText(this, QStringLiteral("Selecione uma opção de importação de contas"),
                                     QString(retorno::kOpcoesRede).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    };
    opcoes.escolheBandeiraCielo = [this] { return escolheBandeiraCielo ? escolheBandeiraCielo() : BandeiraCielo(this); };
    opcoes.progresso = [this](int atual, int total) {
        // The first call finds the bar hidden, so it shows it and locks both import buttons; later
        // calls only move it.
        if (!ProgressBar->isVisible()) {
            ProgressBar->show();
            BitBtnArquivo->setEnabled(false);
            BitBtnMaquininha->setEnabled(false);
        }
        ProgressBar->setMaximum(total);
        ProgressBar->setValue(atual);
        // Lets the bar repaint during the import while holding back clicks and keys, so the user
        // can't start another action midway.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const auto lido = retorno::ImportaArquivoCartao(m_lista, m_contexto, arquivo, opcoes);
    ProgressBar->hide();
    // An unrecognised file gets a message here; one that was recognised but not read returns false
    // without one.
    if (!lido) {
        shared::MostraMensagem(retorno::kRetornoInvalido + QStringLiteral("\rLinha 1: cabeçalho não reconhecido."),
                               MessageKind::Warning);
        return false;
    }
    if (!lido->lido)
        return false;
    r.lido = true;
    r.recebido = lido->recebido;
    // An empty code leaves the three values of an earlier import in place. They travel together to
    // the posting.
    if (!lido->codigoImportacao.isEmpty()) {
        codigoImportacao = lido->codigoImportacao;
        dataImportacao = lido->dataImportacao;
        idPortadorImportacao = lido->idPortadorImportacao;
    }
    alertaContaDuvidosa = lido->contaDuvidosa;
    if (!lido->historico.isEmpty())
        EditHistorico->setText(lido->historico);
    // Matches by prefix, ignoring case: "Visa" would select the first entry that begins with
    // "VISA", whatever follows.
    if (!lido->descricaoConta.isEmpty())
        for (int i = 0; i < ComboBoxFormaPgto->count(); ++i)
            if (ComboBoxFormaPgto->itemText(i).startsWith(lido->descricaoConta, Qt::CaseInsensitive)) {
                ComboBoxFormaPgto->setCurrentIndex(i);
                break;
            }
    return true;
}

} // namespace tavil::backoffice
