/*
 * Decides whether the station's fiscal setup allows a sale to open, running its checks in sequence
 * and stopping at the first refusal. The configuration check comes first because it can send the
 * cashier to the settings, and the later checks depend on the document type and addresses stored
 * there. The SAT server test and the contingency certificate test exclude each other through
 * ModoSat. The functions in TVerificacoesAbertura replace the default readers when set; an empty
 * one falls back to the real source.
 */
#include "pos/sale/ui/entry/sale_opening_checks.h"

#include "platform/core/message_hook.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/nfce.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sat/pdv/datasnap_client.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/cfe_funcoes.h"
#include "pos/station/startup_checks.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

namespace db = platform::db;

namespace {

// Reads the station's setting on each call instead of keeping it, so a type changed in the
// settings counts from the next check on.
bool ModoSat()
{
    return TCFeDados::sTipoCFe.trimmed().toUpper() == QLatin1String("SAT");
}

// Until the station's document configuration holds: its fault, then "Deseja configurar agora?"; Yes
// opens the settings on the document's page and checks again, No declines silently.
bool ConfiguracaoValida(TFormPrincipal &tela, db::Connection &conexao)
{
    // Has no limit on attempts: it ends only with a configuration that holds or an answer other
    // than Yes.
    for (;;) {
        QString erro;
        try {
            if (TCFeFuncoes::VerificaConfigCFe(&conexao))
                return true;
            erro = ModoSat() ? TCFeFuncoes::MensagemConfiguracaoCFe : TCFeFuncoes::MensagemConfiguracaoNFCe;
        } catch (const std::exception &e) {
            // An exception from the check is treated like a failed check, its own text taking the
            // place of the stored message.
            erro = QString::fromUtf8(e.what());
        }
        if (shared::CaixaMensagem(erro + QStringLiteral("\r\r") + QString::fromUtf8(kMsgConfigurarAgora),
                                  QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
            return false;
        tela.ConfiguracoesClick(ModoSat() ? QStringLiteral("ABRIRCONFIGSAT")
                                          : QStringLiteral("PANELCONFIGNFCE"));
    }
}

// Asks the server once, with a wait notice on the screen, and turns both a false answer and a
// std::exception into one error message. The exception's text is appended; after a plain false
// answer that part stays empty.
bool ServidorSatResponde(const TVerificacoesAbertura &v)
{
    shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde, testando comunicação com o servidor SAT..."), false, false);
    QString erro;
    bool ok = false;
    try {
        ok = v.testaServidorSat ? v.testaServidorSat()
                                : sat::TestaConexaoDataSnap(TCFeDados::sSatServidorIP, TCFeDados::sSatServidorPorta);
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    // Stands after the catch, so the notice is closed on failure too, before the error message
    // appears.
    shared::FechaAguarde();
    if (ok)
        return true;
    shared::MostraMensagem(
        QStringLiteral("Este terminal está configurado para utilizar o equipamento Sat de outro computador "
                       "(servidor), porém não foi possível se conectar ao servidor.\r\rVerifique se o servidor "
                       "está funcionando corretamente e se os serviços móveis foram iniciados.\r\r") +
            erro,
        platform::MessageKind::Error);
    return false;
}

// An open contingency with an expired certificate: the warning, and no sale. A certificate that cannot
// be read lets the opening go on.
bool CertificadoValidoEmContingencia(db::Connection &conexao, const TVerificacoesAbertura &v)
{
    if (ModoSat() || TContingencia::IDContingencia(&conexao) <= 0)
        return true;
    const QString repositorio = shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-REPOSITORIO")).trimmed();
    // The expiry matters only when a certificate is actually named: repository "0" needs a
    // certificate number and "1" a file path. With another repository value, or the matching field
    // blank, the sale goes on unchecked.
    const bool aplica =
        (repositorio == QLatin1String("0") && !TCFeDados::sNumCertificado.trimmed().isEmpty()) ||
        (repositorio == QLatin1String("1") &&
         !shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-CAMINHO")).trimmed().isEmpty());
    if (!aplica)
        return true;
    QDate vencimento;
    try {
        vencimento = v.validadeCertificado ? v.validadeCertificado()
                                           : TNFCe(nullptr, &conexao).DataVencimentoCertificado();
    } catch (const std::exception &) {
        return true;
    }
    const QDate hoje = v.hoje ? v.hoje() : QDate::currentDate();
    // The expiry day itself still counts as valid: a certificate ending on 10/05 passes on 10/05
    // and is refused on 11/05. An invalid date is treated like an unreadable certificate.
    if (!vencimento.isValid() || hoje <= vencimento)
        return true;
    shared::MostraMensagem(MensagemCertificadoVencido(vencimento), platform::MessageKind::Warning);
    return false;
}

} // namespace

QString MensagemCertificadoVencido(const QDate &vencimento)
{
    return QStringLiteral("O sistema identificou que seu certificado venceu em ") +
           vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(".\r\n\r\nApós essa data não será possível assinar NFCe em contingência com esse "
                          "certificado.\r\n\r\nEntre em contato com a certificadora e providencie a "
                          "atualização ou compra de outro certificado.");
}

bool VerificaAberturaFiscal(TFormPrincipal &tela, db::Connection &conexao, const TVerificacoesAbertura &v)
{
    // The database's one-row table must be readable before anything of a sale.
    LeTabelaSistema(conexao);
    if (!ConfiguracaoValida(tela, conexao))
        return false;
    // Applies only when the SAT device is on another computer; with a local one the server is not
    // contacted.
    if (ModoSat() && !TCFeDados::bSatLocal && !ServidorSatResponde(v))
        return false;
    // Errors from reading the contingency or the parameters are not caught here and reach the
    // caller, unlike a failure to read the certificate.
    return CertificadoValidoEmContingencia(conexao, v);
}

} // namespace tavil::pos
