/*
 * Loads the card platform's settings and brings the transfers read in a dialog into the list of
 * receivables. The dialog leaves its reading in leitura; the click matches it with the open
 * accounts, shows the totals, reports what was not found and goes on to the OK step if the list
 * has rows.
 */
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "backoffice/finance/receivables/retorno/conciliacao_zoop.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "backoffice/finance/receivables/ui/form_zoop_conciliacao.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

// "Maquininha" of "Recebimento de contas": the card platform's transfers of a day matched with the open card
// receivables.
namespace tavil::backoffice {

void TFormReceberContas::CarregaDadosZoop()
{
    platform::db::Connection *c = m_conexao;
    shared::TZoopDados::Carregar([c](const QString &chave) { return shared::LeParametro(*c, chave); },
                                 configuracaoZoop ? configuracaoZoop() : shared::LeConfiguracaoZoop());
    // Visibility depends on the internal installation alone. Enabling also needs Habilitado, read
    // after Carregar has run, and a Tag other than 1.
    BitBtnMaquininha->setVisible(bInstalacaoInterna);
    BitBtnMaquininha->setEnabled(shared::TZoopDados::Habilitado && Tag != 1);
}

void TFormReceberContas::BitBtnMaquininhaClick()
{
    const QDate hoje = shared::DataHoraServidor(m_conexao, u'D').date();
    retorno::TOpcoesLeituraZoop opcoes;
    opcoes.pastaRespostas = QDir(PastaRelatorios()).filePath(QStringLiteral("Rec. Zoop"));
    TfrmZoopConciliacao dialogo(configuracaoZoop ? configuracaoZoop() : shared::LeConfiguracaoZoop(), opcoes,
                                hoje, this);
    if (dirigeZoop)
        dirigeZoop(dialogo);
    else
        dialogo.exec();
    // Refers into the dialog object, which lives until the end of this method. Whether there is
    // work is judged by its transfers, not by how the dialog was closed.
    const retorno::TLeituraZoop &l = dialogo.leitura;
    QStringList naoEncontrados;
    if (!l.transferencias.empty()) {
        shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde, buscando contas pendentes..."), false, false);
        naoEncontrados = retorno::RecebeTransferenciasZoop(m_lista, m_contexto, l);
        shared::FechaAguarde();
        atualizaGrade();
    }
    // The totals appear only when the counts differ: 10 records read against 8 rows in the list
    // shows them, 10 against 10 leaves the labels untouched. mid(3) drops the first three
    // characters of the formatted amount.
    if (l.totalRegistros != m_lista.TotalItens()) {
        lblZoop->setText(QStringLiteral("Registros importados da Zoop = %1 -> Comissões = %2")
                             .arg(l.totalRegistros)
                             .arg(contas::FormataReais(l.comissoes).mid(3)));
        lblPravelo->setText(QStringLiteral("Total Pravelo = ") + contas::FormataReais(l.totalPravelo).mid(3));
        lblZoop->show();
        lblPravelo->show();
    }
    if (!naoEncontrados.isEmpty()) {
        // A report that can't be written only shows a message; the matched rows stay and the OK
        // step still follows.
        try {
            shared::AbreArquivo(retorno::GravaRelatorioTexto(PastaRelatorios(), retorno::kRelatorioZoop, naoEncontrados));
        } catch (const std::runtime_error &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        }
    }
    // Counts the whole list, so rows present before this import are enough to trigger the OK step.
    if (m_lista.TotalItens() > 0)
        BitBtnOKClick();
}

} // namespace tavil::backoffice
