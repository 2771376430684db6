// The watches beside the cashier's work: the contingency line (also when another station enters or
// leaves contingency) and the homologation footer.
#include "pos/sale/ui/main_screen.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "platform/core/format.h"
#include "platform/db/events.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "pos/station/station_identity.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/certificate_warning_dialog.h"

namespace tavil::pos {

// Reads the state again from the database at each call, so the caller passes no more than whether
// an end was just announced. The warning needs an open contingency (an id above 0) and a document
// kind other than SAT. The end hook runs when the caller says a contingency ended and none is
// open, so a plain refresh with false never triggers it.
void TFormPrincipal::VerificaContingencia(bool contingenciaEncerrada)
{
    const bool aberta = TContingencia::IDContingencia(&m_dm.SQLConnPrincipal) > 0 &&
                        TCFeDados::sTipoCFe.trimmed().toUpper() != QLatin1String("SAT");
    if (aberta)
        MostraMensagemPisca(
            true,
            QStringLiteral("OPERANDO EM CONTINGÊNCIA - As notas emitidas devem ser enviadas em "
                           "modo normal de operação em até 24hrs após seu lançamento!"),
            true);
    else
        MostraMensagemPisca(false, QString(), false);
    // Once a contingency ended the promotion applications are numbered from 0 again, as at start-up.
    if (!aberta && contingenciaEncerrada && m_ganchos.contingenciaEncerrada)
        m_ganchos.contingenciaEncerrada();
}

// Both events lead to the same fresh reading; the end event alone passes true. Other event names
// are ignored.
void TFormPrincipal::FDEventAlerter1Alert(const QString &evento)
{
    if (evento == QLatin1String(kEventoContingenciaInicio) || evento == QLatin1String(kEventoContingenciaFim))
        VerificaContingencia(evento == QLatin1String(kEventoContingenciaFim));
}

// Tries once to leave contingency. The timer is stopped first, so it cannot fire again while the
// server query is running, and it is started again only when the attempt did not succeed, which
// counts the next interval from the end of the query.
void TFormPrincipal::TimerAutoContingencyTimer()
{
    TimerAutoContingency->stop();
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // With a SAT, with automatic contingency not set to "S", or with no contingency open, the
    // timer stays stopped: nothing in this method starts it again.
    if (TCFeDados::sTipoCFe.trimmed().toUpper() == QLatin1String("SAT") ||
        shared::LeParametro(conexao, QStringLiteral("NFCE_AUTOCONTINGENCIA")).trimmed() !=
            QLatin1String("S") ||
        TContingencia::IDContingencia(&conexao) == 0)
        return;
    // The hook, when set, replaces the real query. The fallback holds the connection by reference,
    // which is enough because the query is used within this call.
    const std::function<QString()> consulta =
        m_ganchos.consultaServidorNFCe ? m_ganchos.consultaServidorNFCe : [&conexao] {
            TNFCe nfce(nullptr, &conexao);
            return nfce.ConsultarServidorNFCe();
        };
    bool saiu = false;
    try {
        saiu = SaiContingenciaAutomatica(conexao, SerialDoDiscoC(), consulta);
    } catch (const std::exception &) {
        saiu = false; // an error of the query counts as not back
    }
    if (!saiu) {
        TimerAutoContingency->start();
        return;
    }
    // The line is refreshed before the pending notes are sent, and true lets the end hook run on
    // this station too.
    VerificaContingencia(true);
    if (m_ganchos.enviaContingenciaPendente)
        m_ganchos.enviaContingenciaPendente();
}

// Subscribes once: a second call returns while m_eventos is set. Without a connection it returns
// with m_eventos still empty, so a later call can subscribe.
void TFormPrincipal::ouveEventosContingencia()
{
    if (m_eventos || !m_dm.SQLConnPrincipal.isConnected())
        return;
    QPointer<TFormPrincipal> tela(this);
    // Queues the step on the thread that owns the screen, whatever thread the listener calls from,
    // because the steps touch widgets and the main connection.
    const auto naTela = [tela](std::function<void(TFormPrincipal &)> passo) {
        QMetaObject::invokeMethod(
            tela.data(),
            [tela, passo] {
                if (tela)
                    passo(*tela);
            },
            Qt::QueuedConnection);
    };
    // Listening again after the server came back: the other stations' changes of the time away were not
    // heard, so the line is read again.
    m_eventos = TContingencia::OuveEventos(
        m_dm.SQLConnPrincipal.params(),
        [naTela](const QString &evento, int) {
            // The event name is captured by value, since the step runs after this callback has
            // returned.
            naTela([evento](TFormPrincipal &t) { t.FDEventAlerter1Alert(evento); });
        },
        [naTela] { naTela([](TFormPrincipal &t) { t.VerificaContingencia(false); }); });
}

// Copies the settled decimals into the shared formatting, so it must run after iCasasDecPreco has
// its final value; VerificaTipoCFe calls it on both of its paths for that reason.
void TFormPrincipal::defineMascaraPreco()
{
    // 5. Prices are shown and rounded with the decimals the document kind allows.
    shared::CasasDecimaisPreco = Configuracoes.iCasasDecPreco;
    shared::DefineMascarasExibicao(Configuracoes.iCasasDecPreco, Configuracoes.iCasasDecQtde);
}

void TFormPrincipal::VerificaTipoCFe()
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // 1.
    int casas =
        platform::StrToIntDef(shared::LeParametro(conexao, QStringLiteral("CASAS_DEC_PRECO")).trimmed(), 0);
    // A missing, non-numeric or "0" parameter arrives here as 0 and becomes 2; "3" stays 3 unless
    // the SAT limit below lowers it.
    Configuracoes.iCasasDecPreco = casas == 0 ? 2 : casas;
    // 2.
    const QString tipo = TCFeDados::sTipoCFe.trimmed().toUpper();
    lbNFCeSat->setText(tipo);
    if (tipo == QLatin1String("SAT")) {
        // 4.
        imgLogoNfceSat->setText(QStringLiteral("SAT"));
        if (Configuracoes.iCasasDecPreco > 2) {
            shared::MostraMensagem(
                QStringLiteral("Atenção!\r\rO equipamento SAT não permite trabalhar com mais de 2 "
                               "casas decimais no PREÇO. O programa irá admitir como padrão: 2 "
                               "casas decimais no preço."),
                platform::MessageKind::Information);
            Configuracoes.iCasasDecPreco = 2;
        }
        defineMascaraPreco();
        return;
    }
    defineMascaraPreco();
    // 3. The NFC-e: the certificate the settings name (the token's serial or the PFX file) and its expiry.
    imgLogoNfceSat->setText(QStringLiteral("NFC-e"));
    const QString repositorio =
        shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-REPOSITORIO")).trimmed();
    const QString caminho = shared::LeParametro(conexao, QStringLiteral("NFCE-CERT-CAMINHO")).trimmed();
    // Repository "0" needs a certificate serial and "1" needs a file path. Any other value, an
    // empty one included, ends the check before a certificate is opened.
    const bool configurado =
        (repositorio == QLatin1String("0") && !TCFeDados::sNumCertificado.trimmed().isEmpty()) ||
        (!caminho.isEmpty() && repositorio == QLatin1String("1"));
    if (!configurado)
        return;
    try {
        TNFCe nfce(nullptr, &conexao);
        const QDate validade = nfce.DataVencimentoCertificado(); // also stored as VALIDADE_CERTIFICADO_NFCE
        if (validade.isValid())
            shared::AvisaVencimentoCertificado(TEmitente::CNPJ, QStringLiteral("NFC-e"), validade);
    } catch (const std::exception &) {
        // a certificate that cannot be read warns nothing here; the sends say why
    }
}

void TFormPrincipal::VerificaAmbiente()
{
    QString &ambiente = Configuracoes.sAmbienteNFCe;
    // The parameter is read again only while the current value is "0" or "2". Going from "2" to
    // "1" hides the footer, and later calls then stop here. The reference makes the assignment
    // below change the settings themselves.
    if (ambiente != QLatin1String("0") && ambiente != QLatin1String("2"))
        return;
    ambiente = shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("NFCE_AMBIENTE")).trimmed();
    const bool homologacao =
        ambiente == QLatin1String("2") && TCFeDados::sTipoCFe.trimmed().toUpper() == QLatin1String("NFCE");
    LabelRodapeAmbiente1->setVisible(homologacao);
    LabelRodapeAmbiente2->setVisible(homologacao);
    // repaint draws at once instead of waiting for the event loop.
    LabelRodapeAmbiente1->repaint();
    LabelRodapeAmbiente2->repaint();
    PanelBotoes->repaint();
}

} // namespace tavil::pos
