// The download of the acquirer's statement of a day and its reconciliation.
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QListView>
#include <QPointer>
#include <QPushButton>

#include "backoffice/finance/cards/card_recon_download.h"
#include "backoffice/finance/cards/ui/card_reconciliation_form.h"
#include "shared/payments/acquirer/stone_conciliacao.h"
#include "shared/payments/acquirer/stone_extrato.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/webhooks_manager.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

using shared::acquirer::TConst_Stone;
using shared::acquirer::TStone_Conciliacao;
using shared::acquirer::TStone_ExtratoAgenda;

namespace {

void info(const QString &texto) { shared::MostraMensagem(texto, platform::MessageKind::Information); }

} // namespace

// True says only that the engine ran: an OutraData result also returns true, without its message.
// False means another acquirer or no stored file for the picked day, and then rows, totals and
// current row stay as they were.
bool TFormConciliacaoCartao::ConciliaArquivo(bool mostraMensagem)
{
    const QString arquivo = TStone_Conciliacao::NomeArquivoXML(dtpDiaDownload->date());
    if (comboAdministradora->currentText().toLower() != QLatin1String("stone") || !QFile::exists(arquivo))
        return false;
    // Read before the engine works on the rows and handed to MostraLinhas at the end. It is a
    // position in the visible view, not the identity of a receivable.
    const int lembrada = linhaAtual();
    TStone_ExtratoAgenda extrato;
    extrato.LerXML(arquivo);
    m_motor->hoje = relogio().date();
    ResultadoConciliacao resultado = ResultadoConciliacao::OutraData;
    QPointer<shared::TFormAguarde> aguarde;
    // The engine outlives this call while the callback holds a reference to the local popup
    // pointer, so the callback must be cleared before returning. Only the step with feito 1 passes
    // the popup's text; later steps pass an empty one with the same total.
    m_motor->progresso = [&aguarde](int feito, int total) {
        if (feito == 1)
            shared::MostraAguardeEm(aguarde, total, QStringLiteral("Conciliando os dados da Stone..."), true, false);
        else
            shared::MostraAguardeEm(aguarde, total, QString(), true, false);
    };
    // Clears the callback and releases the popup on every way out, exceptions included. It is
    // declared after aguarde, so it is destroyed first and its reference is still valid.
    struct Fim
    {
        MotorConciliacaoCartao &m;
        QPointer<shared::TFormAguarde> &a;
        ~Fim()
        {
            m.progresso = nullptr;
            shared::LiberaComponente(a);
        }
    } fim{*m_motor, aguarde};
    // The engine may have changed part of the rows before throwing. The forced load replaces them
    // before the exception goes on to the caller.
    try {
        resultado = m_motor->ConciliaDia(extrato, comboAdministradora->currentText());
    } catch (...) {
        CarregaDia(true);
        throw;
    }
    // Shown even when mostraMensagem is false, so the silent run after a date change can still
    // open this message.
    if (!m_motor->avisoVinculo.isEmpty())
        info(m_motor->avisoVinculo);
    // the rows as matched, with the acquirer's items the system lacks (never stored, so not reloaded)
    MostraLinhas(lembrada);
    if (mostraMensagem && resultado != ResultadoConciliacao::OutraData)
        info(m_motor->MensagemConciliacao(resultado));
    return true;
}

// The checks run from local to remote: day sequence, configured code, access at the acquirer,
// availability of the file. The first one that fails ends the click, so nothing is downloaded or
// reconciled before all have passed.
void TFormConciliacaoCartao::BitBtnDownloadClick()
{
    const QDate dia = dtpDiaDownload->date();
    const VerificacaoDownload seq = VerificaSequenciaDownload(comboAdministradora->currentText(), dia,
                                                              m_motor->dtPrimeira_Conciliacao, m_motor->dtUltimoDia_Conciliado);
    if (seq.tipo == VerificacaoDownload::FocoAdministradora) {
        info(seq.mensagem);
        comboAdministradora->setFocus();
        return;
    }
    const QString codigo = shared::LeParametro(m_motor->conexao(), TConst_Stone::PARAM_StoneCode()).trimmed();
    if (codigo.isEmpty()) {
        if (shared::CaixaMensagem(QString::fromUtf8(kPerguntaIntegracaoNaoConfigurada), QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion)
            == platform::AnswerYes)
            shared::AbreURL(EnderecoArtigoIntegracao(), true);
        return;
    }
    if (seq.tipo == VerificacaoDownload::ConfirmaPrimeiroDia
        && shared::CaixaMensagem(seq.mensagem, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion)
               != platform::AnswerYes)
        return;
    if (seq.tipo == VerificacaoDownload::Recusado) {
        info(seq.mensagem);
        // Setting the date by code does not emit editingFinished, so the suggested day is loaded
        // only once the user leaves the field or presses Enter there.
        if (seq.diaSugerido.isValid())
            dtpDiaDownload->setDate(seq.diaSugerido);
        dtpDiaDownload->setFocus();
        return;
    }
    if (!BitBtnDownload->isEnabled())
        return;
    BitBtnDownload->setEnabled(false);
    // Enables the button again on each of the many returns below and on an exception.
    struct Reativa { QPushButton *b; ~Reativa() { b->setEnabled(true); } } reativa{BitBtnDownload};
    TStone_Conciliacao cliente(codigo);
    // Reads the client's error when called, not when defined, so call it before another request on
    // the same client can replace the message.
    const auto cauda = [&cliente] {
        QString t;
        if (TConst_Stone::Provavel_SemInternet(cliente.ErrorMessage()))
            t += TConst_Stone::Msg_SemInternet(true) + QStringLiteral("\r\n");
        return t + QStringLiteral("\r\n") + TConst_Stone::Msg_RespostaStone() + cliente.ErrorMessage();
    };
    // An empty result means the query itself failed, which is different from an answer with a
    // status other than Allowed.
    const auto acesso = cliente.ConsultarConcessaoAcesso(relogio().date());
    if (!acesso) {
        info(QStringLiteral("Não foi possível consultar os dados na Stone.\r\n") + cauda());
        DBCtrlGrid1->setFocus();
        return;
    }
    if (acesso->CurrentAccessStatus != QLatin1String("Allowed")) {
        if (shared::CaixaMensagem(QStringLiteral("O Tavil não tem permissão para acessar os seus dados\r\nna Stone e "
                                                 "realizar a conciliação.\r\nDeseja conceder acesso ao Tavil agora?"),
                                  QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion)
            != platform::AnswerYes)
            return;
        // Immediate authorisation carries on with the download in this same click. The e-mail
        // outcome stops here, because the permission still depends on the user, who has to click
        // again afterwards.
        const auto concessao = cliente.ConcessaoAcesso();
        if (concessao != shared::acquirer::tretAcesso_Autorizado) {
            info(concessao == shared::acquirer::tretAcesso_EMail
                     ? QStringLiteral("Um e-mail foi enviado pela Stone.\r\nAcesse a conta do e-mail cadastrado na Stone "
                                      "para dar permissão ao Tavil .")
                     : QStringLiteral("Não foi possível conceder acesso ao Tavil.\r\n") + cauda());
            DBCtrlGrid1->setFocus();
            return;
        }
    }
    const VerificacaoDownload disp = VerificaDisponibilidadeArquivo(dia, relogio(), TStone_Conciliacao::HoraDispon_Arquivo(),
                                                                   TStone_Conciliacao::Msg_HoraDispon());
    if (disp.tipo != VerificacaoDownload::Permitido) {
        info(disp.mensagem);
        dtpDiaDownload->setFocus();
        return;
    }
    const QString arquivo = TStone_Conciliacao::NomeArquivoXML(dia);
    // Asks the acquirer directly first. Only an error containing "temporary redirect", in upper or
    // lower case, leads to the second route, whose XML is saved for the same day. An empty XML
    // leaves ok false, and the failure message is shown.
    const auto baixa = [&]() {
        bool ok = cliente.ExtratoAgenda(dia);
        if (!ok && cliente.ErrorMessage().toLower().contains(QLatin1String("temporary redirect"))) {
            const QString xml = shared::acquirer::TWebhooks_Manager().ExtratoAgenda(codigo, dia);
            if (!xml.isEmpty())
                ok = TStone_Conciliacao::SalvarXML(dia, xml);
        }
        if (!ok)
            info(QStringLiteral("Não foi possível baixar o arquivo do dia ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
                 + QStringLiteral(".\r\n") + cauda());
        return ok;
    };
    // A file already stored for the day is used again without a request.
    if (!QFile::exists(arquivo) && !baixa())
        return;
    {
        TStone_ExtratoAgenda extrato;
        extrato.LerXML(arquivo);
        // A stored file can carry another day: with 10/03 picked and 09/03 in the header, it is
        // downloaded once more. This is a single further attempt, not a loop.
        if (extrato.Header.ReferenceDate != dia) {
            info(QStringLiteral("A data do movimento do arquivo não confere com a data informada para conciliação.\r\n\r\n"
                                "O Tavil tentará fazer download do arquivo na Stone novamente."));
            if (!baixa())
                return;
        }
    }
    // The forced load comes first so that the statement is matched against freshly loaded rows,
    // even if this day was already on screen.
    CarregaDia(true);
    ConciliaArquivo(true);
}

} // namespace tavil::backoffice
